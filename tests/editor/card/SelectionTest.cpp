/*
 * Checks the selection of objects on a card: its order, its change notices, the frames it lays
 * over the objects and what those frames paint. Selecting an object puts a frame on the card as a
 * further control, so the card's control count shows frames coming and going. Removals, zoom
 * changes and restacking happen in the document, and the selection and its frames have to follow
 * them without a call from the test. The painting tests render the card to an image and look at
 * single pixels or compare whole pictures.
 */
#include "editor/card/Selection.h"
#include "editor/document/ObjectFactory.h"
#include "platform/gfx/CanvasRaster.h"
#include "tests/editor/card/CardFixture.h"

#include <QImage>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace lm::editor::test {
namespace {

TEST(Selection, KeepsTheOrderOfSelectingAndMarksTheFirstFrame) {
    CardFixture f;
    LayoutObject& a = f.AddShape(10, 10, 40, 20);
    LayoutObject& b = f.AddShape(80, 10, 40, 20);
    LayoutObject& c = f.AddShape(10, 60, 40, 20);
    // Selected in another order than created, so that the order of selecting cannot be mistaken
    // for the stacking order.
    EXPECT_TRUE(f.sel.SelectObject(&c));
    EXPECT_TRUE(f.sel.SelectObject(&a));
    EXPECT_FALSE(f.sel.SelectObject(&a)); // already selected
    EXPECT_FALSE(f.sel.SelectObject(nullptr));
    EXPECT_TRUE(f.sel.SelectObject(&b));
    ASSERT_EQ(f.sel.Count(), 3);
    EXPECT_EQ(f.sel.SelectedObjects(), (std::vector<LayoutObject*>{&c, &a, &b}));
    EXPECT_EQ(f.sel.IndexOfSelected(&b), 2);
    EXPECT_EQ(f.sel.IndexOfSelected(nullptr), -1);
    EXPECT_TRUE(f.sel.SelectionFrame(0)->FirstOne());
    EXPECT_FALSE(f.sel.SelectionFrame(1)->FirstOne());
    // Indexes out of range on either side give null, not an error.
    EXPECT_EQ(f.sel.SelectionFrame(3), nullptr);
    EXPECT_EQ(f.sel.SelectionFrame(-1), nullptr);
    EXPECT_EQ(f.sel.SelectedObject(-1), nullptr);
    // The first object selected became the current one, and selecting more did not change that.
    EXPECT_EQ(f.sel.CurrentObject(), &c);
    // One notice for each of the three successful calls; the two refused ones sent none.
    EXPECT_EQ(f.notices, 3);
    // The frame lies over its object, on top of the objects, and carries its id.
    TExShapeAtt* frame = f.sel.FrameOfObject(&a);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->BoundsRect(), a.Control().BoundsRect());
    EXPECT_EQ(static_cast<LayoutObject::Id>(frame->Tag()), a.ObjectId());
    // c was added last and is the topmost object, so a frame above it lies above all three.
    EXPECT_GT(f.card.IndexOf(frame), f.card.IndexOf(&c.Control()));
    EXPECT_TRUE(f.sel.IsFrame(frame));
    EXPECT_FALSE(f.sel.IsFrame(&a.Control()));
    // The number follows the document, not the selection: b was selected third, at index 2, yet
    // its number is 1.
    EXPECT_EQ(f.sel.ObjectNumber(b), 1);
}

TEST(Selection, DeselectingTheFirstMakesTheNextFirstWithoutANotice) {
    CardFixture f;
    LayoutObject& a = f.AddShape(10, 10, 40, 20);
    LayoutObject& b = f.AddShape(80, 10, 40, 20);
    f.sel.SelectObject(&a);
    f.sel.SelectObject(&b);
    const int before = f.notices;
    const int controls = f.card.Count();
    f.sel.DeselectObject(&a);
    EXPECT_EQ(f.notices, before);
    // Exactly one control goes, the frame of a; the object's own control stays on the card.
    EXPECT_EQ(f.card.Count(), controls - 1);
    ASSERT_EQ(f.sel.Count(), 1);
    // The mark has to pass on to the frame that is now at index 0, because the first frame is
    // painted differently from the rest.
    EXPECT_TRUE(f.sel.SelectionFrame(0)->FirstOne());
    EXPECT_FALSE(f.sel.IsSelected(&a));
}

TEST(Selection, ClearFreesEveryFrameAndNotifiesOnce) {
    CardFixture f;
    for (int i = 0; i < 5; ++i)
        f.AddShape(10 * i, 0, 8, 8);
    f.sel.SelectAll();
    EXPECT_EQ(f.notices, 1); // one notice for the whole batch
    EXPECT_EQ(f.sel.Count(), 5);
    // Five shapes and their five frames.
    EXPECT_EQ(f.card.Count(), 10);
    f.sel.ClearSelection();
    EXPECT_EQ(f.notices, 2);
    EXPECT_TRUE(f.sel.Empty());
    EXPECT_EQ(f.card.Count(), 5);
    // Clearing keeps the current object (the window decides when there is none).
    EXPECT_EQ(f.sel.CurrentObject(), &f.Object(0));
}

TEST(Selection, SelectAllLeavesDeactivatedObjectsOut) {
    CardFixture f;
    f.AddShape(0, 0, 8, 8);
    // Disabling the control is what takes an object out of SelectAll; it stays in the document.
    f.AddShape(10, 0, 8, 8).Control().SetEnabled(false);
    f.sel.SelectAll();
    EXPECT_EQ(f.sel.Count(), 1);
}

TEST(Selection, NothingToSelectSendsNoNotice) {
    CardFixture f;
    f.AddShape(10, 0, 8, 8).Control().SetEnabled(false);
    f.sel.SelectAll();
    EXPECT_EQ(f.sel.Count(), 0);
    EXPECT_EQ(f.notices, 0);
    { Selection::Batch batch(f.sel); }
    EXPECT_EQ(f.notices, 0);
}

TEST(Selection, BeforeItKnowsItsCardItSelectsNothing) {
    LayoutDocument doc;
    LayoutObject* shape = CreateLayoutObject(
        doc, "typshp\tlft1.00\ttop1.00\twid2.00\thei2.00\tbcl-1\tpcl0\tpsz0.25\tknd0\t");
    ASSERT_NE(shape, nullptr);
    // Made without InitSelection, so it has neither a document nor a card. Each call below has to
    // cope with that and give an empty answer.
    Selection sel;
    int notices = 0;
    sel.AddChangeListener([&] { ++notices; });
    EXPECT_FALSE(sel.SelectObject(shape));
    sel.SelectAll();
    EXPECT_TRUE(sel.Empty());
    EXPECT_EQ(sel.ObjectNumber(*shape), 0);
    EXPECT_EQ(notices, 0);
}

TEST(Selection, TheShiftMarkSkipsOneSelectOnly) {
    CardFixture f;
    LayoutObject& a = f.AddShape(10, 10, 40, 20);
    f.sel.SetSkipSelectObject(&a);
    // The refused call uses the mark up, so the next call for the same object works again.
    EXPECT_FALSE(f.sel.SelectObject(&a));
    EXPECT_EQ(f.sel.SkipSelectObject(), nullptr);
    EXPECT_TRUE(f.sel.SelectObject(&a));
}

// The mark points to an object, so it must be dropped when that object is deleted, or it would
// dangle. Deleting another object must leave it alone.
TEST(Selection, TheShiftMarkGoesOnlyWithItsOwnObject) {
    struct Case {
        bool deleteMarked;
        bool markKept;
    };
    const Case cases[] = {{false, true}, {true, false}};
    for (const Case& c : cases) {
        CardFixture f;
        LayoutObject& a = f.AddShape(10, 10, 40, 20);
        LayoutObject& b = f.AddShape(80, 10, 40, 20);
        f.sel.SetSkipSelectObject(&a);
        f.doc.Delete(c.deleteMarked ? &a : &b);
        if (c.markKept) {
            EXPECT_EQ(f.sel.SkipSelectObject(), &a);
            // The mark that survived still does its work: this one call is refused and nothing
            // gets selected.
            EXPECT_FALSE(f.sel.SelectObject(&a));
            EXPECT_EQ(f.sel.Count(), 0);
        } else {
            EXPECT_EQ(f.sel.SkipSelectObject(), nullptr);
        }
    }
}

TEST(Selection, AnObjectLeavingTheDocumentTakesItsFrame) {
    CardFixture f;
    LayoutObject& a = f.AddShape(10, 10, 40, 20);
    LayoutObject& b = f.AddShape(80, 10, 40, 20);
    f.sel.SelectObject(&a);
    f.sel.SelectObject(&b);
    f.doc.Delete(&a);
    ASSERT_EQ(f.sel.Count(), 1);
    EXPECT_EQ(f.sel.SelectedObject(0), &b);
    // a was current as the first one selected. On deletion the current object moves on to b,
    // whereas clearing the selection leaves it as it is.
    EXPECT_EQ(f.sel.CurrentObject(), &b);
    // Of two shapes and two frames, one of each has gone.
    EXPECT_EQ(f.card.Count(), 2);
}

TEST(Selection, FramesFollowAndLeadTheirObjects) {
    CardFixture f;
    LayoutObject& a = f.AddShape(10, 10, 40, 20);
    LayoutObject& b = f.AddShape(80, 10, 40, 20);
    f.sel.SelectObject(&a);
    f.sel.SelectObject(&b);
    // The frame is given a new place and also a new size, 44 x 24 over a 40 x 20 object, to tell
    // the two apply calls apart.
    f.sel.FrameOfObject(&a)->SetBounds(20, 30, 44, 24);
    f.sel.FrameOfObject(&b)->SetBounds(100, 30, 10, 10);
    f.sel.ApplyFramePositions(); // two frames: places only
    EXPECT_EQ(CardFixture::Bounds(a), "20,30,40,20");
    EXPECT_EQ(CardFixture::Bounds(b), "100,30,40,20");
    EXPECT_EQ(a.Geometry().left, 5.0); // the millimetres follow
    EXPECT_EQ(a.StoredValue("top"), "7.50");
    // This call takes the sizes over too: 44 pixels are 44 / 4 = 11 mm.
    f.sel.ApplyFramesToObjects();
    EXPECT_EQ(CardFixture::Bounds(a), "20,30,44,24");
    EXPECT_EQ(a.Geometry().width, 11.0);
    // Moves the control behind the selection's back; only the sync that follows brings the frame
    // to it.
    a.Control().SetBounds(1, 2, 3, 4);
    f.sel.SyncFramesToObjects();
    EXPECT_EQ(f.sel.FrameOfObject(&a)->BoundsRect(), gfx::Rect::FromSize(1, 2, 3, 4));
}

TEST(Selection, EveryFrameTakesItsObjectsBoundsAtEveryZoom) {
    const std::string kShapeLook = "bcl-1\tpcl0\tpsz0.25\tknd0\t";
    // The window's zoom notice is set before the selection is made, and still heard.
    ui::GraphicContainer card; // outlives the document on it
    LayoutDocument doc;
    bool heard = false;
    // InitSelection needs the document's notices for itself and must pass them on to a handler
    // that was already set, not replace it.
    doc.Hooks().zoomChanged = [&] { heard = true; };
    doc.SetZoom(100);
    doc.AttachCard(&card);
    Selection sel;
    sel.InitSelection(doc, card);
    LayoutObject* a =
        CreateLayoutObject(doc, "typshp\tlft10.00\ttop10.00\twid10.00\thei5.00\t" + kShapeLook);
    // Quarter millimetres make odd pixel sizes, 41 x 21 at 100 percent, so a frame scaled from its
    // own old bounds could drift away from its object.
    LayoutObject* b =
        CreateLayoutObject(doc, "typshp\tlft20.00\ttop2.50\twid10.25\thei5.25\t" + kShapeLook);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    sel.SelectObject(a);
    sel.SelectObject(b);
    // Goes up and down, and ends at 200 percent, where a millimetre is 8 pixels: 10 mm becomes 80
    // in the check after the loop.
    for (const int percent : {200, 400, 100, 200}) {
        SCOPED_TRACE(percent);
        heard = false;
        doc.SetZoom(percent);
        EXPECT_TRUE(heard);
        for (const LayoutObject* o : {a, b})
            EXPECT_EQ(sel.FrameOfObject(o)->BoundsRect(), o->Control().BoundsRect());
    }
    EXPECT_EQ(CardFixture::Bounds(*a), "80,80,80,40");
}

// Unlike the fixture's AddShape, left and top are whole millimetres here. It works on any document
// given, and throws if no object results.
LayoutObject& AddShapeTo(LayoutDocument& doc, int left, int top) {
    LayoutObject* o = CreateLayoutObject(doc, "typshp\tlft" + std::to_string(left) + ".00\ttop" +
                                                  std::to_string(top) +
                                                  ".00\twid10.00\thei5.00\tbcl-1\tpcl0\tpsz0."
                                                  "25\tknd0\t");
    if (o == nullptr)
        throw std::logic_error("no shape");
    return *o;
}

TEST(Selection, GivenAnotherDocumentOrCardItStartsAfreshThereAndLetsTheOldOnesGo) {
    enum class Given { SameBoth, OtherDocument, OtherCard };
    for (const Given given : {Given::SameBoth, Given::OtherDocument, Given::OtherCard}) {
        SCOPED_TRACE(static_cast<int>(given));
        // The cards are declared before the documents, so they are destroyed after them.
        ui::GraphicContainer card1, card2;
        LayoutDocument doc1, doc2;
        doc1.SetZoom(100);
        doc2.SetZoom(100);
        doc1.AttachCard(&card1);
        // For the other-document case both documents share card1, so that the document is the only
        // thing that changes.
        doc2.AttachCard(given == Given::OtherDocument ? &card1 : &card2);
        // A removal notice set before the selection: heard once per removal, also afterwards.
        int removals = 0;
        doc1.Hooks().objectRemoving = [&](LayoutObject&) { ++removals; };
        Selection sel;
        sel.InitSelection(doc1, card1);
        LayoutObject& a = AddShapeTo(doc1, 10, 10);
        LayoutObject& b = AddShapeTo(doc1, 30, 10);
        sel.SelectObject(&a);
        sel.SelectObject(&b);
        // Two shapes and their two frames, if nothing else is on the card.
        const int controls = card1.Count();

        LayoutDocument& doc = given == Given::OtherDocument ? doc2 : doc1;
        ui::GraphicContainer& card = given == Given::OtherCard ? card2 : card1;
        int presses = 0;
        FrameHandlers hook;
        hook.mouseDown = [&](TExShapeAtt&, ui::MouseButton, ui::ShiftState, int, int) {
            ++presses;
        };
        // The second call decides by what it is given: the same document and card keep the
        // selection, while a change of either one empties it and takes its frames away.
        sel.InitSelection(doc, card, hook);
        EXPECT_EQ(sel.Document(), &doc);
        EXPECT_EQ(sel.Card(), &card);
        if (given == Given::SameBoth) {
            // Only the handlers of new frames change.
            EXPECT_EQ(sel.SelectedObjects(), (std::vector<LayoutObject*>{&a, &b}));
            EXPECT_EQ(card1.Count(), controls);
        } else {
            EXPECT_TRUE(sel.Empty());
            EXPECT_EQ(card1.Count(), controls - 2); // the frames left the old card
        }
        doc1.Delete(&b);
        // Exactly 1 in all three cases. A second InitSelection on the same document must not chain
        // the notice twice, and leaving the document must not lose the earlier handler.
        EXPECT_EQ(removals, 1);
        EXPECT_FALSE(sel.IsSelected(&b));

        // New frames go on the card given, for objects of the document given.
        LayoutObject& c = AddShapeTo(doc, 5, 30);
        ASSERT_TRUE(sel.SelectObject(&c));
        TExShapeAtt* frame = sel.FrameOfObject(&c);
        ASSERT_NE(frame, nullptr);
        EXPECT_GE(card.IndexOf(frame), 0);
        // Reaches the handler passed to the second InitSelection, which shows that new frames get
        // it even when document and card stayed the same.
        frame->MouseDown(ui::MouseButton::Left, ui::ssLeft, 1, 1);
        EXPECT_EQ(presses, 1);
        doc.Delete(&c);
        // The selection hears removals from the document it was given last, so the new frame goes
        // with its object.
        EXPECT_FALSE(sel.IsSelected(&c));
        EXPECT_EQ(sel.FrameOfObject(&c), nullptr);
    }
}

TEST(Selection, RemembersTheSelectionForACopy) {
    CardFixture f;
    LayoutObject& a = f.AddShape(10, 10, 40, 20);
    LayoutObject& b = f.AddShape(80, 10, 40, 20);
    f.sel.SelectObject(&b);
    f.sel.SelectObject(&a);
    f.sel.RememberSelection();
    f.sel.ClearSelection();
    // Were the empty selection remembered, a copy started after clearing would have nothing to
    // work on.
    f.sel.RememberSelection(); // empty: keeps what was remembered
    // Ids in the order of selecting, b before a, not in the order of the document.
    EXPECT_EQ(f.sel.RememberedSelection(),
              (std::vector<LayoutObject::Id>{b.ObjectId(), a.ObjectId()}));
}

TEST(Selection, FramesPaintTheirHandles) {
    CardFixture f;
    f.card.resize(200, 100);
    // A width of 41 and a height of 21 give an exact middle pixel: 10 + 20 = 30 across and 20
    // down. The last pixels are x = 50 and y = 30.
    LayoutObject& a = f.AddShape(10, 10, 41, 21);
    LayoutObject& b = f.AddShape(100, 10, 41, 21);
    f.sel.SelectObject(&a);
    f.sel.SelectObject(&b);
    const QImage image = f.Painted();
    // Masks out the alpha byte, so that pixels compare with plain RGB values.
    auto at = [&](int x, int y) { return image.pixel(x, y) & 0xFFFFFF; };
    struct Case {
        int x, y;
        unsigned rgb;
    };
    // The points lie a little inside the edges, within the handles. The top-left corner is not
    // probed, as the frame's number is drawn there.
    const Case cases[] = {
        {14, 29, 0x000000},  // bottom-left handle of the first frame
        {48, 12, 0x000000},  // top-right handle
        {30, 12, 0x000000},  // top middle handle (first frame only)
        {12, 22, 0x000000},  // left middle handle
        {48, 20, 0x000000},  // right middle handle
        {30, 29, 0x000000},  // bottom middle handle
        {138, 29, 0x808080}, // bottom-right handle of the second frame: grey
        {121, 13, 0xFFFFFF}, // no middle handles on the second frame
        {30, 20, 0xFFFFFF},  // inside stays as it was
    };
    for (const Case& c : cases)
        EXPECT_EQ(at(c.x, c.y), c.rgb) << c.x << "," << c.y;
}

TEST(Selection, FrameOutlinesAreDottedBetweenTheHandles) {
    CardFixture f;
    f.card.resize(200, 100);
    // The text's last column is 20 + 81 - 1 = 100 and its last row 20 + 41 - 1 = 60, the lines
    // sampled below.
    LayoutObject& text = f.AddText(20, 20, 81, 41); // draws nothing along its edges
    f.sel.SelectObject(&text);
    const QImage image = f.Painted();
    // Along the bottom and right edges, clear of the handles: dots with gaps between them.
    int black = 0, white = 0;
    // Three runs of 8 pixels make 24 samples. The runs stay away from the corners and from the
    // middles of the edges, at x = 60 and y = 40.
    for (int i = 8; i < 16; ++i) {
        for (const QPoint p : {QPoint(20 + i, 60), QPoint(100, 20 + i), QPoint(20 + 40 + i, 60)}) {
            const unsigned rgb = image.pixel(p) & 0xFFFFFF;
            black += rgb == 0x000000;
            white += rgb == 0xFFFFFF;
        }
    }
    // A solid line would leave no white and a missing one no black. The loose limit of 6 does not
    // tie the test to where the dots begin, while the sum of 24 rules out any third colour.
    EXPECT_GE(black, 6);
    EXPECT_GE(white, 6);
    EXPECT_EQ(black + white, 24);
}

TEST(Selection, FrameNumbersAreWhiteOnTheHandleColour) {
    CardFixture f;
    f.card.resize(200, 100);
    // A red text before the frames: the numbers keep their own colour.
    f.AddText(100, 50, 60, 20, "col255\t");
    LayoutObject& a = f.AddShape(10, 10, 60, 30);
    LayoutObject& b = f.AddShape(100, 10, 60, 30);
    f.sel.SelectObject(&a);
    f.sel.SelectObject(&b);
    const QImage image = f.Painted();
    // Measuring text draws nothing, so one pixel is enough. The font must match that of the
    // frames, or the box measured would not be the one painted.
    QImage scratch(1, 1, QImage::Format_RGB32);
    gfx::RasterCanvas measure(scratch);
    measure.Font().SetName("Smallfonts");
    measure.Font().SetSize(6);
    for (const auto& [object, handle] : {std::pair{&a, 0x000000u}, std::pair{&b, 0x808080u}}) {
        const gfx::Size box =
            measure.TextExtent(" " + std::to_string(f.sel.ObjectNumber(*object)) + " ");
        int white = 0, other = 0;
        for (int y = 0; y < box.Height; ++y)
            for (int x = 0; x < box.Width; ++x) {
                const unsigned rgb =
                    image.pixel(object->Control().Left() + x, object->Control().Top() + y) &
                    0xFFFFFF;
                white += rgb == 0xFFFFFF;
                // Counts whatever is neither number nor background, such as the red of the text
                // painted earlier or a blended edge pixel.
                other += rgb != 0xFFFFFF && rgb != handle;
            }
        // Without this an empty box in the handle colour would pass.
        EXPECT_GT(white, 3) << handle;
        EXPECT_EQ(other, 0) << handle;
    }
}

// A frame keeps its number's drawn box and copies it; that is exact because the number, drawn
// opaque, leaves no pixel outside its box.
TEST(Selection, FrameNumbersDrawNothingOutsideTheirBox) {
    QImage image(120, 40, QImage::Format_RGB32);
    for (gfx::Color colour : {gfx::RgbColor(0, 0, 0), gfx::RgbColor(128, 128, 128)}) {
        // Takes every number up to 200, then steps of 97: 297, 394 and so on to 24935. That covers
        // one to five digits without drawing all 25000.
        for (int number = 0; number < 25000; number += number < 200 ? 1 : 97) {
            // The frames use no green, so any other colour outside the box has been drawn there.
            image.fill(0x00FF00);
            gfx::RasterCanvas canvas(image);
            canvas.Brush().SetStyle(gfx::BrushStyle::Solid);
            canvas.Brush().SetColor(colour);
            canvas.Font().SetName("Smallfonts");
            canvas.Font().SetSize(6);
            canvas.Font().SetColor(gfx::RgbColor(255, 255, 255));
            const AnsiString text = " " + std::to_string(number) + " ";
            // Starting at (5, 5) leaves a margin, so a pixel spilling out to the left or the top
            // would still land in the image and be counted.
            canvas.TextOut(5, 5, text);
            const gfx::Size box = canvas.TextExtent(text);
            long outside = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (x < 5 || y < 5 || x >= 5 + box.Width || y >= 5 + box.Height)
                        outside += (image.pixel(x, y) & 0xFFFFFF) != 0x00FF00;
            ASSERT_EQ(outside, 0) << number;
        }
    }
}

// The card painted with the frames it has, and with new frames over the same objects in the
// same order.
std::pair<QImage, QImage> PaintedWithKeptAndNewFrames(CardFixture& f) {
    // Painted before anything is cleared, so it shows the frames with the numbers they hold now.
    const QImage kept = f.Painted();
    // Has to be a copy: clearing empties the selection, and the loop needs the old order so that
    // the same frame is first again.
    const std::vector<LayoutObject*> selected = f.sel.SelectedObjects();
    f.sel.ClearSelection();
    for (LayoutObject* o : selected)
        f.sel.SelectObject(o);
    // The new frames stay selected and have been painted once, so a later call sees them as the
    // kept ones.
    return {kept, f.Painted()};
}

// Frames keep their objects' numbers between paints; restacking, adding and removing objects
// shows the new numbers.
TEST(Selection, FramesShowTheNumbersOfTheStackingOrder) {
    CardFixture f;
    for (int i = 0; i < 12; ++i)
        f.AddShape(20 + 37 * (i % 4), 15 + 30 * (i / 4), 30, 22);
    for (int i = 0; i < f.doc.Count(); i += 2)
        f.sel.SelectObject(&f.Object(i));
    // The steps build on each other, and Object(i) is looked up when a step runs, so it means the
    // order at that moment.
    struct Step {
        const char* name;
        std::function<void()> change;
    } steps[] = {
        {"as selected", [] {}},
        {"to the front", [&] { f.doc.BringToFront(&f.Object(0)); }},
        {"to the back", [&] { f.doc.SendToBack(&f.Object(9)); }},
        {"restacked", [&] { f.doc.Restack(&f.Object(2), 7); }},
        {"added below", [&] { f.doc.Add(f.doc.Remove(&f.Object(11)), 0); }},
        {"added on top", [&] { f.AddShape(5, 5, 30, 22); }},
        {"removed",
         [&] {
             for (int i = 0; i < f.doc.Count(); ++i)
                 if (!f.sel.IsSelected(&f.Object(i))) {
                     // Takes an object that is not selected: the set of frames stays the same and
                     // only the numbers can change. It stops after one, as a removal shifts the
                     // indexes.
                     f.doc.Remove(&f.Object(i));
                     return;
                 }
         }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // Without this painting the frames would hold no numbers yet, and a frame that failed to
        // renew its number after the change would go unnoticed.
        PaintedWithKeptAndNewFrames(f); // the frames keep their numbers
        step.change();
        const auto [kept, fresh] = PaintedWithKeptAndNewFrames(f);
        EXPECT_EQ(kept, fresh);
    }
}

} // namespace
} // namespace lm::editor::test
