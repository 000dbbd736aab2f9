/*
 * Turns mouse, keyboard and position box input into selecting, placing, dragging and resizing on
 * the card. Presses on an object go either to the selection or, converted to card coordinates, on
 * to the card's handlers; presses on a frame go to the drag. The press point, the pan flag, the
 * current tool, the rubber band and the last text click are carried from one event to the next, so
 * down, move and up have to arrive in that order. Changes through frames, arrow keys and position
 * boxes are enclosed in BeginUndo and EndUndo, and each path must close what it opened.
 */
#include "editor/card/CardInput.h"

#include "editor/card/Arrangement.h"
#include "editor/card/Snapping.h"
#include "editor/document/Measures.h"
#include "editor/document/ObjectAppearance.h"
#include "engine/controls/TjuRotateLabel.h"
#include "platform/text/Rounding.h"
#include "platform/ui/GraphicContainer.h"
#include "platform/ui/GraphicImage.h"

#include <algorithm>
#include <tuple>

namespace lm::editor {

namespace {

// Masking with these leaves only the modifier keys, so comparing with ssShift means Shift alone,
// whatever other bits the state carries.
constexpr ui::ShiftState kKeys = ui::ssShift | ui::ssAlt | ui::ssCtrl;
// How far the mouse may move between a right press and its release for a click.
constexpr int kClickSlack = 2;

bool IsText(const LayoutObject& o) {
    return o.ControlAs<TjuRotateLabel>() != nullptr;
}

} // namespace

CardInput::CardInput(Selection& selection, CardInputHost& host)
    : sel_(selection), host_(host), drag_(selection) {}

// The card owns the rubber band and mark_ only points to it, so it is removed through the card,
// and only while there is one.
CardInput::~CardInput() {
    if (mark_ != nullptr && sel_.Card() != nullptr)
        sel_.Card()->Delete(mark_);
}

// --- tools ---

void CardInput::DropPlacedObject() {
    // The pointer is saved first because the steps below forget the current object. Selection and
    // current object are released before the deletion, so neither refers to a freed object.
    LayoutObject* placed = CurrentObject();
    FCurrentTool = kPointerToolKind;
    sel_.ClearSelection();
    sel_.SetCurrentObject(nullptr);
    if (placed != nullptr && sel_.Document() != nullptr)
        sel_.Document()->Delete(placed);
}

// Picking a tool while an object is still being placed removes that object first. The pointer tool
// then only resets the state; any other tag creates an object, which becomes the current one and
// follows the mouse until a press puts it down.
void CardInput::ToolButton1Click(int tag) {
    if (Placing())
        DropPlacedObject();
    sel_.SetCurrentObject(nullptr);
    FNewObjectProps.clear();
    sel_.ClearSelection();
    FCurrentTool = tag;
    if (tag == kPointerToolKind) {
        host_.HidePositionMarkers();
        return;
    }
    LayoutObject* made = host_.CreateLayoutObject(tag);
    sel_.SetCurrentObject(made);
    // Without an object there is nothing to place, so the tool falls back to the pointer.
    if (made == nullptr) {
        FCurrentTool = kPointerToolKind;
        host_.PressPointerTool();
    } else if (tag == kFixedImageKind) {
        // A chosen picture lies centred on the card already: it is selected, not placed.
        FCurrentTool = kPointerToolKind;
        host_.PressPointerTool();
        sel_.SelectObject(made);
        host_.UpdatePropertyPage();
    }
}

// --- objects ---

void CardInput::ObjectMouseDown(LayoutObject& object, ui::MouseButton b, ui::ShiftState s, int x,
                                int y) {
    // Any press on an object cancels a text click waiting for its second one; only a plain left
    // press on a text starts it again below.
    FTextClickTick = 0;
    // With Ctrl or on a disabled object the press counts as one on the card, so a rubber band can
    // start above objects. The point is relative to the object: x 5 on an object at left 100
    // becomes 105.
    if ((s & ui::ssCtrl) != 0 || !object.Control().Enabled()) {
        pCardMouseDown(b, s, object.Control().Left() + x, object.Control().Top() + y);
        return;
    }
    bool newText = false;
    if (Placing()) {
        // Read before the tool is reset on the next line, which would lose the information that a
        // fixed text was being placed.
        newText = FCurrentTool == kFixedTextKind;
        FCurrentTool = kPointerToolKind;
        sel_.ClearSelection();
        host_.PressPointerTool();
        sel_.SelectObject(CurrentObject());
        host_.LayoutChanged(); // the new object stays on the card
    } else if ((s & kKeys) == ui::ssShift && b == ui::MouseButton::Left) {
        // Shift adds just this object, without the rest of its group, and keeps what is already
        // selected.
        sel_.SetCurrentObject(&object);
        sel_.SelectObject(&object);
    } else if (b == ui::MouseButton::Left) {
        FTextClickTick = IsText(object) ? host_.TickCount() : 0;
        sel_.ClearSelection();
        host_.PressPointerTool();
        sel_.SetCurrentObject(&object);
        host_.ShowPositionMarkers(object.Control());
        sel_.SelectObject(&object);
        // The group follows after the pressed object, which therefore stays first in the selection
        // and serves as the reference for alignment.
        SelectGroupOf(sel_, object);
    }
    host_.UpdateStatusInfo();
    // Only after the object is selected and put down is its text asked for. If the text is
    // accepted its size changes, so the frames have to be brought back in line with the object.
    if (newText && CurrentObject() != nullptr && host_.EditNewText(*CurrentObject())) {
        LayoutObject& text = *CurrentObject();
        AutoSizeCurrentText(*sel_.Document(), text);
        GrowTextToWidth(*sel_.Document(), text);
        sel_.SyncFramesToObjects();
    }
    host_.FocusKeyboardTrap();
}

void CardInput::ObjectMouseMove(LayoutObject& object, ui::ShiftState s, int x, int y) {
    pCardMouseMove(s, object.Control().Left() + x, object.Control().Top() + y);
}

void CardInput::ObjectMouseUp(LayoutObject& object, ui::MouseButton b, ui::ShiftState s, int x,
                              int y) {
    if ((s & ui::ssCtrl) != 0 || !object.Control().Enabled())
        pCardMouseUp(b, s, object.Control().Left() + x, object.Control().Top() + y);
}

// --- the card ---

void CardInput::EnsureMark() {
    // Created at the first use and handed to the card, which owns it from then on; later calls
    // find the pointer set and do nothing.
    if (mark_ == nullptr && sel_.Card() != nullptr) {
        mark_ = sel_.Card()->Add(std::make_unique<MarkFrame>());
        mark_->SetVisible(false);
    }
}

void CardInput::HideMark() {
    if (mark_ != nullptr)
        mark_->SetVisible(false);
}

void CardInput::pCardMouseDown(ui::MouseButton b, ui::ShiftState s, int x, int y) {
    if (FIgnoreMouseMove)
        return;
    // Tested ahead of placing, so the card can be scrolled with the right button while an object
    // still hangs on the mouse.
    if (b == ui::MouseButton::Right) {
        host_.SetPanCursor(true);
        FPanning = true;
        panMoved_ = false;
        FMouseDown = {x, y};
        return;
    }
    if (Placing()) {
        FCurrentTool = kPointerToolKind;
        sel_.ClearSelection();
        host_.PressPointerTool();
        host_.LayoutChanged(); // the new object stays where it is
        return;
    }
    // With Shift the selection stays, so the rubber band adds to it.
    if ((s & ui::ssShift) == 0) {
        sel_.ClearSelection();
        sel_.SetCurrentObject(nullptr);
        host_.PressPointerTool();
    }
    FMouseDown = {x, y};
    EnsureMark();
    if (mark_ != nullptr) {
        // Starts at no size and is raised to the top, since objects may have come to lie above it
        // since its last use.
        mark_->SetBounds(x, y, 0, 0);
        sel_.Card()->BringToFront(mark_);
        mark_->SetVisible(true);
    }
    host_.HidePositionMarkers();
    host_.UpdateStatusInfo();
    host_.FocusKeyboardTrap();
}

void CardInput::pCardMouseMove(ui::ShiftState, int x, int y) {
    // After a double click exactly one move is swallowed; clearing the flag here lets the next
    // events through again.
    if (FIgnoreMouseMove) {
        FIgnoreMouseMove = false;
        HideMark();
        return;
    }
    if (FPanning) {
        // Remembers that the mouse once went beyond the slack, so a pan that ends where it began
        // is not taken for a click and opens no menu.
        if (std::abs(x - FMouseDown.first) > kClickSlack ||
            std::abs(y - FMouseDown.second) > kClickSlack)
            panMoved_ = true;
        // The card goes with the mouse: pressed at x 200 and now at 180, it scrolls by 20.
        host_.ScrollBy(FMouseDown.first - x, FMouseDown.second - y);
    }
    host_.ShowMouseMarkers(x, y);
    if (Placing()) {
        LayoutObject& o = *CurrentObject();
        ui::GraphicControl& c = o.Control();
        c.SetVisible(true);
        const DragSettings& g = drag_.settings;
        // The object is centred under the mouse and then its left edge is put on the grid: at x
        // 105 with a width of 40, the value to be snapped is 85.
        const int left = SnapToGrid(GridPixelStep(g.gridStepX, g.zoom), x - c.Width() / 2);
        const int top = SnapToGrid(GridPixelStep(g.gridStepY, g.zoom), y - c.Height() / 2);
        sel_.Document()->SetControlBounds(o, left, top, c.Width(), c.Height());
        host_.ShowPositionMarkers(c);
    }
    if (MarkShown()) {
        // The mouse may go in any direction from the press point: pressed at (50, 40) and now at
        // (30, 60), the band has left 30, top 40 and a size of 20 by 20.
        const auto [dx, dy] = FMouseDown;
        mark_->SetBounds(std::min(dx, x), std::min(dy, y), std::abs(x - dx), std::abs(y - dy));
    }
}

void CardInput::pCardMouseUp(ui::MouseButton b, ui::ShiftState s, int x, int y) {
    if (FPanning) {
        host_.SetPanCursor(false);
        FPanning = false;
        if (b == ui::MouseButton::Right && !panMoved_ &&
            std::abs(x - FMouseDown.first) <= kClickSlack &&
            std::abs(y - FMouseDown.second) <= kClickSlack)
            host_.PopupBackgroundMenu(x, y);
    }
    if (MarkShown()) {
        // Hiding keeps the bounds, which the selection below still reads.
        HideMark();
        if ((s & ui::ssShift) == 0)
            sel_.ClearSelection();
        // Ctrl takes only objects lying wholly inside the band; without it, touching is enough.
        if ((s & ui::ssCtrl) != 0)
            SelectObjectsInsideMark();
        else
            SelectObjectsInMark();
        host_.UpdatePropertyPage();
    }
    FCurrentTool = kPointerToolKind;
}

void CardInput::pCardDblClick() {
    // Set before the command runs: presses on the card are ignored until the first mouse move
    // clears it.
    FIgnoreMouseMove = true;
    HideMark();
    FCurrentTool = kPointerToolKind;
    host_.LayoutPropertiesCommand();
    HideMark();
}

void CardInput::ScrollBox1MouseDown() {
    // As the pointer tool's click: an object being placed is dropped, not left on the card.
    if (Placing())
        DropPlacedObject();
    FCurrentTool = kPointerToolKind;
    sel_.ClearSelection();
    sel_.SetCurrentObject(nullptr);
    host_.PressPointerTool();
    host_.HidePositionMarkers();
    host_.UpdateStatusInfo();
    host_.FocusKeyboardTrap();
}

void CardInput::shMarkMouseUp() {
    HideMark();
}

// --- rubber band ---

void CardInput::SelectObjectsInMark() {
    SelectByMark(false);
}

void CardInput::SelectObjectsInsideMark() {
    SelectByMark(true);
}

// Collects the hits first and selects them in sorted order, so the result depends on where the
// objects lie and not on how they are stacked. The first one selected becomes the reference for
// alignment if nothing was selected before.
void CardInput::SelectByMark(bool inside) {
    if (mark_ == nullptr || sel_.Document() == nullptr)
        return;
    FMarkSelecting = true;
    const int ml = mark_->Left(), mt = mark_->Top();
    const int mr = ml + mark_->Width(), mb = mt + mark_->Height();
    // Top-most first, of equal tops the left-most, then the stacking order: as numbers.
    std::vector<std::tuple<int, int, int, LayoutObject*>> hits;
    int index = 0;
    for (const auto& o : *sel_.Document()) {
        const ui::GraphicControl& c = o->Control();
        const int cl = c.Left(), ct = c.Top(), cr = cl + c.Width(), cb = ct + c.Height();
        // All comparisons are strict, so edges that merely meet do not count. A band from 10 to 50
        // touches an object from 40 to 80 but does not hold it. Disabled objects are taken only by
        // the inside test, and hidden ones by neither.
        const bool takes = inside ? (ml < cl && mr > cr && mt < ct && mb > cb)
                                  : (c.Enabled() && mr > cl && ml < cr && mb > ct && mt < cb);
        if (takes && c.Visible())
            hits.emplace_back(ct, cl, index, o.get());
        // Counted for every object, taken or not. As no two entries share an index, sorting never
        // has to compare the pointers behind it.
        ++index;
    }
    std::sort(hits.begin(), hits.end());
    {
        Selection::Batch batch(sel_);
        for (const auto& hit : hits)
            sel_.SelectObject(std::get<3>(hit));
    }
    FMarkSelecting = false;
    if (!sel_.Empty())
        host_.ShowPositionMarkers(CurrentObject()->Control());
    host_.UpdateSelectionCommands();
}

void CardInput::StoreSelectionGeometry() {
    for (LayoutObject* o : sel_.SelectedObjects())
        sel_.Document()->SyncGeometry(*o);
}

// --- frames ---

void CardInput::ShHookMouseDown(TExShapeAtt& frame, ui::MouseButton b, ui::ShiftState s, int x,
                                int y) {
    if (b == ui::MouseButton::Right) {
        host_.PopupObjectMenu();
        return;
    }
    // Opened before the drag begins, so that the state ahead of it belongs to the step.
    // ShHookMouseUp closes it, except when the press only deselected the frame.
    host_.BeginUndo(UndoKind::Move);
    if (!drag_.FrameMouseDown(frame, (s & ui::ssShift) != 0, x, y))
        host_.EndUndo(UndoKind::Move); // deselected: nothing moves, no mouse-up will come
}

Qt::CursorShape CardInput::ShHookMouseMove(TExShapeAtt& frame, ui::ShiftState s, int x, int y) {
    // Converted before the drag gets the move: dragging can shift the frame, and adding its new
    // left to the old x would give a wrong point on the card.
    const int cardX = frame.Left() + x;
    const int cardY = frame.Top() + y;
    Qt::CursorShape cursor = frame.Cursor();
    // With Ctrl held the frame is not dragged and keeps its cursor.
    if ((s & ui::ssCtrl) == 0)
        cursor = drag_.FrameMouseMove(frame, x, y);
    frame.SetCursor(cursor);
    if (drag_.FrameDragging()) {
        host_.ShowPositionMarkers(frame);
        host_.LayoutChanged();
    }
    // The card gets the move as well, so the mouse markers follow and a pan goes on above a frame.
    pCardMouseMove(s, cardX, cardY);
    return cursor;
}

void CardInput::ShHookMouseUp(TExShapeAtt&, ui::MouseButton b, ui::ShiftState, int, int) {
    // The handle is read before FrameMouseUp ends the drag; a value other than 0 means that a
    // handle was pulled and the size changed.
    const bool resized = drag_.GrabHandle() != 0;
    drag_.FrameMouseUp();
    StoreSelectionGeometry();
    LayoutObject* current = CurrentObject();
    // Fitting may change the object's bounds, so it is deselected and selected again to get a
    // frame that matches. With several objects selected, no fitting takes place.
    if (sel_.Count() == 1 && current != nullptr) {
        host_.FitAfterFrameDrop(*current, resized);
        sel_.ClearSelection();
        sel_.SelectObject(current);
        host_.ShowPositionMarkers(current->Control());
    }
    host_.RenderSelectedImageObjects();
    host_.FocusKeyboardTrap();
    host_.UpdateSelectionCommands();
    if (current != nullptr && sel_.Count() == 1 && current->ControlAs<ui::ImageControl>())
        host_.UpdateStatusInfo();
    // Closed after fitting and storing, so both belong to the same undo step as the drag, and
    // before the text editor can open.
    host_.EndUndo(UndoKind::Move);
    if (b == ui::MouseButton::Left && current != nullptr && IsText(*current)) {
        const std::int64_t now = host_.TickCount();
        // With a double-click time of 500 and a first click at 1000, a release at 1400 opens the
        // editor, while one at 1500 counts as a new first click. The value 0 means that no click
        // is waiting.
        if (FTextClickTick != 0 && FTextClickTick + host_.DoubleClickTime() > now)
            host_.OpenTextEditor();
        else
            FTextClickTick = now;
    }
}

// --- keyboard ---

bool CardInput::eTrapKeyDown(int key, ui::ShiftState s, bool focusInPropertyBox,
                             bool withMainMenu) {
    const bool arrow =
        key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right;
    if (arrow) {
        // Returning false leaves the key to the caller, so arrows still work inside a property
        // box.
        if (CurrentObject() == nullptr || focusInPropertyBox)
            return false;
        const bool ctrl = (s & ui::ssCtrl) != 0;
        const bool shift = (s & ui::ssShift) != 0;
        // An arrow moves by 4 pixels, with Shift by 1. With Ctrl it changes the size instead:
        // Right widens by 4 and Up lowers the height by 4.
        const int step = shift ? 1 : 4;
        const int sign = key == Qt::Key_Up || key == Qt::Key_Left ? -1 : 1;
        const bool horizontal = key == Qt::Key_Left || key == Qt::Key_Right;
        const int dx = horizontal ? sign * step : 0;
        const int dy = horizontal ? 0 : sign * step;
        const UndoKind kind = ctrl ? UndoKind::Resize : UndoKind::Move;
        const ui::GraphicContainer::UpdateBatch batch(sel_.Card());
        // Geometry is stored before the step is closed, so the undo step covers the whole change.
        // Images are rendered only afterwards, at their final size.
        host_.BeginUndo(kind);
        if (ctrl)
            ResizeSelectionBy(sel_, dx, dy);
        else
            MoveSelectionBy(sel_, dx, dy);
        StoreSelectionGeometry();
        host_.LayoutChanged();
        if (CurrentObject() != nullptr)
            host_.ShowPositionMarkers(CurrentObject()->Control());
        host_.EndUndo(kind);
        host_.RenderSelectedImageObjects();
        return true;
    }
    // Where there is a main menu, the keys below are left to the caller; arrow keys have been
    // dealt with above in either case.
    if (withMainMenu)
        return false;
    // The modifiers must match exactly, so Shift+Delete or Ctrl+Shift+C is not taken here.
    const ui::ShiftState keys = s & kKeys;
    if (key == Qt::Key_Delete && keys == 0 && CurrentObject() != nullptr) {
        host_.DeleteCommand();
        return true;
    }
    if (key == Qt::Key_C && keys == ui::ssCtrl) {
        host_.CopyCommand();
        return true;
    }
    if (key == Qt::Key_V && keys == ui::ssCtrl) {
        host_.PasteCommand();
        return true;
    }
    return false;
}

// --- position boxes ---

AnsiString CardInput::eLeftExit(int tag, const AnsiString& text) {
    // The tags 1 to 4 stand for left, top, width and height. The returned text is what the box is
    // to show; with no input, no current object or another tag, it is the input unchanged.
    LayoutObject* current = CurrentObject();
    if (text.empty() || current == nullptr || tag < 1 || tag > 4)
        return text;
    LayoutDocument& doc = *sel_.Document();
    const double zoom = doc.Zoom();
    const int value = MmTextToPixels(text, zoom); // throws before anything changes
    // Only width and height have to pass the check for positive values. Refusing here, ahead of
    // BeginUndo, leaves no undo step open when the exception goes out.
    if (tag >= 3) {
        const AnsiString refused = MeasureInputError(text, MeasureRange::Positive);
        if (!refused.empty())
            throw MeasureError(refused);
    }
    const UndoKind kind = tag <= 2 ? UndoKind::Move : UndoKind::Resize;
    host_.BeginUndo(kind);
    const ui::GraphicControl& c = current->Control();
    int l = c.Left(), t = c.Top(), w = c.Width(), h = c.Height();
    const auto* image = current->ControlAs<ui::ImageControl>();
    // The picture's sides must both be above 0 because they are divisors below.
    const bool proportional =
        image != nullptr && image->PictureWidth() > 0 && image->PictureHeight() > 0 &&
        (current->StoredValue("rat") == "1" || current->Kind() == ObjectKind::DynamicImage);
    switch (tag) {
    case 1:
        l = value;
        break;
    case 2:
        t = value;
        break;
    case 3:
        // The other side follows the picture's own proportions: for a picture of 400 by 300, a
        // width of 200 gives a height of 150.
        if (proportional)
            h = RoundToInt(static_cast<double>(value) * image->PictureHeight() /
                           image->PictureWidth());
        w = value;
        break;
    default:
        if (proportional)
            w = RoundToInt(static_cast<double>(value) * image->PictureWidth() /
                           image->PictureHeight());
        h = value;
        break;
    }
    doc.SetControlBounds(*current, l, t, std::max(1, w), std::max(1, h));
    host_.ShowPositionMarkers(current->Control());
    host_.RenderSelectedImageObjects();
    RefreshCurrentBarcode(current);
    // Selecting again gives the object a frame with the new bounds and leaves it as the only one
    // selected.
    sel_.ClearSelection();
    sel_.SelectObject(current);
    host_.LayoutChanged();
    host_.EndUndo(kind);
    // Read back from the control after the change, so the box shows the whole pixels the object
    // really got, which can differ slightly from what was typed.
    const int shown = tag == 1 ? c.Left() : tag == 2 ? c.Top() : tag == 3 ? c.Width() : c.Height();
    return PixelsToMmText(shown, zoom);
}

} // namespace lm::editor
