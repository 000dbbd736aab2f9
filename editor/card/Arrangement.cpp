/*
 * Computes new places, sizes and stacking positions for selected objects and text groups.
 * Alignment and spacing change the frames first and hand the result to the objects in one step at
 * the end, while moves and resizes set frame and object side by side. Group routines collect their
 * members through the stored grp value, sort them in GroupMembers and then place or restack each
 * one against its predecessor. The first frame or first member stays as the reference, so the
 * order of selection decides the result.
 */
#include "editor/card/Arrangement.h"

#include "engine/common/TabRecords.h"
#include "engine/controls/TjuRotateLabel.h"
#include "platform/gfx/CanvasRaster.h"
#include "platform/text/Rounding.h"
#include "platform/ui/GraphicContainer.h"

#include <QImage>
#include <algorithm>
#include <charconv>
#include <optional>
#include <unordered_set>

namespace lm::editor {

namespace {

// Width and height are raised to at least 1, so shrinking cannot make a frame vanish or turn
// inside out.
void SetFrame(TExShapeAtt& f, int l, int t, int w, int h) {
    f.SetBounds(l, t, std::max(1, w), std::max(1, h));
}

// The whole text must be a number: "12" gives 12, while an empty text, "12a" or a value too large
// for long long gives nothing.
std::optional<long long> GroupNumber(const AnsiString& grp) {
    long long v = 0;
    const char* end = grp.data() + grp.size();
    const auto [p, ec] = std::from_chars(grp.data(), end, v);
    if (ec != std::errc() || p != end)
        return std::nullopt;
    return v;
}

AnsiString GroupOf(const LayoutObject& object) {
    return object.StoredValue("grp");
}

// Only the font is measured and nothing is drawn, so a one-pixel image is enough to carry the
// canvas.
gfx::TextMetrics MetricsOf(const TjuRotateLabel& label) {
    QImage scratch(1, 1, QImage::Format_RGB32);
    gfx::RasterCanvas canvas(scratch);
    canvas.Font() = label.Font();
    return canvas.GetTextMetrics();
}

int CaptionWidth(const TjuRotateLabel& label) {
    QImage scratch(1, 1, QImage::Format_RGB32);
    gfx::RasterCanvas canvas(scratch);
    canvas.Font() = label.Font();
    return canvas.TextWidth(label.Caption());
}

// A group's members in reading order: by their stored lefts as numbers (at zoom 1 pixels),
// then by stacking order; right-aligned groups read from the right.
struct Members {
    std::vector<LayoutObject*> objects;
    bool rightAligned = false;
};

// An empty name takes the objects in selection order, a group name takes them in stacking order.
// That starting order matters twice: it decides whose alignment counts and how equal lefts are
// ordered.
Members GroupMembers(const Selection& sel, const AnsiString& group) {
    Members m;
    if (group.empty()) {
        m.objects = sel.SelectedObjects();
    } else {
        for (const auto& o : *sel.Document())
            if (GroupOf(*o) == group)
                m.objects.push_back(o.get());
    }
    // Read before sorting, so the first object collected decides the direction, not the left-most
    // one. If it is no text, the group reads from the left.
    if (!m.objects.empty())
        if (auto* label = m.objects.front()->ControlAs<TjuRotateLabel>())
            m.rightAligned = label->Alignment() == taRightJustify;
    // Lefts are compared in rounded quarters, so tiny differences do not swap neighbours: 10.05
    // and 10.10 both give 40 and keep their order through the stable sort.
    auto key = [](const LayoutObject* o) { return RoundToInt(o->Geometry().left * 4); };
    std::stable_sort(m.objects.begin(), m.objects.end(),
                     [&](const LayoutObject* a, const LayoutObject* b) {
                         return m.rightAligned ? key(a) > key(b) : key(a) < key(b);
                     });
    return m;
}

// Sets the object's bounds through its frame when it has one, else directly.
void PlaceObject(Selection& sel, LayoutObject& o, int l, int t, int w, int h) {
    if (TExShapeAtt* f = sel.FrameOfObject(&o))
        SetFrame(*f, l, t, w, h);
    sel.Document()->SetControlBounds(o, l, t, std::max(1, w), std::max(1, h));
}

} // namespace

void AlignSelection(Selection& sel, int mode) {
    const auto& frames = sel.Frames();
    const int n = static_cast<int>(frames.size());
    if (n < 2)
        return;
    // The loops below start at index 1, so this reference frame keeps its bounds throughout.
    const TExShapeAtt& F = *frames.front();
    if (mode == SpaceTops || mode == SpaceLefts) {
        if (n < 3)
            return;
        const bool tops = mode == SpaceTops;
        const int from = tops ? F.Top() : F.Left();
        const int to = tops ? frames.back()->Top() : frames.back()->Left();
        // The step is in whole pixels: four frames from 10 to 40 get a step of 10 and land at 10,
        // 20, 30 and 40. If the last frame lies before the first, the step is negative and the
        // frames run backwards.
        const int step = (to - from) / (n - 1);
        for (int i = 1; i < n; ++i) {
            TExShapeAtt& f = *frames[static_cast<std::size_t>(i)];
            const int p = from + i * step;
            SetFrame(f, tops ? f.Left() : p, tops ? p : f.Top(), f.Width(), f.Height());
        }
        sel.ApplyFramesToObjects();
        return;
    }
    for (int i = 1; i < n; ++i) {
        TExShapeAtt& f = *frames[static_cast<std::size_t>(i)];
        int l = f.Left(), t = f.Top(), w = f.Width(), h = f.Height();
        switch (mode) {
        case AlignLeft:
            l = F.Left();
            break;
        case AlignTop:
            t = F.Top();
            break;
        case AlignRight:
            l = F.Left() + F.Width() - w;
            break;
        case AlignBottom:
            t = F.Top() + F.Height() - h;
            break;
        case SameWidth:
            w = F.Width();
            break;
        case SameHeight:
            h = F.Height();
            break;
        case SameSize:
            h = F.Height();
            w = F.Width();
            break;
        // The centres are brought onto one horizontal line, so it is the top that changes. Each
        // half is cut to whole pixels: top 10 and height 21 against a height of 10 gives 10 + 10 -
        // 5 = 15.
        case CentreHorizontally:
            t = F.Top() + F.Height() / 2 - h / 2;
            break;
        case CentreVertically:
            l = F.Left() + F.Width() / 2 - w / 2;
            break;
        // An unknown mode leaves on the first pass, before any frame has been changed.
        default:
            return;
        }
        SetFrame(f, l, t, w, h);
    }
    sel.ApplyFramesToObjects();
}

void MoveSelectionBy(Selection& sel, int dx, int dy) {
    LayoutDocument& doc = *sel.Document();
    const ui::GraphicContainer::UpdateBatch batch(sel.Card());
    for (TExShapeAtt* f : sel.Frames()) {
        f->SetBounds(f->Left() + dx, f->Top() + dy, f->Width(), f->Height());
        // The size comes from the object and only the position from the frame, so a move cannot
        // carry a frame's size over to its object.
        const ui::GraphicControl& c = f->Object().Control();
        doc.SetControlBounds(f->Object(), f->Left(), f->Top(), c.Width(), c.Height());
    }
}

void ResizeSelectionBy(Selection& sel, int dw, int dh) {
    LayoutDocument& doc = *sel.Document();
    const ui::GraphicContainer::UpdateBatch batch(sel.Card());
    for (TExShapeAtt* f : sel.Frames()) {
        SetFrame(*f, f->Left(), f->Top(), f->Width() + dw, f->Height() + dh);
        // The reverse of a move: the object keeps its own position and takes only the size,
        // already held to at least 1 by SetFrame.
        const ui::GraphicControl& c = f->Object().Control();
        doc.SetControlBounds(f->Object(), c.Left(), c.Top(), f->Width(), f->Height());
    }
}

void DeleteSelectedObjects(Selection& sel) {
    // The list is copied because clearing the selection empties it. The selection is cleared first
    // so that it holds no pointer to a deleted object.
    const std::vector<LayoutObject*> objects = sel.SelectedObjects();
    sel.ClearSelection();
    for (LayoutObject* o : objects)
        sel.Document()->Delete(o);
}

void SendSelectionToBack(Selection& sel) {
    const std::vector<LayoutObject*> objects = sel.SelectedObjects();
    // Walked from the last to the first, since each object goes beneath those sent before it. With
    // A, B and C selected, A ends up lowest with B and C above it, so their order is kept.
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
        sel.Document()->SendToBack(*it);
    sel.RepaintFrames();
}

void BringSelectionToFront(Selection& sel) {
    for (LayoutObject* o : sel.SelectedObjects())
        sel.Document()->BringToFront(o);
    // Raising single members can pull a group apart, so the groups are closed up again.
    RestackAllGroups(sel);
    sel.RepaintFrames();
}

void SendSelectionBackward(Selection& sel) {
    LayoutDocument& doc = *sel.Document();
    // The upward pass moves each object at most one place. With B and C selected in A B C D, B
    // passes A and then C passes A, giving B C A D. A selected object already at the bottom stays,
    // and so does a selected one directly above it.
    for (int i = 1; i < doc.Count(); ++i) {
        LayoutObject& o = doc.At(i);
        if (sel.IsSelected(&o) && !sel.IsSelected(&doc.At(i - 1)))
            doc.Restack(&o, i - 1);
    }
    sel.RepaintFrames();
}

void BringSelectionForward(Selection& sel) {
    LayoutDocument& doc = *sel.Document();
    // The downward pass is the mirror image: with B and C selected in A B C D, C passes D first
    // and then B does, giving A D B C. Going upward would carry one object along through several
    // places.
    for (int i = doc.Count() - 2; i >= 0; --i) {
        LayoutObject& o = doc.At(i);
        if (sel.IsSelected(&o) && !sel.IsSelected(&doc.At(i + 1)))
            doc.Restack(&o, i + 1);
    }
    sel.RepaintFrames();
}

bool IsGrouped(const LayoutObject& object) {
    return !GroupOf(object).empty();
}

// Names that are not numbers are skipped, and gaps are not filled: groups 0 and 7 lead to 8.
int NextGroupNumber(const LayoutDocument& doc) {
    long long largest = -1;
    for (const auto& o : doc)
        if (const auto n = GroupNumber(GroupOf(*o)))
            largest = std::max(largest, *n);
    return static_cast<int>(largest + 1);
}

void SelectGroupOf(Selection& sel, LayoutObject& object) {
    const AnsiString group = GroupOf(object);
    if (group.empty())
        return;
    Selection::Batch batch(sel);
    for (const auto& o : *sel.Document())
        if (o.get() != &object && GroupOf(*o) == group)
            sel.SelectObject(o.get());
}

// Each text is cut to the width of its caption and set against the member before it; tops and
// heights stay. With lefts 10 and 50 and captions 30 and 25 wide, the texts cover 10 to 40 and 40
// to 65. Members that are not texts keep their width.
void ArrangeGroup(Selection& sel, const AnsiString& group) {
    const Members m = GroupMembers(sel, group);
    if (m.objects.empty())
        return;
    const ui::GraphicControl* prev = nullptr;
    for (LayoutObject* o : m.objects) {
        const ui::GraphicControl& c = o->Control();
        const auto* label = o->ControlAs<TjuRotateLabel>();
        const int w = label != nullptr ? std::max(1, CaptionWidth(*label)) : c.Width();
        int l = c.Left();
        if (prev != nullptr)
            l = m.rightAligned ? prev->Left() - w : prev->Left() + prev->Width();
        PlaceObject(sel, *o, l, c.Top(), w, c.Height());
        // Set after placing, so the next member is measured against the new left and width, not
        // the old ones.
        prev = &c;
    }
}

void ArrangeGroupOf(Selection& sel, LayoutObject& object) {
    if (IsGrouped(object))
        ArrangeGroup(sel, GroupOf(object));
}

void RestackGroup(Selection& sel, const AnsiString& group) {
    const Members m = GroupMembers(sel, group);
    LayoutDocument& doc = *sel.Document();
    for (std::size_t i = 1; i < m.objects.size(); ++i) {
        // Both positions are looked up anew on each pass, because every restacking shifts the
        // objects in between.
        const int before = doc.IndexOf(m.objects[i - 1]);
        const int at = doc.IndexOf(m.objects[i]);
        // A member from below leaves a gap that lets its predecessor slide down: with the
        // predecessor at 5 and the member at 2, target 5 puts it right above. Coming from 6 to a
        // predecessor at 2, it goes to 3.
        doc.Restack(m.objects[i], at > before ? before + 1 : before);
    }
}

void RestackGroupOf(Selection& sel, LayoutObject& object) {
    if (IsGrouped(object))
        RestackGroup(sel, GroupOf(object));
}

void RestackAllGroups(Selection& sel) {
    // The names are gathered before any restacking, because RestackGroup reorders the very list
    // this loop walks through. Each name is kept once, in the order of its first appearance.
    std::vector<AnsiString> names;
    std::unordered_set<AnsiString> seen;
    for (const auto& o : *sel.Document()) {
        const AnsiString g = GroupOf(*o);
        if (!g.empty() && seen.insert(g).second)
            names.push_back(g);
    }
    for (const AnsiString& g : names)
        RestackGroup(sel, g);
}

// Does nothing if the object is no text or has no group. It changes only the alignment; moving the
// members is left to ArrangeGroup.
void ApplyGroupAlignment(Selection& sel, LayoutObject& object) {
    const auto* source = object.ControlAs<TjuRotateLabel>();
    const AnsiString group = GroupOf(object);
    if (source == nullptr || group.empty())
        return;
    for (const auto& o : *sel.Document()) {
        if (o.get() == &object || GroupOf(*o) != group)
            continue;
        if (auto* label = o->ControlAs<TjuRotateLabel>()) {
            label->SetAlignment(source->Alignment());
            sel.Document()->NotifyChanged(*o);
        }
    }
}

void AlignTextBaselines(Selection& sel) {
    const auto& frames = sel.Frames();
    if (frames.size() < 2)
        return;
    // An object that is not a text counts as having ascent 0, so its top edge is put on the
    // baseline.
    auto ascent = [](const LayoutObject& o) {
        const auto* label = o.ControlAs<TjuRotateLabel>();
        return label != nullptr ? MetricsOf(*label).Ascent : 0;
    };
    // The baseline is the first frame's top plus its ascent: top 20 and ascent 12 give 32, so a
    // text with ascent 8 gets top 24.
    const int baseline = frames.front()->Top() + ascent(frames.front()->Object());
    for (std::size_t i = 1; i < frames.size(); ++i) {
        TExShapeAtt& f = *frames[i];
        f.SetBounds(f.Left(), baseline - ascent(f.Object()), f.Width(), f.Height());
    }
    sel.ApplyFramesToObjects();
}

void GroupSelection(Selection& sel, int group) {
    const std::vector<LayoutObject*> objects = sel.SelectedObjects();
    if (group == 1 && objects.size() < 2)
        return;
    // Taken before the old values are cleared, so the new number also lies above the groups these
    // objects are leaving.
    const AnsiString number = std::to_string(NextGroupNumber(*sel.Document()));
    for (LayoutObject* o : objects) {
        o->SetStoredValue("grp", "");
        if (group == 1)
            o->SetStoredValue("grp", number);
        sel.Document()->SetModified(true);
    }
    if (group != 1)
        return;
    // The empty name stands for the selection, which at this point is exactly the new group.
    // Baselines come last because they use the frames as ArrangeGroup has left them.
    RestackGroup(sel, "");
    ArrangeGroup(sel, number);
    AlignTextBaselines(sel);
}

} // namespace lm::editor
