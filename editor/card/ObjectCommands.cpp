/*
 * Turns objects, singly or as a group, and selects objects by kind. A turn first changes the
 * control's angle, picture or shape, then swaps its sides where needed, centres it on its old
 * middle and writes the new bounds to the document. RotateObject adds to the present angle, while
 * RotateSelectedObject sets a given one. Label angles count in the opposite sense to the ang item
 * stored for images.
 */
#include "editor/card/ObjectCommands.h"

#include "engine/controls/TExShape.h"
#include "engine/controls/TjuRotateLabel.h"
#include "engine/images/BitmapOpsImage.h"
#include "engine/images/ImageEffects.h"
#include "platform/text/NumberText.h"
#include "platform/ui/GraphicImage.h"

#include <algorithm>
#include <climits>
#include <string>

namespace lm::editor {

namespace {

bool IsText(ObjectKind kind) {
    return kind == ObjectKind::FixedText || kind == ObjectKind::DataText ||
           kind == ObjectKind::Text;
}

int LabelAngle(const TjuRotateLabel& label) {
    return static_cast<int>(label.Angle()) * 90;
}

TjuAngle AngleOf(int degrees) {
    return static_cast<TjuAngle>(NormaliseAngle(degrees) / 90);
}

// The object's ang item as a number; 0 when it is not one.
int StoredAngle(const LayoutObject& object) {
    int value = 0;
    if (!TryStrToInt(object.StoredValue("ang"), value))
        return 0;
    return value;
}

TShapeType TurnedShape(TShapeType shape) {
    switch (shape) {
    case stSquare:
        return stCircle;
    case stCircle:
        return stSquare;
    case stRoundRect:
        return stRoundSquare;
    case stRoundSquare:
        return stRoundRect;
    default:
        return shape;
    }
}

void SwapSides(ui::GraphicControl& c) {
    c.SetBounds(c.Left(), c.Top(), c.Height(), c.Width());
}

} // namespace

// Corrects once at most each way: multiples of 90 from -360 to 630 come out as 0 to 270, for
// example -90 as 270 and 450 as 90.
int NormaliseAngle(int angle) {
    if (angle < 0)
        angle += 360;
    if (angle > 270)
        angle -= 360;
    return angle;
}

// The caller passes the corner from before the turn, while the control already has its new size. A
// 100 x 40 object at (10, 20) turned to 40 x 100 gives d = 30 and goes to (40, -10), so its middle
// stays at (60, 40).
void ObjectCommands::Centre(LayoutObject& object, int left, int top) {
    ui::GraphicControl& c = object.Control();
    const int d = (c.Height() - c.Width()) / 2;
    c.SetBounds(left + d, top - d, c.Width(), c.Height());
}

void ObjectCommands::StoreBounds(LayoutObject& object) {
    const ui::GraphicControl& c = object.Control();
    if (LayoutDocument* doc = sel_.Document())
        doc->SetControlBounds(object, c.Left(), c.Top(), c.Width(), c.Height());
}

void ObjectCommands::RotateObject(LayoutObject* object, int angle) {
    if (object == nullptr)
        return;
    // Values above 500 carry kRelativeTurn, which is taken off; the rest is added to the present
    // angle, just as a plain value is.
    const bool relative = angle > 500;
    if (relative)
        angle -= kRelativeTurn;
    ui::GraphicControl& c = object->Control();
    const int left = c.Left();
    const int top = c.Top();
    if (auto* label = object->ControlAs<TjuRotateLabel>();
        label != nullptr && IsText(object->Kind())) {
        const int old = LabelAngle(*label);
        const int now = NormaliseAngle(old + angle);
        label->SetAngle(AngleOf(now));
        if ((old - now) % 180 != 0)
            Centre(*object, left, top);
    } else if (auto* image = object->ControlAs<ui::ImageControl>()) {
        if (ImageNeedsEffects(*image))
            DropImageCache(*image, true);
        const int old = StoredAngle(*object);
        // The sign flips for images: a turn of 90 takes a stored ang of 0 to 270 and rotates the
        // picture by 270.
        int t = -angle;
        object->SetStoredValue("ang", std::to_string(NormaliseAngle(old + t)));
        t = NormaliseAngle(t);
        RotateImage(t, *image);
        if (t % 180 != 0) {
            SwapSides(c);
            Centre(*object, left, top);
        }
    } else if (auto* shape = object->ControlAs<TExShape>()) {
        // The angle is not read for shapes: a quarter turn either way swaps the sides and trades
        // the shape for its partner in TurnedShape.
        shape->SetShape(TurnedShape(shape->Shape()));
        SwapSides(c);
        Centre(*object, left, top);
    } else {
        return;
    }
    StoreBounds(*object);
}

void ObjectCommands::RotateSelectedObject(int index, int angle) {
    LayoutObject* object = sel_.SelectedObject(index);
    if (object == nullptr)
        return;
    ui::GraphicControl& c = object->Control();
    const int left = c.Left();
    const int top = c.Top();
    bool changed = false;
    if (auto* label = object->ControlAs<TjuRotateLabel>();
        label != nullptr && IsText(object->Kind())) {
        const int old = LabelAngle(*label);
        // The label takes the negated angle: 90 becomes a label angle of 270.
        const int now = NormaliseAngle(-angle);
        label->SetAngle(AngleOf(now));
        const int diff = (old - now + 360) % 360;
        if (diff == 90 || diff == 270)
            Centre(*object, left, top);
        changed = true;
    } else if (auto* image = object->ControlAs<ui::ImageControl>()) {
        if (ImageNeedsEffects(*image))
            DropImageCache(*image, true);
        const int old = StoredAngle(*object);
        object->SetStoredValue("ang", std::to_string(angle));
        // The picture already carries the old turn, so only the difference is applied: going from
        // 270 to 0 gives -270, then 90.
        int d = angle - old;
        if (d < 0)
            d += 360;
        RotateImage(d, *image);
        if (d == 90 || d == 270) {
            SwapSides(c);
            Centre(*object, left, top);
        }
        changed = true;
    }
    if (changed)
        StoreBounds(*object);
    // Reached for shapes too, which this method does not turn; their frame is just laid over the
    // control.
    if (TExShapeAtt* frame = sel_.SelectionFrame(index))
        frame->SetBounds(c.Left(), c.Top(), c.Width(), c.Height());
}

void ObjectCommands::QuarterTurn(int t) {
    if (sel_.Count() < 2) {
        LayoutObject* current = sel_.CurrentObject();
        RotateObject(current, kRelativeTurn + t);
        Selection::Batch batch(sel_);
        sel_.ClearSelection();
        if (current != nullptr)
            sel_.SelectObject(current);
    } else {
        int l = INT_MAX, tp = INT_MAX, r = INT_MIN, b = INT_MIN;
        const std::vector<LayoutObject*> objects = sel_.SelectedObjects();
        for (LayoutObject* o : objects) {
            const ui::GraphicControl& c = o->Control();
            l = std::min(l, c.Left());
            tp = std::min(tp, c.Top());
            r = std::max(r, c.Left() + c.Width());
            b = std::max(b, c.Top() + c.Height());
        }
        const int w = r - l;
        const int h = b - tp;
        const int dh = (h - w) / 2;
        const int dw = (w - h) / 2;
        for (LayoutObject* o : objects) {
            ui::GraphicControl& c = o->Control();
            const int dx = c.Left() - l;
            const int dy = c.Top() - tp;
            RotateObject(o, kRelativeTurn + t);
            // The offsets dx and dy were taken before RotateObject moved the control. For a 100 x
            // 40 selection at (0, 0), dw is 30 and dh is -30; a 20 x 10 object in its top-left
            // corner becomes 10 x 20 and goes to (30, 50), the bottom-left corner of the turned
            // outline. Any other t turns the opposite way and puts it at (60, -30).
            if (t == 90)
                c.SetBounds(l + dy + dw, b - dx - c.Height() - dh, c.Width(), c.Height());
            else
                c.SetBounds(r - dy - c.Width() - dw, tp + dx + dh, c.Width(), c.Height());
            // RotateObject stored a place around the object's own middle, so the place within the
            // group has to be stored after it.
            StoreBounds(*o);
        }
        sel_.SyncFramesToObjects();
    }
    if (renderImages)
        renderImages(nullptr);
}

void ObjectCommands::SetSelectedAngles(int angle) {
    for (int i = 0; i < sel_.Count(); ++i)
        RotateSelectedObject(i, angle);
}

void ObjectCommands::SelectObjectsOfKind(ObjectKind kind) {
    LayoutDocument* doc = sel_.Document();
    if (doc == nullptr)
        return;
    Selection::Batch batch(sel_);
    for (const auto& o : *doc) {
        // Asking for one text kind matches all three that IsText knows; other kinds must match
        // exactly. The selection is not cleared beforehand.
        const bool match = IsText(kind) ? IsText(o->Kind()) : o->Kind() == kind;
        if (match)
            sel_.SelectObject(o.get());
    }
}

void ObjectCommands::SyncCurrentObject() {
    LayoutObject* first = sel_.SelectedObject(0);
    if (first != sel_.CurrentObject())
        sel_.SetCurrentObject(first);
}

} // namespace lm::editor
