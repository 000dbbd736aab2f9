/*
 * Checks the commands that align, space, move, resize, restack, delete and group the selected
 * objects of a card. A test builds a CardFixture, adds objects at pixel places, selects them and
 * runs a command on f.sel. The order of the SelectObject calls matters: the first selected object
 * is the reference for alignment, and the order also drives spacing and stacking. Results are read
 * back from the control's pixel bounds, the stored millimetre values and the object's index in the
 * document, which have to agree after a command. At zoom 100 four pixels are one millimetre.
 */
#include "editor/card/Arrangement.h"
#include "editor/card/FrameDrag.h"
#include "tests/editor/card/CardFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace lm::editor::test {
namespace {

// The first selected object keeps its bounds and the others take its edge, size or centre. Its
// right edge is 40 + 80 = 120, so AlignRight puts the 40 wide text at 80 and the 20 wide shape at
// 100. CentreHorizontally shares the horizontal centre line and so changes tops: the line is at 40
// + 20 = 60, which gives 60 - 10 = 50 and 60 - 5 = 55.
TEST(Arrangement, AlignmentCommandsOnAMixedSelection) {
    struct Case {
        int mode;
        const char* text; // the text's bounds after the command
        const char* shape;
    };
    // First selected: a shape at 40,40 80 x 40; then a text and a smaller shape.
    const Case cases[] = {
        {AlignLeft, "40,100,40,20", "40,200,20,10"},
        {AlignTop, "10,40,40,20", "150,40,20,10"},
        {AlignRight, "80,100,40,20", "100,200,20,10"},
        {AlignBottom, "10,60,40,20", "150,70,20,10"},
        {SameWidth, "10,100,80,20", "150,200,80,10"},
        {SameHeight, "10,100,40,40", "150,200,20,40"},
        {SameSize, "10,100,80,40", "150,200,80,40"},
        {CentreHorizontally, "10,50,40,20", "150,55,20,10"},
        {CentreVertically, "60,100,40,20", "70,200,20,10"},
        {4013, "10,100,40,20", "150,200,20,10"}, // no rule: nothing moves
    };
    for (const Case& c : cases) {
        CardFixture f;
        LayoutObject& first = f.AddShape(40, 40, 80, 40);
        LayoutObject& text = f.AddText(10, 100, 40, 20);
        LayoutObject& shape = f.AddShape(150, 200, 20, 10);
        for (LayoutObject* o : {&first, &text, &shape})
            f.sel.SelectObject(o);
        AlignSelection(f.sel, c.mode);
        EXPECT_EQ(CardFixture::Bounds(first), "40,40,80,40") << c.mode;
        EXPECT_EQ(CardFixture::Bounds(text), c.text) << c.mode;
        EXPECT_EQ(CardFixture::Bounds(shape), c.shape) << c.mode;
        // The selection frame must lie over the moved object, and the millimetre geometry must
        // match the pixels at 4 pixels a millimetre.
        EXPECT_EQ(f.sel.FrameOfObject(&shape)->BoundsRect(), shape.Control().BoundsRect());
        EXPECT_DOUBLE_EQ(shape.Geometry().top, shape.Control().Top() / 4.0);
    }
}

// The first and last selected objects set the step, (last - first) / (count - 1) in whole pixels,
// rounded towards zero. Tops 0, 10, 21 give 21 / 2 = 10, so even the last object moves, from 21 to
// 20. With 21, 10, 0 the step is -21 / 2 = -10, hence 21, 11, 1. With 0, 30, 10, 40 it is 40 / 3 =
// 13.
TEST(Arrangement, DistributionFollowsTheSelectionOrder) {
    struct Case {
        std::vector<int> tops; // in selection order
        std::vector<int> expected;
    };
    const Case cases[] = {
        {{0, 10, 21}, {0, 10, 20}},
        {{21, 10, 0}, {21, 11, 1}},         // selected bottom-up: a negative step
        {{0, 30, 10, 40}, {0, 13, 26, 39}}, // not by position
    };
    for (const Case& c : cases) {
        CardFixture f;
        std::vector<LayoutObject*> objects;
        // Lefts are 50 apart from the start, so the spacing of the lefts further down works out a
        // step of 50 and must leave them alone.
        for (std::size_t i = 0; i < c.tops.size(); ++i)
            objects.push_back(&f.AddShape(static_cast<int>(i) * 50, c.tops[i], 20, 8));
        for (LayoutObject* o : objects)
            f.sel.SelectObject(o);
        AlignSelection(f.sel, SpaceTops);
        for (std::size_t i = 0; i < objects.size(); ++i)
            EXPECT_EQ(objects[i]->Control().Top(), c.expected[i]) << i;
        // Lefts spaced the same way.
        AlignSelection(f.sel, SpaceLefts);
        EXPECT_EQ(objects[1]->Control().Left(), 50);
    }
}

// With two frames there is nothing between the ends to space out, so the second object keeps its
// odd top of 33.
TEST(Arrangement, DistributionNeedsThreeFrames) {
    CardFixture f;
    LayoutObject& a = f.AddShape(0, 0, 20, 8);
    LayoutObject& b = f.AddShape(0, 33, 20, 8);
    f.sel.SelectObject(&a);
    f.sel.SelectObject(&b);
    AlignSelection(f.sel, SpaceTops);
    EXPECT_EQ(b.Control().Top(), 33);
}

// Runs each command with fewer frames than it needs, while a drag is under way. Lining up or
// sizing needs two frames, spacing needs three, which is why the two-frame case lists just the two
// spacing modes.
TEST(Arrangement, TooFewFramesForACommandLeaveEveryObjectWhereItIs) {
    // The frames are dragged and not yet dropped, so they lie away from their objects: a
    // command that has nothing to line up must not move the objects to them either.
    constexpr int kBaselines = 0; // the baseline command, not a mode of AlignSelection
    struct Case {
        int frames;
        std::vector<int> modes;
    };
    const std::vector<int> every = {AlignLeft,  AlignTop,           AlignRight,       AlignBottom,
                                    SameWidth,  SameHeight,         SameSize,         SpaceTops,
                                    SpaceLefts, CentreHorizontally, CentreVertically, kBaselines};
    const Case cases[] = {
        {0, every},
        {1, every},
        {2, {SpaceTops, SpaceLefts}},
    };
    for (const Case& c : cases) {
        for (int mode : c.modes) {
            CardFixture f;
            LayoutObject& a = f.AddText(40, 40, 40, 20);
            LayoutObject& b = f.AddText(120, 100, 60, 24);
            f.AddText(200, 160, 20, 12);
            // Selects the first c.frames texts in the order they were added, so frame 0 belongs to
            // a.
            for (int i = 0; i < c.frames; ++i)
                f.sel.SelectObject(&f.Object(i));
            FrameDrag drag(f.sel);
            // Without a selection there is no frame to drag; the command then runs on an empty
            // selection.
            if (c.frames > 0) {
                TExShapeAtt& frame = *f.sel.SelectionFrame(0);
                drag.FrameMouseDown(frame, false, 10, 10);
                drag.FrameMouseMove(frame, 30, 22);
                ASSERT_NE(frame.Left(), 40) << "the frame was not dragged";
            }
            // Clears the flag that the setup may have set, so that the check below sees the
            // command's doing alone.
            f.doc.SetModified(false);
            if (mode == kBaselines)
                AlignTextBaselines(f.sel);
            else
                AlignSelection(f.sel, mode);
            EXPECT_EQ(CardFixture::Bounds(a), "40,40,40,20") << c.frames << " " << mode;
            EXPECT_EQ(CardFixture::Bounds(b), "120,100,60,24") << c.frames << " " << mode;
            // 40 pixels are 10.00 mm; the stored text must not pick up the dragged frame's place
            // either.
            EXPECT_EQ(a.StoredValue("lft"), "10.00") << c.frames << " " << mode;
            EXPECT_FALSE(f.doc.Modified()) << c.frames << " " << mode;
            // Ends the drag while its frames still exist, and shows that the frames return to the
            // objects, which have not moved.
            drag.CancelDrag();
            for (TExShapeAtt* frame : f.sel.Frames())
                EXPECT_EQ(frame->BoundsRect(), frame->Object().Control().BoundsRect());
        }
    }
}

// A size is held at one pixel: width 4 - 8 would be -4 and becomes 1, while height 4 + 1 becomes
// 5. The stored width is then 1 / 4 = 0.25 mm.
TEST(Arrangement, MovesAndResizesByAStepNeverBelowOnePixel) {
    CardFixture f;
    LayoutObject& a = f.AddShape(40, 40, 4, 4);
    f.sel.SelectObject(&a);
    MoveSelectionBy(f.sel, -4, 8);
    EXPECT_EQ(CardFixture::Bounds(a), "36,48,4,4");
    ResizeSelectionBy(f.sel, -8, 1);
    EXPECT_EQ(CardFixture::Bounds(a), "36,48,1,5");
    EXPECT_EQ(a.StoredValue("wid"), "0.25");
}

// Reads the stack as a string, bottom object first, starting from "abcd". Among the moved objects
// the first selected lies lowest, so selecting c and then b gives "cb" at either end.
TEST(Arrangement, StackingOrder) {
    CardFixture f;
    LayoutObject& a = f.AddShape(0, 0, 8, 8);
    LayoutObject& b = f.AddShape(0, 0, 8, 8);
    LayoutObject& c = f.AddShape(0, 0, 8, 8);
    f.AddShape(0, 0, 8, 8); // d
    auto order = [&] {
        std::string s;
        for (const auto& o : f.doc)
            s += o.get() == &a ? 'a' : o.get() == &b ? 'b' : o.get() == &c ? 'c' : 'd';
        return s;
    };
    f.sel.SelectObject(&c);
    f.sel.SelectObject(&b);
    SendSelectionToBack(f.sel);
    EXPECT_EQ(order(), "cbad");
    BringSelectionToFront(f.sel);
    EXPECT_EQ(order(), "adcb");
    // One step down each, from "adcb": c passes d, then b passes d, giving "acbd". The step
    // forward undoes it, and has to take the upper object b first so that the two do not swap with
    // each other.
    SendSelectionBackward(f.sel);
    EXPECT_EQ(order(), "acbd");
    BringSelectionForward(f.sel);
    EXPECT_EQ(order(), "adcb");
    // The number is the zero-based place in the document, not in the selection, where c comes
    // first.
    EXPECT_EQ(f.sel.ObjectNumber(c), 2);
    // The frames stay in front of every object.
    EXPECT_GT(f.card.IndexOf(f.sel.FrameOfObject(&c)), f.card.IndexOf(&b.Control()));
}

// The lefts run against the selection order (b at 100, c at 50), so sorting ungrouped texts by
// left, as is done for a group, would swap the two here. The unrelated group stays below them.
TEST(Arrangement, UngroupedObjectsBroughtToTheFrontStayInTheirSelectionOrder) {
    CardFixture f;
    LayoutObject& a = f.AddText(0, 0, 20, 10);
    LayoutObject& b = f.AddText(100, 0, 20, 10);
    LayoutObject& c = f.AddText(50, 0, 20, 10);
    f.AddText(0, 100, 20, 10, "grp0\t");
    f.AddText(30, 100, 20, 10, "grp0\t");
    f.sel.SelectObject(&b);
    f.sel.SelectObject(&c);
    BringSelectionToFront(f.sel);
    // The last selected lies on top, whatever their lefts.
    EXPECT_EQ(f.doc.IndexOf(&a), 0);
    // Five objects in all: a and the two grp0 texts fill places 0 to 2, which leaves 3 and 4.
    EXPECT_EQ(f.doc.IndexOf(&b), 3);
    EXPECT_EQ(f.doc.IndexOf(&c), 4);
}

// Only the first text is selected, yet the second moves with it because both carry grp3. The shape
// between them drops to the bottom, and the group ends up contiguous, left text below right text.
TEST(Arrangement, BringingAGroupedTextToTheFrontBringsItsGroupAlongInReadingOrder) {
    CardFixture f;
    LayoutObject& first = f.AddText(0, 0, 40, 20, "grp3\t");
    LayoutObject& shape = f.AddShape(0, 40, 8, 8);
    LayoutObject& second = f.AddText(50, 0, 40, 20, "grp3\t");
    LayoutObject& top = f.AddShape(0, 60, 8, 8);
    f.sel.SelectObject(&first);
    BringSelectionToFront(f.sel);
    EXPECT_EQ(f.doc.IndexOf(&shape), 0);
    EXPECT_EQ(f.doc.IndexOf(&top), 1);
    EXPECT_EQ(f.doc.IndexOf(&first), 2);
    EXPECT_EQ(f.doc.IndexOf(&second), 3);
}

// An object already at the end of the stack blocks the selected neighbour behind it. If b still
// stepped down while a could not, the two would swap; the same holds for c and b at the top.
// Selecting the outer object last shows that the result does not depend on selection order.
TEST(Arrangement, SendingBackwardWhatLiesAtTheBottomKeepsItsOrder) {
    CardFixture f;
    LayoutObject& a = f.AddShape(0, 0, 8, 8);
    LayoutObject& b = f.AddShape(0, 0, 8, 8);
    LayoutObject& c = f.AddShape(0, 0, 8, 8);
    const auto inOrder = [&] {
        return f.doc.IndexOf(&a) == 0 && f.doc.IndexOf(&b) == 1 && f.doc.IndexOf(&c) == 2;
    };
    f.sel.SelectObject(&b);
    f.sel.SelectObject(&a);
    SendSelectionBackward(f.sel);
    EXPECT_TRUE(inOrder());
    f.sel.ClearSelection();
    f.sel.SelectObject(&c);
    f.sel.SelectObject(&b);
    BringSelectionForward(f.sel);
    EXPECT_TRUE(inOrder());
}

TEST(Arrangement, DeleteSelectedObjects) {
    CardFixture f;
    LayoutObject& a = f.AddShape(0, 0, 8, 8);
    f.AddShape(20, 0, 8, 8);
    f.sel.SelectObject(&a);
    DeleteSelectedObjects(f.sel);
    EXPECT_EQ(f.doc.Count(), 1);
    EXPECT_TRUE(f.sel.Empty());
    // The card holds frames as well as controls, so a count of 1 shows that the deleted object's
    // control and its frame are both gone.
    EXPECT_EQ(f.card.Count(), 1);
}

TEST(Arrangement, DeletingSelectedObjectsTellsListenersOfTheEmptySelection) {
    CardFixture f;
    LayoutObject& a = f.AddShape(0, 0, 8, 8);
    LayoutObject& b = f.AddShape(20, 0, 8, 8);
    f.AddShape(40, 0, 8, 8);
    f.sel.SelectObject(&a);
    f.sel.SelectObject(&b);
    std::vector<std::pair<int, int>> heard; // selected count, objects in the document
    // Records both counts at the moment of the call, which shows the order of events: no frames
    // left, but all three objects still in the document.
    const auto id = f.sel.AddChangeListener(
        [&] { heard.emplace_back(static_cast<int>(f.sel.Frames().size()), f.doc.Count()); });
    DeleteSelectedObjects(f.sel);
    // The listener refers to heard, which is destroyed before f, so it must be gone before the
    // fixture is torn down.
    f.sel.RemoveChangeListener(id);
    // Told once, before the objects go, so nobody looks at a deleted object through a frame.
    EXPECT_EQ(heard, (std::vector<std::pair<int, int>>{{0, 3}}));
    EXPECT_EQ(f.doc.Count(), 1);
    EXPECT_EQ(f.card.Count(), 1);
}

// Grouping takes the next free number, 5 after the existing 4, and packs the texts from the
// smallest left onwards, each starting at the right edge of the one before. The selection order
// (120, 40, 80) does not count for that. Expected lefts use the controls' widths after grouping,
// since a text may be refitted to its caption.
TEST(Arrangement, GroupingLaysTextsOutInOrderOfTheirLefts) {
    CardFixture f;
    LayoutObject& t30 = f.AddText(120, 10, 40, 20);
    LayoutObject& t10 = f.AddText(40, 14, 40, 20);
    LayoutObject& t20 = f.AddText(80, 12, 40, 20);
    f.AddText(0, 100, 10, 10, "grp4\t");
    for (LayoutObject* o : {&t30, &t10, &t20})
        f.sel.SelectObject(o);
    GroupSelection(f.sel, 1);
    EXPECT_EQ(t10.StoredValue("grp"), "5");
    EXPECT_EQ(t30.StoredValue("grp"), "5");
    EXPECT_EQ(t10.Control().Left(), 40);
    EXPECT_EQ(t20.Control().Left(), 40 + t10.Control().Width());
    EXPECT_EQ(t30.Control().Left(), t20.Control().Left() + t20.Control().Width());
    // Stacked in reading order, together.
    EXPECT_EQ(f.doc.IndexOf(&t20), f.doc.IndexOf(&t10) + 1);
    EXPECT_EQ(f.doc.IndexOf(&t30), f.doc.IndexOf(&t20) + 1);
    // One baseline: the same font gives the same top as the first selected.
    EXPECT_EQ(t10.Control().Top(), t30.Control().Top());
    EXPECT_EQ(NextGroupNumber(f.doc), 6);
    // Mode 0 takes the selected objects out of their group; mode 1 makes one.
    GroupSelection(f.sel, 0);
    EXPECT_FALSE(IsGrouped(t10));
}

// Reading order starts at the smallest left for left alignment and at the largest for right
// alignment, and equal lefts keep their stacking order. For right-aligned lefts 80, 40, 80 the
// order is member 0, 2, 1, hence the steps 0, -2, -1 from the anchor 80.
TEST(Arrangement, AGroupReadsFromItsAlignedSideAndEqualLeftsInStackingOrder) {
    struct Case {
        const char* alignment;
        std::vector<int> lefts; // in stacking order
        int anchor;             // the left of the first member in reading order
        std::vector<int> steps; // each member's left after: anchor + step x caption width
    };
    const Case cases[] = {
        {"left", {120, 40, 80}, 40, {2, 0, 1}},     {"left", {80, 80}, 80, {0, 1}},
        {"right", {120, 40, 80}, 120, {0, -2, -1}}, {"right", {80, 80}, 80, {0, -1}},
        {"right", {80, 40, 80}, 80, {0, -2, -1}},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.alignment) + " " + std::to_string(c.lefts.size());
        CardFixture f;
        std::vector<LayoutObject*> members;
        for (std::size_t i = 0; i < c.lefts.size(); ++i)
            members.push_back(&f.AddText(c.lefts[i], 10 + static_cast<int>(i) * 4, 40, 20,
                                         "ali" + std::string(c.alignment) + "\tgrp3\t"));
        // Both calls find the members by their group number, given as text; nothing is selected
        // here. The first sets the lefts, the second the stacking order.
        ArrangeGroup(f.sel, "3");
        RestackGroup(f.sel, "3");
        // Every member has the same caption and font, so one width serves for all; it must be
        // above zero, or the steps could not be told apart.
        const int width = members.front()->Control().Width();
        ASSERT_GT(width, 0) << what;
        for (std::size_t i = 0; i < members.size(); ++i) {
            const ui::GraphicControl& m = members[i]->Control();
            EXPECT_EQ(m.Width(), width) << what << " " << i;
            EXPECT_EQ(m.Left(), c.anchor + c.steps[i] * width) << what << " " << i;
            // Arranging a group by itself leaves the tops alone, unlike GroupSelection, which puts
            // the texts on one baseline.
            EXPECT_EQ(m.Top(), 10 + static_cast<int>(i) * 4) << what << " " << i;
            // Stacked in reading order.
            EXPECT_EQ(f.doc.IndexOf(members[i]), std::abs(c.steps[i])) << what << " " << i;
        }
    }
}

// The members are stacked in another order than they read, with a shape between them and tops that
// differ. Any layout or restacking done while ungrouping would therefore show in the bounds or the
// indexes.
TEST(Arrangement, UngroupingLeavesEveryObjectWhereItWasInTheStack) {
    CardFixture f;
    LayoutObject& right = f.AddText(120, 10, 40, 20, "grp3\t");
    LayoutObject& shape = f.AddShape(0, 60, 20, 10);
    LayoutObject& left = f.AddText(40, 14, 40, 20, "grp3\t");
    LayoutObject& middle = f.AddText(80, 30, 40, 20, "grp3\t");
    for (LayoutObject* o : {&right, &left, &middle})
        f.sel.SelectObject(o);
    f.doc.SetModified(false); // as after a save: the ungrouping alone marks the layout
    GroupSelection(f.sel, 0);
    for (LayoutObject* o : {&right, &left, &middle})
        EXPECT_FALSE(IsGrouped(*o));
    EXPECT_EQ(CardFixture::Bounds(right), "120,10,40,20");
    EXPECT_EQ(CardFixture::Bounds(left), "40,14,40,20");
    EXPECT_EQ(CardFixture::Bounds(middle), "80,30,40,20");
    EXPECT_EQ(f.doc.IndexOf(&right), 0);
    EXPECT_EQ(f.doc.IndexOf(&shape), 1);
    EXPECT_EQ(f.doc.IndexOf(&left), 2);
    EXPECT_EQ(f.doc.IndexOf(&middle), 3);
    EXPECT_TRUE(f.doc.Modified());
}

// Zero is a real group number and has to be stored as such, not mistaken for "no group".
TEST(Arrangement, TheFirstGroupOfACardIsNumberedZero) {
    CardFixture f;
    LayoutObject& a = f.AddText(0, 0, 40, 20);
    LayoutObject& b = f.AddText(60, 0, 40, 20);
    EXPECT_EQ(NextGroupNumber(f.doc), 0);
    f.sel.SelectObject(&a);
    f.sel.SelectObject(&b);
    GroupSelection(f.sel, 1);
    EXPECT_EQ(a.StoredValue("grp"), "0");
    EXPECT_EQ(b.StoredValue("grp"), "0");
    // The tabs on both sides make this match a whole field of the record.
    EXPECT_NE(f.doc.ObjectRecord(a).find("\tgrp0\t"), AnsiString::npos) << f.doc.ObjectRecord(a);
}

// A group needs at least two objects. With one selected no number is used up, so after the
// existing 4 the next is still 5, and the document is not marked as changed.
TEST(Arrangement, GroupingASingleObjectLeavesItAndTheLayoutAsTheyWere) {
    CardFixture f;
    LayoutObject& alone = f.AddText(40, 10, 40, 20);
    f.AddText(0, 100, 10, 10, "grp4\t");
    f.sel.SelectObject(&alone);
    f.doc.SetModified(false);
    GroupSelection(f.sel, 1);
    EXPECT_FALSE(IsGrouped(alone));
    EXPECT_EQ(CardFixture::Bounds(alone), "40,10,40,20");
    EXPECT_FALSE(f.doc.Modified());
    EXPECT_EQ(NextGroupNumber(f.doc), 5);
}

// The highest of 9 and 10 is 10, so the next number is 11; compared as text, "9" would win and
// give 10, which is taken. Values that are not entirely a number are passed over.
TEST(Arrangement, GroupNumbersAreComparedAsNumbers) {
    CardFixture f;
    f.AddText(0, 0, 10, 10, "grp9\t");
    f.AddText(0, 0, 10, 10, "grp10\t");
    f.AddText(0, 0, 10, 10, "grpx\t");
    f.AddText(0, 0, 10, 10, "grp20a\t"); // no number: its digits are no group number
    EXPECT_EQ(NextGroupNumber(f.doc), 11);
}

} // namespace
} // namespace lm::editor::test
