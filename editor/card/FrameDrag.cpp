/*
 * Moves and resizes the selection's frames under the mouse and passes the result to the objects
 * through Selection. Hovering picks the handle, a press records the down point, offsets and
 * ghosts, each move turns the mouse distance into new bounds, and release or cancel ends the drag
 * and deletes the ghosts. Positions are relative to a frame that itself moves, so each step starts
 * from the present bounds, not from those at the press.
 */
#include "editor/card/FrameDrag.h"

#include "editor/card/Snapping.h"
#include "platform/ui/GraphicContainer.h"

#include <algorithm>
#include <climits>
#include <unordered_set>

namespace lm::editor {

FrameDrag::~FrameDrag() {
    FreeGhosts();
}

int FrameDrag::SnapX(int p) const {
    return SnapCoordinate(p, settings.gridStepX, settings.zoom);
}

int FrameDrag::SnapY(int p) const {
    return SnapCoordinate(p, settings.gridStepY, settings.zoom);
}

// In a frame 40 wide, x 0 to 4 counts as left, 19 to 21 as middle and 36 to 39 as right. The tests
// run in handle order, so in a 4 x 4 frame every point gives handle 1.
int FrameDrag::HandleAt(int x, int y, int w, int h) {
    const int cx = w / 2;
    const int cy = h / 2;
    const bool midX = cx - 2 < x && x < cx + 2;
    const bool midY = cy - 2 < y && y < cy + 2;
    if (x < 5 && y < 5)
        return 1;
    if (midX && y < 5)
        return 2;
    if (x > w - 5 && y < 5)
        return 3;
    if (x < 5 && midY)
        return 4;
    if (x > w - 5 && midY)
        return 5;
    if (x < 5 && y > h - 5)
        return 6;
    if (midX && y > h - 5)
        return 7;
    if (x > w - 5 && y > h - 5)
        return 8;
    return 0;
}

Qt::CursorShape FrameDrag::HandleCursor(int handle) {
    switch (handle) {
    case 1:
    case 8:
        return Qt::SizeFDiagCursor;
    case 3:
    case 6:
        return Qt::SizeBDiagCursor;
    case 2:
    case 7:
        return Qt::SizeVerCursor;
    case 4:
    case 5:
        return Qt::SizeHorCursor;
    default:
        return Qt::DragMoveCursor;
    }
}

bool FrameDrag::FrameMouseDown(TExShapeAtt& frame, bool shift, int x, int y) {
    if (shift) {
        LayoutObject* object = &frame.Object();
        sel_.DeselectObject(object);
        sel_.SetSkipSelectObject(object);
        if (sel_.CurrentObject() == object)
            sel_.SetCurrentObject(sel_.SelectedObject(0));
        sel_.NotifyChanged();
        return false;
    }
    FreeGhosts();
    down_ = {x, y};
    dragging_ = true;
    offsets_.clear();
    const auto& frames = sel_.Frames();
    if (frames.empty())
        return true;
    const TExShapeAtt* first = frames.front();
    offsets_.reserve(frames.size());
    ghosts_.reserve(frames.size());
    for (TExShapeAtt* f : frames) {
        offsets_.emplace_back(f->Top() - first->Top(), f->Left() - first->Left());
        if (sel_.Card() != nullptr) {
            auto ghost = std::make_unique<GhostFrame>();
            ghost->SetBounds(f->Left(), f->Top(), f->Width(), f->Height());
            ghosts_.push_back(sel_.Card()->Add(std::move(ghost)));
        }
    }
    return true;
}

Qt::CursorShape FrameDrag::FrameMouseMove(TExShapeAtt& frame, int x, int y) {
    if (!dragging_) {
        // The handle chosen here stays in force for the whole drag, since FrameMouseDown does not
        // set one. Several selected objects can only be moved, hence 0.
        handle_ = sel_.Count() < 2 ? HandleAt(x, y, frame.Width(), frame.Height()) : 0;
        return HandleCursor(handle_);
    }
    // This is only the distance the frame has not yet taken up. Without snapping, a press at x 3
    // moved to 13 shifts the frame by 10, and the same mouse point is then x 3 again. What
    // snapping holds back shows up in the next move.
    const int dx = x - down_.first;
    const int dy = y - down_.second;
    if (handle_ == 0 || sel_.Count() != 1)
        Move(frame, dx, dy);
    else
        Resize(frame, dx, dy);
    if (settings.moveDirect)
        sel_.ApplyFramePositions();
    return HandleCursor(handle_);
}

void FrameDrag::Move(TExShapeAtt& frame, int dx, int dy) {
    const auto& frames = sel_.Frames();
    if (frames.empty())
        return;
    (void)frame;
    // Only the first frame is snapped; the others follow by their offsets, so the spacing is kept
    // even where it is off the grid.
    TExShapeAtt* first = frames.front();
    int left = SnapX(first->Left() + dx);
    int top = SnapY(first->Top() + dy);
    // The outline of the whole selection around the first frame's place.
    int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
    for (std::size_t i = 0; i < frames.size() && i < offsets_.size(); ++i) {
        const auto [oy, ox] = offsets_[i];
        minX = std::min(minX, ox);
        minY = std::min(minY, oy);
        maxX = std::max(maxX, ox + frames[i]->Width());
        maxY = std::max(maxY, oy + frames[i]->Height());
    }
    if (const ui::GraphicContainer* card = sel_.Card(); card != nullptr && minX <= maxX) {
        const int keepX = std::min(KeepOnCard, maxX - minX);
        const int keepY = std::min(KeepOnCard, maxY - minY);
        // A single frame 100 wide on a card 500 wide may have left from -92 to 492. The inner max
        // keeps the upper limit from falling below the lower one on a tiny card, which std::clamp
        // does not allow. Limiting comes after snapping, so a place at the border may lie off the
        // grid.
        left = std::clamp(left, keepX - maxX, std::max(keepX - maxX, card->width() - keepX - minX));
        top = std::clamp(top, keepY - maxY, std::max(keepY - maxY, card->height() - keepY - minY));
    }
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const auto [oy, ox] = i < offsets_.size() ? offsets_[i] : std::pair<int, int>{0, 0};
        TExShapeAtt* f = frames[i];
        f->SetBounds(left + ox, top + oy, f->Width(), f->Height());
    }
}

void FrameDrag::Resize(TExShapeAtt& frame, int dx, int dy) {
    int l = frame.Left();
    int t = frame.Top();
    int w = frame.Width();
    int h = frame.Height();
    const int right = l + w;
    const int bottom = t + h;
    const bool leftEdge = handle_ == 1 || handle_ == 4 || handle_ == 6;
    const bool topEdge = handle_ == 1 || handle_ == 2 || handle_ == 3;
    const bool rightEdge = handle_ == 3 || handle_ == 5 || handle_ == 8;
    const bool bottomEdge = handle_ == 6 || handle_ == 7 || handle_ == 8;
    const bool snaps = handle_ == 1 || handle_ == 2 || handle_ == 4;
    if (leftEdge) {
        l += dx;
        if (snaps)
            l = SnapX(l);
        // The opposite edge stays fixed: with right at 120 the left edge stops at 119, leaving
        // width 1.
        l = std::min(l, right - 1);
        w = right - l;
    }
    if (topEdge) {
        t += dy;
        if (snaps)
            t = SnapY(t);
        t = std::min(t, bottom - 1);
        h = bottom - t;
    }
    if (rightEdge) {
        // The frame's origin stays put here, so with a fixed down point each move would add the
        // whole distance again. Pressed at 98 in a width of 100 and moved to 108, the width
        // becomes 110 and the down point 108. Only growth really applied is added, so an edge held
        // at 1 pixel waits for the mouse to come back.
        const int nw = std::max(1, w + dx);
        down_.first += nw - w; // the down point moves with the edge
        w = nw;
    }
    if (bottomEdge) {
        const int nh = std::max(1, h + dy);
        down_.second += nh - h;
        h = nh;
    }
    frame.SetBounds(l, t, w, h);
}

void FrameDrag::FrameMouseUp() {
    if (!dragging_)
        return;
    dragging_ = false;
    sel_.ApplyFramePositions();
    FreeGhosts();
}

void FrameDrag::CancelDrag() {
    if (!dragging_)
        return;
    dragging_ = false;
    // With moveDirect the objects may already have moved; the frames go to where the objects are
    // now, not to where the drag began.
    sel_.SyncFramesToObjects();
    FreeGhosts();
}

void FrameDrag::FreeGhosts() {
    if (ghosts_.empty())
        return;
    // The card owns the ghosts, so they are deleted through it; without a card the pointers are
    // only dropped. The destructor comes here too, so the Selection must outlive this object.
    if (ui::GraphicContainer* card = sel_.Card()) {
        std::unordered_set<const ui::GraphicControl*> gone(ghosts_.begin(), ghosts_.end());
        card->DeleteIf([&](const ui::GraphicControl& c) { return gone.count(&c) != 0; });
    }
    ghosts_.clear();
}

} // namespace lm::editor
