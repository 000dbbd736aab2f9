/*
 * Checks the commands that turn the selected layout objects, set their angle or select by kind.
 * Apart from the angle arithmetic, the tests build a fresh fixture, put objects in its document,
 * select them and run a command on that selection, then compare bounds in pixels, the saved record
 * in millimetres, angles and frames. One millimetre is 4 pixels here, so a saved "10.00" matches
 * 40 on the card. QuarterTurn takes a positive angle as a turn to the left, while
 * SetSelectedAngles counts clockwise; many expected values rest on that difference.
 */
#include "editor/card/ObjectCommands.h"
#include "editor/document/ObjectFactory.h"
#include "engine/common/TabRecords.h"
#include "engine/controls/TExShape.h"
#include "engine/controls/TjuRotateLabel.h"
#include "platform/ui/GraphicImage.h"
#include "tests/editor/card/CardFixture.h"

#include <gtest/gtest.h>

namespace lm::editor::test {
namespace {

// Adds the commands under test to the card fixture, bound to the fixture's own selection. The base
// is built first, so sel exists when commands takes it. The hook captures this, so a copy would go
// on counting into the original's renders; the tests build each one in place.
struct Commands : CardFixture {
    ObjectCommands commands{sel};
    int renders = 0;
    Commands() {
        commands.renderImages = [this](LayoutObject*) { ++renders; };
    }
    // Takes a tab-separated record with places and sizes in millimetres, whereas AddText and
    // AddShape take pixels. A record that yields no object throws, which fails the test before a
    // null pointer is dereferenced.
    LayoutObject& Add(const std::string& record) {
        LayoutObject* o = CreateLayoutObject(doc, record);
        if (o == nullptr)
            throw std::logic_error("no object");
        return *o;
    }
    // lft/top/wid/hei of the saved record.
    std::string Saved(LayoutObject& o, const char* key) {
        // Reads the record the document writes for the object, not the control, so a turn that
        // moved the control alone would be noticed.
        return GetTabValue(key, doc.ObjectRecord(o));
    }
    std::string SavedBox(LayoutObject& o) {
        return Saved(o, "lft") + " " + Saved(o, "top") + " " + Saved(o, "wid") + " " +
               Saved(o, "hei");
    }
};

// Gives the same "left,top,width,height" form as CardFixture::Bounds, so the two strings can be
// compared directly.
std::string FrameBounds(const ui::GraphicControl& c) {
    return std::to_string(c.Left()) + "," + std::to_string(c.Top()) + "," +
           std::to_string(c.Width()) + "," + std::to_string(c.Height());
}

int Angle(const LayoutObject& o) {
    // The label counts in quarter turns, so 3 becomes 270. The object must have a TjuRotateLabel
    // as its control, as texts do.
    return static_cast<int>(o.ControlAs<TjuRotateLabel>()->Angle()) * 90;
}

TEST(ObjectCommands, NormalisesAngles) {
    // Whole turns are added or taken away until the angle lies from 0 to below 360: -90 + 360 =
    // 270, and 450 - 360 = 90.
    EXPECT_EQ(NormaliseAngle(-90), 270);
    EXPECT_EQ(NormaliseAngle(360), 0);
    EXPECT_EQ(NormaliseAngle(450), 90);
    EXPECT_EQ(NormaliseAngle(180), 180);
}

TEST(ObjectCommands, TwoTextsTurnedLeftStandInATallBoxWithTheSameCentre) {
    Commands f;
    LayoutObject& a = f.AddText(40, 200, 80, 40);
    LayoutObject& b = f.AddText(120, 200, 80, 40);
    f.sel.SelectObject(&a);
    f.sel.SelectObject(&b);
    // The turn goes about the centre of the joint box, not of each text. That box spans 40,200 -
    // 200,240; with its sides exchanged it spans 100,140 - 140,300, and each text takes half of
    // the height.
    f.commands.QuarterTurn(90);
    EXPECT_EQ(Angle(a), 90);
    EXPECT_EQ(Angle(b), 90);
    // The left text ends at the bottom, the right one above it, in a 40 x 160 box about (120, 220).
    EXPECT_EQ(CardFixture::Bounds(a), "100,220,40,80");
    EXPECT_EQ(CardFixture::Bounds(b), "100,140,40,80");
    EXPECT_EQ(f.SavedBox(a), "25.00 55.00 10.00 20.00");
    EXPECT_EQ(f.SavedBox(b), "25.00 35.00 10.00 20.00");
    EXPECT_EQ(f.Saved(a, "ang"), "90");
    // Frame 1 is that of b, the second one selected. It has to move with its text during the turn,
    // as nothing here syncs the frames.
    EXPECT_EQ(FrameBounds(*f.sel.SelectionFrame(1)), "100,140,40,80");
    // The hook runs once for the whole turn, not once for each text.
    EXPECT_EQ(f.renders, 1);
}

TEST(ObjectCommands, ASingleTextTurnsAboutItsCentreEitherWay) {
    for (const int turn : {90, -90}) {
        Commands f;
        LayoutObject& t = f.AddText(40, 200, 80, 40);
        f.sel.SelectObject(&t);
        f.commands.QuarterTurn(turn);
        // A text's angle counts to the left: a right turn from 0 gives -90, normalised to 270.
        EXPECT_EQ(Angle(t), turn > 0 ? 90 : 270) << turn;
        // An 80 x 40 box about (80, 220) becomes a 40 x 80 one about the same centre.
        EXPECT_EQ(CardFixture::Bounds(t), "60,180,40,80") << turn;
        EXPECT_EQ(f.SavedBox(t), "15.00 45.00 10.00 20.00") << turn;
        EXPECT_EQ(FrameBounds(*f.sel.SelectionFrame(0)), "60,180,40,80") << turn;
        // Turning back must reach the very same pixels. Half the difference of the sides is whole,
        // (80 - 40) / 2 = 20, so no rounding can creep in.
        f.commands.QuarterTurn(-turn);
        EXPECT_EQ(CardFixture::Bounds(t), "40,200,80,40") << turn;
    }
}

TEST(ObjectCommands, TwoTextsTurnedRightAndBackComeHome) {
    Commands f;
    LayoutObject& a = f.AddText(40, 200, 80, 40);
    LayoutObject& b = f.AddText(120, 200, 80, 40);
    f.sel.SelectObject(&a);
    f.sel.SelectObject(&b);
    f.commands.QuarterTurn(-90);
    EXPECT_EQ(Angle(a), 270);
    // A right turn puts the left text on top, the reverse of the left turn.
    EXPECT_EQ(CardFixture::Bounds(a), "100,140,40,80");
    EXPECT_EQ(CardFixture::Bounds(b), "100,220,40,80");
    f.commands.QuarterTurn(90);
    EXPECT_EQ(Angle(a), 0);
    EXPECT_EQ(CardFixture::Bounds(a), "40,200,80,40");
    EXPECT_EQ(CardFixture::Bounds(b), "120,200,80,40");
}

TEST(ObjectCommands, AHorizontalLineTurnsIntoAVerticalOneAboutItsCentre) {
    Commands f;
    // The record gives the box 40,40,80,8 with its centre at (80, 44). With the sides exchanged
    // the corner is at 80 - 4 = 76 and 44 - 40 = 4.
    LayoutObject& line = f.Add("typshp\tlft10.00\ttop10.00\twid20.00\thei2.00\tbcl-1\tpcl0\t"
                               "psz0.25\tknd2\t");
    // Whatever the names say, stSquare is the horizontal line and stCircle the vertical one. A
    // turn therefore has to change the shape value as well as the box.
    ASSERT_EQ(line.ControlAs<TExShape>()->Shape(), stSquare);
    f.sel.SelectObject(&line);
    f.commands.QuarterTurn(90);
    EXPECT_EQ(line.ControlAs<TExShape>()->Shape(), stCircle);
    EXPECT_EQ(CardFixture::Bounds(line), "76,4,8,80");
    EXPECT_EQ(f.SavedBox(line), "19.00 1.00 2.00 20.00");
    EXPECT_EQ(f.sel.Count(), 1);
    EXPECT_EQ(f.sel.CurrentObject(), &line);
    // "Rotering 90" leaves shapes as they are.
    f.commands.SetSelectedAngles(90);
    EXPECT_EQ(CardFixture::Bounds(line), "76,4,8,80");
    EXPECT_EQ(line.ControlAs<TExShape>()->Shape(), stCircle);
}

TEST(ObjectCommands, LinesAndDiagonalsExchangeOnATurnOtherShapesStay) {
    // Shape before and after a quarter turn. The exchanging pairs stand in both directions, since
    // a shape mapped one way only would not come back on the second turn.
    const std::pair<TShapeType, TShapeType> turns[] = {
        {stRoundRect, stRoundSquare}, {stRoundSquare, stRoundRect}, {stSquare, stCircle},
        {stCircle, stSquare},         {stRectangle, stRectangle},   {stEllipse, stEllipse},
    };
    for (const auto& [before, after] : turns) {
        // Both directions expect the same shape, because a line turned left or right ends up along
        // the same axis.
        for (const int turn : {90, -90}) {
            Commands f;
            LayoutObject& d = f.AddShape(0, 0, 40, 20);
            d.ControlAs<TExShape>()->SetShape(before);
            f.sel.SelectObject(&d);
            f.commands.QuarterTurn(turn);
            EXPECT_EQ(d.ControlAs<TExShape>()->Shape(), after) << before << " " << turn;
        }
    }
}

TEST(ObjectCommands, AbsoluteAngleNinetyGivesATextTheAngle270) {
    Commands f;
    LayoutObject& t = f.AddText(40, 40, 80, 40);
    f.sel.SelectObject(&t);
    f.commands.SetSelectedAngles(90);
    // The command counts clockwise and the text to the left, so 90 is kept as 360 - 90 = 270. The
    // box still turns about its centre (80, 60), which gives the corner 60,20.
    EXPECT_EQ(Angle(t), 270);
    EXPECT_EQ(CardFixture::Bounds(t), "60,20,40,80");
    EXPECT_EQ(f.Saved(t, "ang"), "270");
    EXPECT_EQ(f.SavedBox(t), "15.00 5.00 10.00 20.00");
    EXPECT_EQ(FrameBounds(*f.sel.SelectionFrame(0)), "60,20,40,80");
    f.commands.SetSelectedAngles(270); // 180 from 270: no centring
    EXPECT_EQ(Angle(t), 90);
    EXPECT_EQ(CardFixture::Bounds(t), "60,20,40,80");
}

TEST(ObjectCommands, AbsoluteAngleTurnsAPictureClockwise) {
    Commands f;
    // The box is 40,40,60,80 with its centre at (70, 80). A quarter turn makes it 30,50,80,60,
    // which is saved as 7.50 12.50 20.00 15.00.
    LayoutObject& p = f.Add("typpho\tlft10.00\ttop10.00\twid15.00\thei20.00\trat0\tknd34\tang0\t");
    auto* image = p.ControlAs<ui::ImageControl>();
    ASSERT_NE(image, nullptr);
    // Unequal sides show that a quarter turn took place, and the marked corner shows which way: a
    // left turn would have put it at (0, 2).
    gfx::Bitmap bmp(3, 2);
    bmp.SetPixel(0, 0, 0x0000FF); // top-left red
    image->SetBitmap(bmp);
    f.sel.SelectObject(&p);
    f.commands.SetSelectedAngles(90);
    // A picture keeps its angle clockwise, so 90 stays 90 where a text would hold 270.
    EXPECT_EQ(p.StoredValue("ang"), "90");
    EXPECT_EQ(f.Saved(p, "ang"), "90");
    EXPECT_EQ(image->Bitmap().Width(), 2);
    EXPECT_EQ(image->Bitmap().Height(), 3);
    EXPECT_EQ(image->Bitmap().Pixel(1, 0), 0x0000FFu); // the top-left corner went top-right
    EXPECT_EQ(f.SavedBox(p), "7.50 12.50 20.00 15.00");
}

// Back to a smaller angle: a turn by the difference, the box's sides exchanged on a quarter.
TEST(ObjectCommands, APictureSetBackToASmallerAngleTurnsBackWithItsBox) {
    // 90 and 270 exchange the box's sides on the way there and again on the way back; 180 never
    // does.
    for (int angle : {90, 180, 270}) {
        SCOPED_TRACE(angle);
        Commands f;
        LayoutObject& p =
            f.Add("typpho\tlft10.00\ttop10.00\twid15.00\thei20.00\trat0\tknd34\tang0\t");
        auto* image = p.ControlAs<ui::ImageControl>();
        gfx::Bitmap bmp(3, 2);
        bmp.SetPixel(0, 0, 0x0000FF);
        image->SetBitmap(bmp);
        f.sel.SelectObject(&p);
        f.commands.SetSelectedAngles(angle);
        f.commands.SetSelectedAngles(0);
        EXPECT_EQ(f.Saved(p, "ang"), "0");
        EXPECT_EQ(f.SavedBox(p), "10.00 10.00 15.00 20.00");
        EXPECT_EQ(FrameBounds(*f.sel.SelectionFrame(0)), CardFixture::Bounds(p));
        // Turning the wrong way back from 90 would give a picture of the right size with the red
        // pixel in the opposite corner, so the whole image is compared.
        EXPECT_EQ(image->Bitmap().Image(), bmp.Image());
    }
}

TEST(ObjectCommands, APictureTurnedLeftFourTimesKeepsItsAngle) {
    Commands f;
    LayoutObject& p = f.Add("typpho\tlft10.00\ttop10.00\twid15.00\thei20.00\trat0\tknd34\tang0\t");
    f.sel.SelectObject(&p);
    const gfx::Bitmap before = p.ControlAs<ui::ImageControl>()->Bitmap();
    // With equal sides the exchange of width and height checked below would prove nothing.
    ASSERT_NE(before.Width(), before.Height());
    f.commands.QuarterTurn(90);
    // A left turn takes 90 off the clockwise angle: 0 becomes 270, and three more turns give 180,
    // 90 and 0.
    EXPECT_EQ(p.StoredValue("ang"), "270");
    EXPECT_EQ(f.SavedBox(p), "7.50 12.50 20.00 15.00");
    // The picture turned with its box.
    const gfx::Bitmap& turned = p.ControlAs<ui::ImageControl>()->Bitmap();
    EXPECT_EQ(turned.Width(), before.Height());
    EXPECT_EQ(turned.Height(), before.Width());
    for (int i = 0; i < 3; ++i)
        f.commands.QuarterTurn(90);
    EXPECT_EQ(p.StoredValue("ang"), "0");
    EXPECT_EQ(f.SavedBox(p), "10.00 10.00 15.00 20.00");
}

TEST(ObjectCommands, AMixedSelectionTurnsAsOne) {
    Commands f;
    LayoutObject& t = f.AddText(0, 0, 80, 40);
    LayoutObject& s = f.AddShape(80, 0, 40, 40);
    LayoutObject& p = f.Add("typpho\tlft0.00\ttop10.00\twid30.00\thei10.00\trat0\tknd41\tang0\t");
    f.sel.SelectObject(&t);
    f.sel.SelectObject(&s);
    f.sel.SelectObject(&p);
    // Box 0,0 - 120,80; turned right about its centre (60, 40) it spans 20,-20 - 100,100.
    f.commands.QuarterTurn(-90);
    // A right turn sends an offset (dx, dy) from the centre to (-dy, dx). The shape's offsets
    // 20..60 by -40..0 become 0..40 by 20..60, hence 60,60,40,40.
    EXPECT_EQ(CardFixture::Bounds(t), "60,-20,40,80");
    EXPECT_EQ(CardFixture::Bounds(s), "60,60,40,40");
    EXPECT_EQ(CardFixture::Bounds(p), "20,-20,40,120");
    EXPECT_EQ(f.Saved(p, "ang"), "90");
    // Negative places are kept. Pushing an object back onto the card would break its position
    // relative to the others.
    EXPECT_EQ(f.SavedBox(p), "5.00 -5.00 10.00 30.00");
    EXPECT_EQ(f.SavedBox(s), "15.00 15.00 10.00 10.00");
    EXPECT_EQ(f.SavedBox(t), "15.00 -5.00 10.00 20.00");
}

TEST(ObjectCommands, ATurnedSelectionKeepsItsNewPlaceInMillimetresBeforeAnySave) {
    Commands f;
    LayoutObject& a = f.AddText(40, 200, 80, 40);
    LayoutObject& b = f.AddShape(120, 200, 40, 40);
    f.sel.SelectObject(&a);
    f.sel.SelectObject(&b);
    // Cleared after the objects are added, so that the flag read at the end can only come from the
    // turn.
    f.doc.SetModified(false);
    f.commands.QuarterTurn(90);
    auto mm = [](const LayoutObject& o) {
        const MmGeometry& g = o.Geometry();
        // Cutting to int loses nothing here: the values are multiples of a quarter millimetre,
        // which a double holds exactly.
        return std::to_string(static_cast<int>(g.left * 4)) + "," +
               std::to_string(static_cast<int>(g.top * 4)) + "," +
               std::to_string(static_cast<int>(g.width * 4)) + "," +
               std::to_string(static_cast<int>(g.height * 4));
    };
    // The millimetres are the truth a zoom or a save starts from: they follow the turn at once.
    EXPECT_EQ(mm(a), CardFixture::Bounds(a));
    EXPECT_EQ(mm(b), CardFixture::Bounds(b));
    EXPECT_TRUE(f.doc.Modified());
}

TEST(ObjectCommands, SelectingByKindAddsEveryObjectOfIt) {
    Commands f;
    LayoutObject& t1 = f.AddText(0, 0, 40, 20);
    LayoutObject& s = f.AddShape(50, 0, 40, 20);
    LayoutObject& t2 = f.Add("typdtx\tlft20.00\ttop20.00\twid10.00\thei5.00\tang0\tfnmArial\t"
                             "fsz5\tfsp8\tfst0\tcol0\tfxs0\tdat{A}\t");
    f.sel.SelectObject(&s);
    const int before = f.notices;
    f.commands.SelectObjectsOfKind(ObjectKind::Text);
    // The texts are added behind the shape already selected, in document order, and both ways of
    // making a text count as the same kind.
    EXPECT_EQ(f.sel.SelectedObjects(), (std::vector<LayoutObject*>{&s, &t1, &t2}));
    // Two objects were added but listeners hear of it once.
    EXPECT_EQ(f.notices, before + 1);
    f.sel.ClearSelection();
    f.commands.SelectObjectsOfKind(ObjectKind::Shape);
    EXPECT_EQ(f.sel.SelectedObjects(), (std::vector<LayoutObject*>{&s}));
}

TEST(ObjectCommands, SyncCurrentObjectFollowsTheFirstSelected) {
    Commands f;
    LayoutObject& a = f.AddShape(0, 0, 40, 20);
    LayoutObject& b = f.AddShape(50, 0, 40, 20);
    f.sel.SelectObject(&a);
    f.sel.SelectObject(&b);
    // Makes the current object differ from the first selected one; without this the sync would
    // have nothing to change.
    f.sel.SetCurrentObject(&b);
    f.commands.SyncCurrentObject();
    EXPECT_EQ(f.sel.CurrentObject(), &a);
}

} // namespace
} // namespace lm::editor::test
