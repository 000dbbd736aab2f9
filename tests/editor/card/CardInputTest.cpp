/*
 * Drives CardInput with mouse, key and position-box events and checks what becomes of the objects,
 * the selection and the calls made to the host. InputFixture connects the selection's frames to
 * the input's handlers, so events aimed at a frame take the same path as events sent to it
 * directly. Events on the card use card coordinates, while events on an object or frame count from
 * its own top left corner. A frame drag needs a fixed order: a move without a button to choose the
 * handle, then press, move and release. FakeCardHost records the calls and supplies the clock.
 */
#include "editor/card/CardInput.h"
#include "editor/card/Arrangement.h"
#include "editor/card/Snapping.h"
#include "editor/document/Measures.h"
#include "editor/document/ObjectFactory.h"
#include "platform/text/Cp1252.h"
#include "tests/editor/card/CardFixture.h"
#include "tests/editor/card/FakeCardHost.h"
#include "tests/support/TestSupport.h"

#include <QImage>
#include <gtest/gtest.h>

namespace lm::editor::test {
namespace {

using ui::MouseButton;

// The base class is built first, so host and input can refer to its document and selection; input
// comes after host because it takes it.
struct InputFixture : CardFixture {
    FakeCardHost host{doc};
    CardInput input{sel, host};
    InputFixture() {
        card.resize(800, 600);
        // The base has already initialised the selection without handlers. This second call
        // supplies them, so that mouse events on a selection frame reach input.
        sel.InitSelection(doc, card,
                          {[this](TExShapeAtt& f, MouseButton b, ui::ShiftState s, int x, int y) {
                               input.ShHookMouseDown(f, b, s, x, y);
                           },
                           [this](TExShapeAtt& f, ui::ShiftState s, int x, int y) {
                               input.ShHookMouseMove(f, s, x, y);
                           },
                           [this](TExShapeAtt& f, MouseButton b, ui::ShiftState s, int x, int y) {
                               input.ShHookMouseUp(f, b, s, x, y);
                           }});
    }
    // A drag of a frame from one card position to another, through the frame's handlers.
    void DragFrame(LayoutObject& o, int fromX, int fromY, int toX, int toY) {
        TExShapeAtt* f = sel.FrameOfObject(&o);
        // A failed assertion returns from this helper only; the calling test goes on.
        ASSERT_NE(f, nullptr);
        // Hovering first lets the input decide whether the mouse is on a handle or on the body of
        // the frame; the press then acts on that.
        input.ShHookMouseMove(*f, 0, fromX - f->Left(), fromY - f->Top());
        input.ShHookMouseDown(*f, MouseButton::Left, ui::ssLeft, fromX - f->Left(),
                              fromY - f->Top());
        input.ShHookMouseMove(*f, ui::ssLeft, toX - f->Left(), toY - f->Top());
        input.ShHookMouseUp(*f, MouseButton::Left, 0, toX - f->Left(), toY - f->Top());
    }
    // The left button is part of the shift state on the press and no longer on the release, as
    // with real mouse events.
    void Click(LayoutObject& o, ui::ShiftState s = 0) {
        input.ObjectMouseDown(o, MouseButton::Left, s | ui::ssLeft, 2, 2);
        input.ObjectMouseUp(o, MouseButton::Left, s, 2, 2);
    }
};

// The step in millimetres becomes whole pixels first, and the coordinate is then cut down to a
// multiple of it, towards zero. 1 mm at zoom 1 is 4 pixels, so 13 becomes 12; at zoom 2 it is 8
// pixels, so 13 becomes 8.
TEST(Snapping, OneStepDividesAndMultiplies) {
    EXPECT_EQ(SnapCoordinate(13, 1.0, 1.0), 12);
    EXPECT_EQ(SnapCoordinate(13, 1.0, 2.0), 8);
    // 0.6 mm is 2 pixels at 100 %: a snapped coordinate stays where it is.
    EXPECT_EQ(SnapCoordinate(13, 0.6, 1.0), 12);
    EXPECT_EQ(SnapCoordinate(12, 0.6, 1.0), 12);
    // A step of zero means no grid and returns the coordinate unchanged, instead of dividing by
    // zero.
    EXPECT_EQ(SnapCoordinate(13, 0.0, 1.0), 13);
    EXPECT_EQ(SnapCoordinate(-13, 1.0, 1.0), -12);
    // SnapToGrid takes the step first and the coordinate second, the other way round from
    // SnapCoordinate.
    EXPECT_EQ(SnapToGrid(0, 7), 7);
}

// Choosing a tool creates the object at once but keeps it hidden; the first mouse move over the
// card shows it centred under the pointer. FixedImage is left out because it asks for a file and
// is not placed by the mouse, as the next test shows.
TEST(CardInput, PlacingWithEachTool) {
    struct Case {
        ObjectKind kind;
    };
    const Case cases[] = {{ObjectKind::FixedText},   {ObjectKind::BarcodeImage},
                          {ObjectKind::Shape},       {ObjectKind::DynamicImage},
                          {ObjectKind::Barcode2of5}, {ObjectKind::DataField},
                          {ObjectKind::CardObject}};
    for (const Case& c : cases) {
        InputFixture f;
        const int tool = static_cast<int>(c.kind);
        f.input.ToolButton1Click(tool);
        ASSERT_TRUE(f.input.Placing()) << tool;
        LayoutObject& o = *f.input.CurrentObject();
        EXPECT_FALSE(o.Control().Visible());
        f.input.pCardMouseMove(0, 101, 83);
        const ui::GraphicControl& ctl = o.Control();
        EXPECT_TRUE(ctl.Visible());
        // Centred under the mouse, snapped to the 4-pixel grid.
        EXPECT_EQ(ctl.Left(), SnapToGrid(4, 101 - ctl.Width() / 2)) << tool;
        EXPECT_EQ(ctl.Top(), SnapToGrid(4, 83 - ctl.Height() / 2)) << tool;
        // Only some kinds keep their place as text in the record; for the others the stored value
        // stays empty and Geometry, checked next, is the place to look.
        EXPECT_EQ(o.StoredValue("lft").empty(), !StoresGeometryInText(c.kind));
        EXPECT_DOUBLE_EQ(o.Geometry().left, ctl.Left() / 4.0);
        // The click lands on the new object: placing ends with it selected.
        f.input.ObjectMouseDown(o, MouseButton::Left, ui::ssLeft, 3, 3);
        EXPECT_EQ(f.input.FCurrentTool, kPointerToolKind);
        EXPECT_EQ(f.sel.Count(), 1);
        EXPECT_EQ(f.sel.SelectedObject(0), &o);
    }
}

// The card is 80 x 50 mm, which is 320 x 200 pixels, and the 40 x 20 picture keeps its pixel size.
// Centred, it lands at (320 - 40) / 2 = 140 and (200 - 20) / 2 = 90.
TEST(CardInput, TheFixedPictureToolPutsTheChosenPictureSelectedInTheMiddle) {
    InputFixture f;
    f.doc.SetCardSizeMm("80", "50");
    lm::test::TempFolder folder;
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::black);
    const std::string file = (folder / "mark.bmp").string();
    ASSERT_TRUE(picture.save(QString::fromStdString(file)));
    int asked = 0;
    std::string chosen = file;
    // The hook stands in for the file dialog and reads chosen by reference, so changing that
    // variable later changes the answer of the next call.
    f.doc.Hooks().choosePictureFile = [&] {
        ++asked;
        return Utf8ToAnsi(chosen);
    };
    f.input.ToolButton1Click(static_cast<int>(ObjectKind::FixedImage));
    EXPECT_EQ(asked, 1);
    ASSERT_EQ(f.doc.Count(), 1);
    LayoutObject& o = f.doc.At(0);
    // The object is complete as soon as the tool is chosen: no placing follows and the pointer
    // tool is back, although the new object stays current.
    EXPECT_FALSE(f.input.Placing());
    EXPECT_EQ(f.input.FCurrentTool, kPointerToolKind);
    EXPECT_EQ(f.input.CurrentObject(), &o);
    EXPECT_EQ(f.sel.Count(), 1);
    EXPECT_TRUE(f.sel.IsSelected(&o));
    EXPECT_TRUE(f.host.Called("UpdatePropertyPage"));
    EXPECT_TRUE(o.Control().Visible());
    EXPECT_EQ(o.Control().Width(), 40);
    EXPECT_EQ(o.Control().Left(), (320 - 40) / 2);
    EXPECT_EQ(o.Control().Top(), (200 - 20) / 2);
    EXPECT_EQ(o.StoredValue("fln"), Utf8ToAnsi(file));
    // A later mouse move leaves it where it is.
    f.input.pCardMouseMove(0, 10, 10);
    EXPECT_EQ(o.Control().Left(), (320 - 40) / 2);

    // Cancelling the dialog makes nothing, says nothing and keeps the pointer tool.
    AnsiStringList messages;
    f.doc.Hooks().message = [&](const AnsiString& text) { messages.push_back(text); };
    // An empty path is how the hook reports a cancelled dialog.
    chosen.clear();
    f.input.ToolButton1Click(static_cast<int>(ObjectKind::FixedImage));
    EXPECT_EQ(f.doc.Count(), 1);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(f.input.FCurrentTool, kPointerToolKind);
    EXPECT_EQ(f.input.CurrentObject(), nullptr);
}

// An object that has not been placed yet belongs to its tool. Switching tools removes it from the
// document, so the count stays at 1 with the new object in its place, and the pointer tool leaves
// none.
TEST(CardInput, ChoosingAnotherToolBeforePlacingFreesTheFirstObject) {
    InputFixture f;
    f.input.ToolButton1Click(static_cast<int>(ObjectKind::Shape));
    EXPECT_EQ(f.doc.Count(), 1);
    f.input.ToolButton1Click(static_cast<int>(ObjectKind::FixedText));
    ASSERT_EQ(f.doc.Count(), 1);
    EXPECT_EQ(f.doc.At(0).Kind(), ObjectKind::FixedText);
    f.input.ToolButton1Click(kPointerToolKind);
    EXPECT_EQ(f.doc.Count(), 0);
    EXPECT_EQ(f.input.CurrentObject(), nullptr);
}

// The press lands on the card at 10,10, away from the shape shown around 200,200. It drops the
// object where it is without selecting it, and the same press must not start a rubber band as
// well.
TEST(CardInput, AClickOnTheCardEndsPlacingAndKeepsTheObject) {
    InputFixture f;
    f.input.ToolButton1Click(static_cast<int>(ObjectKind::Shape));
    f.input.pCardMouseMove(0, 200, 200);
    f.input.pCardMouseDown(MouseButton::Left, ui::ssLeft, 10, 10);
    EXPECT_EQ(f.input.FCurrentTool, kPointerToolKind);
    EXPECT_EQ(f.doc.Count(), 1);
    EXPECT_TRUE(f.sel.Empty());
    EXPECT_FALSE(f.input.MarkShown());
}

// The band is drawn from 300,150 to 120,30 and so covers 120 to 300 across and 30 to 150 down,
// whichever corner came first. Overlap is enough to be selected: low reaches from 100 to 140. The
// shape at 300 only touches the edge and is left out, and so is the disabled one, although it lies
// wholly inside.
TEST(CardInput, RubberBandSelectsOverlappingObjectsTopFirst) {
    InputFixture f;
    LayoutObject& low = f.AddShape(100, 100, 40, 40);
    LayoutObject& high = f.AddShape(200, 20, 40, 40);
    LayoutObject& edge = f.AddShape(300, 20, 40, 40); // touches the band only along its edge
    LayoutObject& off = f.AddShape(150, 50, 20, 20);
    off.Control().SetEnabled(false);
    f.input.pCardMouseDown(MouseButton::Left, ui::ssLeft, 300, 150); // bottom right to top left
    EXPECT_TRUE(f.input.MarkShown());
    f.input.pCardMouseMove(ui::ssLeft, 120, 30);
    f.input.pCardMouseUp(MouseButton::Left, 0, 120, 30);
    EXPECT_FALSE(f.input.MarkShown());
    EXPECT_EQ(f.sel.SelectedObjects(), (std::vector<LayoutObject*>{&high, &low}));
    // The topmost object hit is selected first and becomes the current one.
    EXPECT_EQ(f.sel.CurrentObject(), &high);
    EXPECT_TRUE(f.host.Called("UpdatePropertyPage"));
    (void)edge;
}

// The mark is a control on the card that is kept after the first band. Objects added later would
// lie above it, so a new band has to bring it to the front again.
TEST(CardInput, TheRubberBandLiesOverObjectsAddedSinceTheLastOne) {
    InputFixture f;
    f.input.pCardMouseDown(MouseButton::Left, ui::ssLeft, 10, 10);
    f.input.pCardMouseMove(ui::ssLeft, 30, 30);
    f.input.pCardMouseUp(MouseButton::Left, 0, 30, 30);
    ASSERT_NE(f.input.shMark(), nullptr);
    // Objects that came after the first band, a filled one among them.
    LayoutObject* filled = CreateLayoutObject(
        f.doc, "typshp\tlft25.00\ttop25.00\twid20.00\thei15.00\tbcl0\tpcl0\tpsz0.25\tknd0\t");
    ASSERT_NE(filled, nullptr);
    f.AddShape(300, 300, 20, 20);
    f.input.pCardMouseDown(MouseButton::Left, ui::ssLeft, 120, 80);
    // The band's left edge runs down x = 120 from 80 to 200 and thus crosses the filled shape.
    f.input.pCardMouseMove(ui::ssLeft, 160, 200);
    ASSERT_TRUE(f.input.MarkShown());
    EXPECT_EQ(f.card.IndexOf(f.input.shMark()), f.card.Count() - 1);
    // Its outline shows across the filled object.
    const QImage image = f.Painted();
    int grey = 0;
    // Samples 40 pixels of that edge, all of them within the shape. The outline is dotted, so a
    // quarter of them in grey is enough; the mask drops the alpha byte.
    for (int y = 110; y < 150; ++y)
        grey += int((image.pixel(120, y) & 0xFFFFFF) == 0x808080);
    EXPECT_GE(grey, 10);
    f.input.pCardMouseUp(MouseButton::Left, 0, 160, 200);
    EXPECT_EQ(f.sel.SelectedObjects(), (std::vector<LayoutObject*>{filled}));
}

// With Ctrl an object must lie entirely within the band, here 90 to 200 both ways: the shape from
// 150 to 250 crosses the edge and is left out. Disabled objects count too, and the result runs
// from the lowest object up, the reverse of the plain band.
TEST(CardInput, RubberBandWithCtrlTakesOnlyWhatLiesInsideDeactivatedToo) {
    InputFixture f;
    LayoutObject& inside = f.AddShape(100, 100, 20, 20);
    f.AddShape(150, 100, 100, 20); // crosses the band's edge
    LayoutObject& off = f.AddShape(130, 100, 10, 10);
    off.Control().SetEnabled(false);
    f.input.pCardMouseDown(MouseButton::Left, ui::ssLeft | ui::ssCtrl, 90, 90);
    f.input.pCardMouseMove(ui::ssLeft | ui::ssCtrl, 200, 200);
    f.input.pCardMouseUp(MouseButton::Left, ui::ssCtrl, 200, 200);
    EXPECT_EQ(f.sel.SelectedObjects(), (std::vector<LayoutObject*>{&inside, &off}));
}

// What was selected before stays first, and the objects of the band are added behind it.
TEST(CardInput, ShiftRubberBandAddsToTheSelection) {
    InputFixture f;
    LayoutObject& a = f.AddShape(10, 10, 20, 20);
    LayoutObject& b = f.AddShape(200, 200, 20, 20);
    f.Click(a);
    f.input.pCardMouseDown(MouseButton::Left, ui::ssLeft | ui::ssShift, 190, 190);
    f.input.pCardMouseMove(ui::ssLeft | ui::ssShift, 250, 250);
    f.input.pCardMouseUp(MouseButton::Left, ui::ssShift, 250, 250);
    EXPECT_EQ(f.sel.SelectedObjects(), (std::vector<LayoutObject*>{&a, &b}));
}

// The drag distance is cut to the 1 mm grid, which is 4 pixels at 100 % and 8 at 200 %: 13 becomes
// 12 and 8. The second frame moves by the same distance as the dragged one.
TEST(CardInput, DragOfTwoFramesSnapsToTheGridAtEachZoom) {
    struct Case {
        int percent;
        int expectLeft; // first frame dragged by +13 from 0
    };
    for (const Case& c : {Case{100, 12}, Case{200, 8}}) {
        InputFixture f;
        f.doc.SetZoom(c.percent);
        // The drag keeps a zoom of its own next to the document's; unless both are set, the grid
        // would be worked out for the wrong scale.
        f.input.drag().settings.zoom = c.percent / 100.0;
        LayoutObject& a = f.AddShape(0, 0, 40, 40);
        LayoutObject& b = f.AddShape(100, 60, 40, 40);
        f.Click(a);
        f.Click(b, ui::ssShift);
        ASSERT_EQ(f.sel.Count(), 2);
        // Read from the control instead of assumed, since the objects are given in millimetres:
        // 100 pixels at zoom 100 are 25 mm, and at 200 % that is 200 pixels.
        const int bLeft = b.Control().Left(), bTop = b.Control().Top();
        f.DragFrame(a, 20, 20, 33, 20);
        EXPECT_EQ(a.Control().Left(), c.expectLeft) << c.percent;
        EXPECT_EQ(b.Control().Left(), bLeft + c.expectLeft) << c.percent;
        EXPECT_EQ(b.Control().Top(), bTop);
        // Undoes the scale: at 200 % the left of 200 + 8 pixels is 208 / 4 / 2 = 26 mm.
        EXPECT_DOUBLE_EQ(b.Geometry().left, (bLeft + c.expectLeft) / 4.0 / (c.percent / 100.0));
        // Every undo step opened during the drag has been closed again, and no outline is left
        // behind.
        EXPECT_EQ(f.host.undoDepth, 0);
        EXPECT_EQ(f.input.drag().GhostCount(), 0);
    }
}

// Covers the press alone, without a release. With one object selected nothing is left to be
// current; with two the other one takes over.
TEST(CardInput, AShiftPressOnAFrameDeselectsItsObjectAndPassesTheCurrentObjectOn) {
    struct Case {
        int selected;      // objects selected, a first
        const char* after; // the current object afterwards: "" none
    };
    for (const Case& c : {Case{1, ""}, Case{2, "b"}}) {
        InputFixture f;
        LayoutObject& a = f.AddShape(0, 0, 40, 40);
        LayoutObject& b = f.AddShape(100, 60, 40, 40);
        f.Click(a);
        if (c.selected > 1)
            f.Click(b, ui::ssShift);
        // Adding b with Shift has not made it current, so the press below really takes the current
        // object away.
        ASSERT_EQ(f.sel.CurrentObject(), &a);
        const int notices = f.notices;
        TExShapeAtt* frame = f.sel.FrameOfObject(&a);
        ASSERT_NE(frame, nullptr);
        f.input.ShHookMouseDown(*frame, MouseButton::Left, ui::ssLeft | ui::ssShift, 20, 20);
        EXPECT_FALSE(f.sel.IsSelected(&a)) << c.selected;
        EXPECT_EQ(f.sel.Count(), c.selected - 1);
        EXPECT_EQ(f.sel.CurrentObject(), *c.after ? &b : nullptr) << c.selected;
        // The deselected object is remembered, so that the next attempt to select it is ignored
        // once; otherwise the same click could select it again.
        EXPECT_EQ(f.sel.SkipSelectObject(), &a);
        // Exactly one notice, although both the selection and the current object change.
        EXPECT_EQ(f.notices, notices + 1);
        EXPECT_FALSE(f.input.drag().FrameDragging());
        EXPECT_EQ(CardFixture::Bounds(a), "0,0,40,40");
    }
}

TEST(CardInput, ADragShowsAGreyOutlineWhereTheFrameWasUntilTheButtonIsReleased) {
    InputFixture f;
    LayoutObject& a = f.AddShape(40, 40, 60, 30);
    f.Click(a);
    TExShapeAtt* frame = f.sel.FrameOfObject(&a);
    ASSERT_NE(frame, nullptr);
    // Grey pixels along the top and left edges of where the object was.
    const auto greyOnTheOldEdges = [&] {
        const QImage image = f.Painted();
        int grey = 0;
        for (int i = 8; i < 25; ++i)
            grey += int((image.pixel(40 + i, 40) & 0xFFFFFF) == 0x808080) +
                    int((image.pixel(40, 40 + i - 4) & 0xFFFFFF) == 0x808080);
        return grey;
    };
    EXPECT_EQ(greyOnTheOldEdges(), 0);
    f.input.ShHookMouseMove(*frame, 0, 30, 15);
    f.input.ShHookMouseDown(*frame, MouseButton::Left, ui::ssLeft, 30, 15);
    // Moves the frame by 100 and 80 pixels, well clear of the old edges, so the grey found there
    // comes from the outline left behind and not from the frame.
    f.input.ShHookMouseMove(*frame, ui::ssLeft, 130, 95);
    ASSERT_EQ(f.input.drag().GhostCount(), 1);
    EXPECT_GE(greyOnTheOldEdges(), 10);
    EXPECT_LE(greyOnTheOldEdges(), 24); // dotted: gaps between the dots
    f.input.ShHookMouseUp(*frame, MouseButton::Left, 0, 130, 95);
    EXPECT_EQ(greyOnTheOldEdges(), 0);
}

// During a drag only the frames move. Cancelling therefore has nothing to restore in the objects;
// it has to bring both frames back over them, not just the one under the mouse, and drop the
// outlines.
TEST(CardInput, ACancelledDragPutsTheFramesBackOverTheirUnmovedObjects) {
    InputFixture f;
    LayoutObject& a = f.AddShape(40, 40, 60, 30);
    LayoutObject& b = f.AddShape(200, 40, 20, 20);
    f.Click(a);
    f.Click(b, ui::ssShift);
    TExShapeAtt* frame = f.sel.FrameOfObject(&a);
    ASSERT_NE(frame, nullptr);
    f.input.ShHookMouseMove(*frame, 0, 30, 15);
    f.input.ShHookMouseDown(*frame, MouseButton::Left, ui::ssLeft, 30, 15);
    f.input.ShHookMouseMove(*frame, ui::ssLeft, 130, 95);
    ASSERT_TRUE(f.input.drag().FrameDragging());
    ASSERT_NE(frame->Left(), 40);
    f.input.drag().CancelDrag();
    EXPECT_FALSE(f.input.drag().FrameDragging());
    EXPECT_EQ(f.input.drag().GhostCount(), 0);
    EXPECT_EQ(CardFixture::Bounds(a), "40,40,60,30");
    EXPECT_EQ(CardFixture::Bounds(b), "200,40,20,20");
    for (LayoutObject* o : {&a, &b})
        EXPECT_EQ(f.sel.FrameOfObject(o)->BoundsRect(), o->Control().BoundsRect());
    EXPECT_DOUBLE_EQ(a.Geometry().left, 10.0);
}

// 0.6 mm would be 2.4 pixels, but the step is cut to 2, and 12 is a multiple of that. If snapping
// a snapped position could change it, the left would creep a little with each of these five drags.
TEST(CardInput, AFineGridDoesNotMakeFramesRunAway) {
    InputFixture f;
    f.input.drag().settings.gridStepX = 0.6;
    LayoutObject& a = f.AddShape(12, 0, 40, 40);
    f.Click(a);
    for (int i = 0; i < 5; ++i)
        f.DragFrame(a, 30, 20, 30, 20); // a drag that does not move
    EXPECT_EQ(a.Control().Left(), 12);
}

// Handles are numbered row by row: 1 to 3 along the top, 4 and 5 at the sides, 6 to 8 along the
// bottom. The opposite edge stays put: handle 1 moved by -8, -8 turns 40,40,40,40 into
// 32,32,48,48. Pulled 100 pixels too far, it stops one pixel short of the right edge at 40 + 40 =
// 80, so the left is 79 and the width 1.
TEST(CardInput, ResizeByEachHandle) {
    struct Case {
        int handle;
        int x, y; // inside the 40 x 40 frame at 40,40
        int dx, dy;
        const char* bounds;
    };
    const Case cases[] = {
        {1, 1, 1, -8, -8, "32,32,48,48"},
        {2, 20, 1, 0, -8, "40,32,40,48"},
        {3, 38, 1, 8, -8, "40,32,48,48"},
        {4, 1, 20, -8, 0, "32,40,48,40"},
        {5, 38, 20, 8, 0, "40,40,48,40"},
        {6, 1, 38, -8, 8, "32,40,48,48"},
        {7, 20, 38, 0, 8, "40,40,40,48"},
        {8, 38, 38, 8, 8, "40,40,48,48"},
        // Past the opposite edge: one pixel is left, never a negative size.
        {8, 38, 38, -100, -100, "40,40,1,1"},
        {1, 1, 1, 100, 100, "79,79,1,1"},
    };
    for (const Case& c : cases) {
        InputFixture f;
        LayoutObject& a = f.AddShape(40, 40, 40, 40);
        f.Click(a);
        TExShapeAtt* frame = f.sel.FrameOfObject(&a);
        f.input.ShHookMouseMove(*frame, 0, c.x, c.y);
        // The handle is known from the hover alone, before any button is pressed.
        EXPECT_EQ(f.input.drag().GrabHandle(), c.handle);
        f.input.ShHookMouseDown(*frame, MouseButton::Left, ui::ssLeft, c.x, c.y);
        // The frame under the mouse moves with the left and top handles.
        const int fx = c.x + c.dx - (frame->Left() - 40);
        const int fy = c.y + c.dy - (frame->Top() - 40);
        f.input.ShHookMouseMove(*frame, ui::ssLeft, fx, fy);
        f.input.ShHookMouseUp(*frame, MouseButton::Left, 0, fx, fy);
        EXPECT_EQ(CardFixture::Bounds(a), c.bounds) << c.handle;
        EXPECT_GT(a.Geometry().width, 0);
    }
}

// At 1,1 a single frame offers handle 1, as the table above shows. With two selected the answer is
// 0, so a drag from there moves the frames instead of resizing one.
TEST(CardInput, TwoFramesHaveNoHandles) {
    InputFixture f;
    LayoutObject& a = f.AddShape(40, 40, 40, 40);
    LayoutObject& b = f.AddShape(140, 40, 40, 40);
    f.sel.SelectObject(&a);
    f.sel.SelectObject(&b);
    f.input.ShHookMouseMove(*f.sel.FrameOfObject(&a), 0, 1, 1);
    EXPECT_EQ(f.input.drag().GrabHandle(), 0);
}

// The target lies far beyond the right and top edges. At least KeepOnCard pixels must stay on the
// 800 pixel wide card, so that the object can still be grabbed.
TEST(CardInput, ADragOutsideTheCardKeepsTheObjectOnIt) {
    InputFixture f;
    LayoutObject& a = f.AddShape(40, 40, 40, 40);
    f.Click(a);
    f.DragFrame(a, 50, 50, 5000, -3000);
    EXPECT_LE(a.Control().Left(), 800 - FrameDrag::KeepOnCard);
    EXPECT_GE(a.Control().Top() + a.Control().Height(), FrameDrag::KeepOnCard);
}

TEST(CardInput, ShiftOnAFrameDeselectsAndMovesTheCurrentObject) {
    InputFixture f;
    LayoutObject& a = f.AddShape(10, 10, 20, 20);
    LayoutObject& b = f.AddShape(100, 10, 20, 20);
    f.Click(a);
    f.Click(b, ui::ssShift);
    const int notices = f.notices;
    f.input.ShHookMouseDown(*f.sel.FrameOfObject(&a), MouseButton::Left, ui::ssLeft | ui::ssShift,
                            3, 3);
    EXPECT_EQ(f.sel.SelectedObjects(), (std::vector<LayoutObject*>{&b}));
    EXPECT_EQ(f.sel.CurrentObject(), &b);
    EXPECT_GT(f.notices, notices);
    EXPECT_EQ(f.host.undoDepth, 0);
    // The first attempt is refused and uses up the mark left by the Shift press; the second one
    // selects as usual.
    EXPECT_FALSE(f.sel.SelectObject(&a)); // skipped once
    EXPECT_TRUE(f.sel.SelectObject(&a));
}

// After the first press c is still selected but no longer current: the current object passes to
// the first one left in the selection, which is b. The second press removes c and leaves b as it
// was.
TEST(CardInput, AShiftClickOnAFrameDeselectsItsObjectAndTheFirstLeftBecomesCurrent) {
    InputFixture f;
    LayoutObject& a = f.AddShape(10, 10, 40, 20);
    LayoutObject& b = f.AddShape(80, 10, 40, 20);
    LayoutObject& c = f.AddShape(10, 60, 40, 20);
    for (LayoutObject* o : {&a, &b, &c})
        f.sel.SelectObject(o);
    f.sel.SetCurrentObject(&c);
    for (LayoutObject* clicked : {&a, &c}) {
        TExShapeAtt* frame = f.sel.FrameOfObject(clicked);
        ASSERT_NE(frame, nullptr);
        f.input.ShHookMouseDown(*frame, MouseButton::Left, ui::ssLeft | ui::ssShift, 20, 10);
        EXPECT_FALSE(f.sel.IsSelected(clicked));
        EXPECT_EQ(f.sel.CurrentObject(), &b);
    }
    EXPECT_EQ(f.sel.SelectedObjects(), std::vector<LayoutObject*>{&b});
}

// A plain arrow moves by 4 pixels, with Shift by 1; adding Ctrl changes the size by the same
// amounts instead, so Ctrl and Up turn the height 20 into 16. Moves are recorded as undo kind 1
// and size changes as kind 2.
TEST(CardInput, ArrowKeysMoveAndResize) {
    struct Case {
        int key;
        ui::ShiftState s;
        const char* bounds;
        const char* undo;
    };
    const Case cases[] = {
        {Qt::Key_Right, 0, "44,40,40,20", "BeginUndo 1"},
        {Qt::Key_Left, ui::ssShift, "39,40,40,20", "BeginUndo 1"},
        {Qt::Key_Up, 0, "40,36,40,20", "BeginUndo 1"},
        {Qt::Key_Down, ui::ssShift, "40,41,40,20", "BeginUndo 1"},
        {Qt::Key_Right, ui::ssCtrl | ui::ssShift, "40,40,41,20", "BeginUndo 2"},
        {Qt::Key_Right, ui::ssCtrl, "40,40,44,20", "BeginUndo 2"},
        {Qt::Key_Up, ui::ssCtrl, "40,40,40,16", "BeginUndo 2"},
    };
    for (const Case& c : cases) {
        InputFixture f;
        LayoutObject& a = f.AddShape(40, 40, 40, 20);
        LayoutObject& b = f.AddShape(140, 40, 40, 20);
        f.Click(a);
        f.Click(b, ui::ssShift);
        // Drops what the two clicks reported, so that the first entry is the one made by the key.
        f.host.calls.clear();
        EXPECT_TRUE(f.input.eTrapKeyDown(c.key, c.s, false, false));
        EXPECT_EQ(CardFixture::Bounds(a), c.bounds);
        EXPECT_EQ(f.sel.FrameOfObject(&a)->BoundsRect(), a.Control().BoundsRect());
        // Both objects have moved by the same number of pixels from their lefts of 140 and 40; a
        // pure size change gives zero on both sides.
        EXPECT_DOUBLE_EQ(b.Geometry().left * 4 - 140, a.Geometry().left * 4 - 40);
        EXPECT_EQ(f.host.calls.front(), c.undo);
        EXPECT_EQ(f.host.undoDepth, 0);
    }
}

// The third argument says that a property box has the focus; the arrows then belong to the text
// being edited. A false result means the key was not handled.
TEST(CardInput, ArrowKeysDoNothingInAPropertyBoxOrWithoutACurrentObject) {
    InputFixture f;
    LayoutObject& a = f.AddShape(40, 40, 40, 20);
    EXPECT_FALSE(f.input.eTrapKeyDown(Qt::Key_Right, 0, false, false));
    f.Click(a);
    EXPECT_FALSE(f.input.eTrapKeyDown(Qt::Key_Right, 0, true, false));
    EXPECT_EQ(a.Control().Left(), 40);
}

// The fourth argument says that a main menu exists, which then handles these keys through its own
// shortcuts. The list at the end also shows that neither refused key reached the host.
TEST(CardInput, DelCopyAndPasteWithoutAMainMenu) {
    InputFixture f;
    LayoutObject& a = f.AddShape(40, 40, 40, 20);
    EXPECT_FALSE(f.input.eTrapKeyDown(Qt::Key_Delete, 0, false, false)); // no current object
    f.Click(a);
    EXPECT_TRUE(f.input.eTrapKeyDown(Qt::Key_Delete, 0, false, false));
    EXPECT_TRUE(f.input.eTrapKeyDown(Qt::Key_C, ui::ssCtrl, false, false));
    EXPECT_TRUE(f.input.eTrapKeyDown(Qt::Key_V, ui::ssCtrl, false, false));
    EXPECT_FALSE(f.input.eTrapKeyDown(Qt::Key_C, ui::ssCtrl, false, true)); // the menu's own
    EXPECT_EQ(f.host.calls, (std::vector<std::string>{"Delete", "Copy", "Paste"}));
}

// The card scrolls against the mouse: from 100,100 to 90,80 the pointer goes 10 left and 20 up, so
// the view scrolls by 10 and 20.
TEST(CardInput, PanningScrollsSoTheGrabbedPointStays) {
    InputFixture f;
    f.input.pCardMouseDown(MouseButton::Right, ui::ssRight, 100, 100);
    EXPECT_TRUE(f.input.FPanning);
    f.input.pCardMouseMove(ui::ssRight, 90, 80);
    EXPECT_EQ(f.host.scrolled, (std::pair<int, int>{10, 20}));
    f.input.pCardMouseUp(MouseButton::Right, 0, 90, 80);
    EXPECT_FALSE(f.input.FPanning);
}

// The menu opens only when the release is within a pixel of the press and the mouse has not gone
// further in between. "dragged and back" ends at the starting point and still counts as a drag,
// and "released away" is caught by the release position alone, without a move.
TEST(CardInput, ARightClickOnTheCardOpensTheBackgroundMenuAndARightDragDoesNot) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> moves;
        std::pair<int, int> up;
        bool menu;
    };
    const Case cases[] = {
        {"still", {}, {100, 100}, true},
        {"a pixel of slack", {{101, 99}}, {101, 99}, true},
        {"dragged", {{90, 80}}, {90, 80}, false},
        {"dragged and back", {{90, 80}, {100, 100}}, {100, 100}, false},
        {"released away", {}, {130, 100}, false},
    };
    for (const Case& c : cases) {
        InputFixture f;
        f.input.pCardMouseDown(MouseButton::Right, ui::ssRight, 100, 100);
        for (const auto& [x, y] : c.moves)
            f.input.pCardMouseMove(ui::ssRight, x, y);
        f.input.pCardMouseUp(MouseButton::Right, 0, c.up.first, c.up.second);
        EXPECT_FALSE(f.input.FPanning) << c.name;
        // The menu is asked for at the place of the release, not of the press.
        const std::string popup =
            "PopupBackgroundMenu " + std::to_string(c.up.first) + "," + std::to_string(c.up.second);
        EXPECT_EQ(f.host.Called(popup), c.menu) << c.name;
    }
    // A left click on the card opens no menu.
    InputFixture f;
    f.input.pCardMouseDown(MouseButton::Left, ui::ssLeft, 100, 100);
    f.input.pCardMouseUp(MouseButton::Left, 0, 100, 100);
    EXPECT_FALSE(f.host.Called("PopupBackgroundMenu 100,100"));
}

// The flag left by a double click swallows the following press, which would otherwise begin a
// band. It lasts until the next mouse move.
TEST(CardInput, AfterADoubleClickTheNextPressStartsNoRubberBand) {
    InputFixture f;
    f.input.pCardDblClick();
    f.input.pCardMouseDown(MouseButton::Left, ui::ssLeft, 10, 10);
    EXPECT_FALSE(f.input.MarkShown());
    f.input.pCardMouseMove(0, 12, 12); // clears the flag only
    f.input.pCardMouseDown(MouseButton::Left, ui::ssLeft, 10, 10);
    EXPECT_TRUE(f.input.MarkShown());
}

// The clicked text comes first and the rest of its group after it, whichever was added first. With
// Shift the group is not followed, so b stays out of the selection although it shares grp3 with a.
TEST(CardInput, AClickOnAGroupedTextSelectsItsGroupShiftOnlyTheText) {
    InputFixture f;
    LayoutObject& a = f.AddText(10, 10, 40, 20, "grp3\t");
    LayoutObject& b = f.AddText(60, 10, 40, 20, "grp3\t");
    LayoutObject& c = f.AddText(110, 10, 40, 20);
    f.Click(b);
    EXPECT_EQ(f.sel.SelectedObjects(), (std::vector<LayoutObject*>{&b, &a}));
    f.sel.ClearSelection();
    f.Click(c);
    f.Click(a, ui::ssShift);
    EXPECT_EQ(f.sel.SelectedObjects(), (std::vector<LayoutObject*>{&c, &a}));
}

TEST(CardInput, ASecondClickOnATextSoonOpensTheEditor) {
    InputFixture f;
    LayoutObject& a = f.AddText(10, 10, 40, 20);
    f.Click(a);
    // Puts the fake clock 100 forward, so the second click counts as soon after the first without
    // the test having to wait.
    f.host.now += 100;
    TExShapeAtt* frame = f.sel.FrameOfObject(&a);
    // The second press goes to the frame, because after the first click the frame lies over the
    // text.
    f.input.ShHookMouseDown(*frame, MouseButton::Left, ui::ssLeft, 10, 10);
    f.input.ShHookMouseUp(*frame, MouseButton::Left, 0, 10, 10);
    EXPECT_TRUE(f.host.Called("OpenTextEditor"));
}

// The placeholder is twice as wide as high. Setting the width to 20 mm gives 80 pixels, and the
// height follows to 40 pixels, or 10.00 mm.
TEST(CardInput, PositionBoxesKeepAPictureItsRatio) {
    InputFixture f;
    f.doc.Placeholders().ImP34 = gfx::Bitmap(200, 100);
    f.input.ToolButton1Click(static_cast<int>(ObjectKind::DynamicImage));
    LayoutObject& o = *f.input.CurrentObject();
    f.input.pCardMouseMove(0, 200, 200);
    f.input.ObjectMouseDown(o, MouseButton::Left, ui::ssLeft, 1, 1);
    f.doc.SetControlBounds(o, 0, 0, 100, 50);
    EXPECT_EQ(f.input.eLeftExit(3, "20"), "20.00");
    EXPECT_EQ(CardFixture::Bounds(o), "0,0,80,40");
    EXPECT_EQ(o.StoredValue("hei"), "10.00");
    // Text after the number is refused as a whole, and the object keeps its left of 0 instead of
    // taking the 12.5.
    EXPECT_THROW(f.input.eLeftExit(1, "12.5abc"), MeasureError);
    EXPECT_EQ(o.Control().Left(), 0);
    // A comma works as the decimal sign and comes back as a point; 2.5 mm are 10 pixels.
    EXPECT_EQ(f.input.eLeftExit(1, "2,5"), "2.50");
    EXPECT_EQ(o.Control().Left(), 10);
    // Also holds after the refused input: the exception must not leave an undo step open.
    EXPECT_EQ(f.host.undoDepth, 0);
}

// Tags 1 to 4 stand for left, top, width and height. Tag 4 sets the 20 pixels the height already
// has, so the bounds stay the same, yet the undo step is still recorded.
TEST(CardInput, PositionBoxesMoveByLeftAndTopAndResizeByWidthAndHeight) {
    struct Case {
        int tag;
        const char* undo;   // the change the box records
        const char* bounds; // 5 mm are 20 pixels
    } cases[] = {{1, "BeginUndo 1", "20,10,40,20"},
                 {2, "BeginUndo 1", "10,20,40,20"},
                 {3, "BeginUndo 2", "10,10,20,20"},
                 {4, "BeginUndo 2", "10,10,40,20"}};
    for (const Case& c : cases) {
        InputFixture f;
        LayoutObject& a = f.AddShape(10, 10, 40, 20);
        f.Click(a);
        f.host.calls.clear();
        EXPECT_EQ(f.input.eLeftExit(c.tag, "5"), "5.00") << c.tag;
        EXPECT_EQ(CardFixture::Bounds(a), c.bounds) << c.tag;
        ASSERT_FALSE(f.host.calls.empty()) << c.tag;
        EXPECT_EQ(f.host.calls.front(), c.undo) << c.tag;
    }
    // Another box's tag changes nothing.
    for (int tag : {0, 5}) {
        InputFixture f;
        LayoutObject& a = f.AddShape(10, 10, 40, 20);
        f.Click(a);
        f.host.calls.clear();
        // Tags just outside 1 to 4 hand the text back, touch no object and open no undo step.
        EXPECT_EQ(f.input.eLeftExit(tag, "5.00"), "5.00") << tag;
        EXPECT_EQ(CardFixture::Bounds(a), "10,10,40,20") << tag;
        EXPECT_TRUE(f.host.calls.empty()) << tag;
    }
}

} // namespace
} // namespace lm::editor::test
