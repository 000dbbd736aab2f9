// The window's stacking, grouping, alignment, move and select-by-kind commands on a mixed
// selection, checked in the saved records.
#include "editor/card/Selection.h"
#include "editor/dialogs/dlgMove.h"
#include "editor/document/ObjectFactory.h"
#include "editor/history/UndoHistory.h"
#include "editor/window/LayoutProperties.h"
#include "editor/window/TMain.h"
#include "engine/common/TabRecords.h"
#include "platform/text/Locale.h"
#include "platform/ui/FakeUi.h"
#include "platform/ui/GraphicContainer.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace lm::editor::test {
namespace {

// Runs the arranging commands of a TMain window on a shape, a text and a barcode, triggering them
// through menu items, buttons and mouse clicks as a user would. The fixture adds the three in that
// order, so they start at stacking indices 0, 1 and 2, and tests that add objects continue from 3.
// Results are read from the records the document would save, from the stacking index and from the
// selection. Commands that open a dialog need a fake ui with its expectation set before the
// trigger.
const char* kShape = "typshp\tlft10.00\ttop10.00\twid20.00\thei10.00\tbcl-1\tpcl0\tpsz0.25\tknd0\t";
const char* kText = "typftx\tlft40.00\ttop30.00\twid20.00\thei5.00\tang0\tfnmArial\tfsz2.67\t"
                    "fsp8\tfst0\tcol0\tfxs0\tdatA\t";
const char* kBarcode = "typbam\tlft5.00\ttop50.00\twid50.00\thei10.00\tbtpCode39\tang0\t"
                       "tdt123\tchk0\tdat123\t";

struct Arrange : ::testing::Test {
    // Declared ahead of the window so that the old separator is read before TMain is constructed.
    // The setting is global, and the destructor puts it back for the tests that follow.
    char separator = DecimalSeparator();
    TMain window;
    LayoutObject* shape = nullptr;
    LayoutObject* text = nullptr;
    LayoutObject* barcode = nullptr;

    Arrange() {
        // Set before the records are read, since their numbers are written with a point.
        SetDecimalSeparator('.');
        shape = Add(kShape);
        text = Add(kText);
        barcode = Add(kBarcode);
    }
    ~Arrange() override { SetDecimalSeparator(separator); }
    LayoutObject* Add(const char* record) {
        LayoutObject* o = CreateLayoutObject(window.document(), record);
        if (o == nullptr)
            throw std::logic_error("no object");
        return o;
    }
    // The order matters: the alignments take the shape, selected first, as the object the others
    // are lined up with. SelectObject adds to what is already selected.
    void SelectAll() {
        for (LayoutObject* o : {shape, text, barcode})
            window.selection().SelectObject(o);
    }
    // Reads the record as the document writes it now, so a command that changed only the control
    // on screen would fail. A missing field gives an empty string, which the grouping test relies
    // on.
    std::string Saved(LayoutObject* o, const char* key) {
        return GetTabValue(key, window.document().ObjectRecord(*o));
    }
    // Searches the menu's own actions and not its submenus. A wrong name throws, so callers can
    // trigger the result at once.
    QAction* Item(QMenu* menu, const char* name) {
        for (QAction* a : menu->actions())
            if (a->objectName() == QLatin1String(name))
                return a;
        throw std::logic_error(std::string("no item ") + name);
    }
    // Index 0 is the very back, and higher numbers lie further to the front.
    int Index(LayoutObject* o) { return window.document().IndexOf(o); }
};

TEST_F(Arrange, AlignmentMenuItemRunsAndStaysOnTheButtonAsOneUndoEntry) {
    SelectAll();
    QAction* right = Item(window.pmAlign, "miAlignRight");
    // The shape's right edge is the target: 10 + 20 = 30. The text, 20 wide, goes to 30 - 20 = 10
    // and the barcode, 50 wide, to 30 - 50 = -20, so a position left of the card is stored and not
    // clamped.
    right->trigger();
    EXPECT_EQ(window.btAlign->property("tag").toInt(), 4003);
    EXPECT_EQ(Saved(shape, "lft"), "10.00");
    EXPECT_EQ(Saved(text, "lft"), "10.00");
    EXPECT_EQ(Saved(barcode, "lft"), "-20.00");
    EXPECT_TRUE(window.Save1->isEnabled());
    // Two objects moved but there is a single entry, so one undo must bring back both.
    ASSERT_EQ(window.history().Count(), 1);
    window.PerformUndo();
    EXPECT_EQ(Saved(text, "lft"), "40.00");
    EXPECT_EQ(Saved(barcode, "lft"), "5.00");

    // The object menu's copy carries pmAlign's caption and runs the same alignment.
    QAction* copy = Item(window.miAlign, "Justeraverkant1");
    EXPECT_EQ(copy->text(), Item(window.pmAlign, "miAlignTop")->text());
    // Works on the same selection after the undo. The shape's top of 10 is now the target for the
    // text at 30 and the barcode at 50.
    copy->trigger();
    EXPECT_EQ(Saved(text, "top"), "10.00");
    EXPECT_EQ(Saved(barcode, "top"), "10.00");
    // The drop-down button repeats the last alignment.
    EXPECT_EQ(window.btAlign->property("tag").toInt(), 4002);
}

TEST_F(Arrange, StackingByTheOrderButtonsAndTheObjectMenu) {
    window.selection().SelectObject(shape);
    ASSERT_TRUE(window.shToFront->isEnabled());
    // Shift makes the order buttons move by one step; a plain click goes all the way. The shape
    // goes from 0 to 1 here and then to 2.
    QTest::mouseClick(window.shToFront, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(Index(shape), 1); // one step
    QTest::mouseClick(window.shToFront, Qt::LeftButton);
    EXPECT_EQ(Index(shape), 2); // to the very front
    EXPECT_TRUE(window.Save1->isEnabled());
    window.miToBack->trigger();
    EXPECT_EQ(Index(shape), 0);
    window.miToFrontStep->trigger();
    EXPECT_EQ(Index(shape), 1);
    window.miToBackStep->trigger();
    EXPECT_EQ(Index(shape), 0);
    window.miToFront->trigger();
    EXPECT_EQ(Index(shape), 2);
    QTest::mouseClick(window.shToBack, Qt::LeftButton);
    EXPECT_EQ(Index(shape), 0);
    EXPECT_EQ(window.history().Count(), 0); // stacking records no undo entry
}

TEST_F(Arrange, TheCardsBackgroundStaysBehindAnObjectSentToTheBack) {
    window.ShowCardArea();
    gfx::Bitmap picture(20, 10);
    picture.Fill(0x808080);
    window.document().Background().picture = picture;
    window.document().Header().FBackgroundName = "bild.bmp";
    // Called after the picture and its name are in the document, as it is what puts them on the
    // card.
    window.layoutProperties().ShowBackground();
    const ui::GraphicControl* background = &window.layoutProperties().imBG();
    ASSERT_EQ(window.pCard->IndexOf(background), 0);
    window.selection().SelectObject(barcode);
    window.miToBack->trigger();
    EXPECT_EQ(window.pCard->IndexOf(background), 0);
    // The card's children and the document count differently: the background takes child 0, so the
    // barcode is child 1 while its document index is 0. Sending it to child 0 would hide it behind
    // the picture.
    EXPECT_EQ(window.pCard->IndexOf(&barcode->Control()), 1);
    EXPECT_EQ(Index(barcode), 0);
    QTest::mouseClick(window.shToBack, Qt::LeftButton, Qt::ShiftModifier); // a step: nothing
    EXPECT_EQ(window.pCard->IndexOf(background), 0);
}

TEST_F(Arrange, GroupingAndUngroupingTexts) {
    // The fourth object, so it starts at index 3 and must still be there after grouping.
    LayoutObject* second = Add(kText);
    window.selection().SelectObject(text);
    window.selection().SelectObject(second);
    window.miAlignGroup->trigger();
    EXPECT_FALSE(Saved(text, "grp").empty());
    EXPECT_EQ(Saved(second, "grp"), Saved(text, "grp"));
    EXPECT_EQ(Index(second), 3);
    window.Tabortgruppering2->trigger();
    EXPECT_EQ(Saved(text, "grp"), "");
    EXPECT_EQ(Saved(second, "grp"), "");
}

TEST_F(Arrange, TheCommandsOfTheSelectionCountEveryTextReadFromARecord) {
    struct Case {
        const char* name;
        std::vector<LayoutObject*> selected;
        bool rotate, opacity, group, ungroup;
    };
    LayoutObject* second = Add(kText);
    // kText ends in a tab, which lets grp3 be appended as a field of its own. The temporary string
    // lives until Add returns.
    LayoutObject* grouped = Add((std::string(kText) + "grp3\t").c_str());
    LayoutObject* field = Add("typdfl\tlft1.00\ttop1.00\twid25.00\tbcl16777215\tfnmArial\t"
                              "fsz2.75\tfst0\tcol0\tdatNamn[DB]");
    // Opacity needs a single object here, and even two texts turn it off. Grouping is offered for
    // two texts, also when one is already in a group, but not for a text with a shape. Ungrouping
    // is offered for the grouped text alone. The data field allows none of the four.
    const Case cases[] = {
        {"one text", {text}, true, true, false, false},
        {"two texts", {text, second}, true, false, true, false},
        {"a text and a shape", {text, shape}, true, false, false, false},
        {"a grouped text", {grouped}, true, true, false, true},
        {"grouped and ungrouped", {grouped, text}, true, false, true, false},
        {"a barcode picture", {barcode}, true, true, false, false},
        {"a data field", {field}, false, false, false, false},
    };
    for (const Case& c : cases) {
        // Needed because selecting adds to the selection, so the objects of the case before would
        // otherwise count too.
        window.selection().ClearSelection();
        for (LayoutObject* o : c.selected)
            window.selection().SelectObject(o);
        EXPECT_EQ(window.btRotLeft->isEnabled(), c.rotate) << c.name;
        EXPECT_EQ(window.btRotRight->isEnabled(), c.rotate) << c.name;
        EXPECT_EQ(window.btOpacity->isEnabled(), c.opacity) << c.name;
        EXPECT_EQ(window.miAlignGroup->isEnabled(), c.group) << c.name;
        // Grouping and ungrouping each have two menu items, and both must be enabled or disabled
        // together.
        EXPECT_EQ(window.Gruppera2->isEnabled(), c.group) << c.name;
        EXPECT_EQ(window.miAlignUnGroup->isEnabled(), c.ungroup) << c.name;
        EXPECT_EQ(window.Tabortgruppering2->isEnabled(), c.ungroup) << c.name;
    }
}

TEST_F(Arrange, MoveByADistanceStoresTheGeometryAndCanMoveACopy) {
    SelectAll();
    struct Case {
        const char* x;
        const char* y;
        bool copy;
    };
    // The second move starts from the result of the first: the shape goes from 10 to 15, and its
    // copy from 15 to 14. The decimal comma in 2,5 is accepted although the separator is a point,
    // and gives 12.50.
    for (const Case& c : {Case{"5", "2,5", false}, Case{"-1", "0", true}}) {
        ui::FakeUi fake;
        ui::ScopedUi scoped(fake);
        // The dialog runs inside the trigger call, so this handler must be registered beforehand.
        // Capturing c by reference is fine because the handler runs within the same pass of the
        // loop.
        fake.ExpectModal([&c](QDialog& dialog) {
            auto& form = dynamic_cast<TdlgMove&>(dialog);
            form.Edit1->setText(QString::fromLatin1(c.x));
            form.Edit2->setText(QString::fromLatin1(c.y));
            form.ckCopy->setChecked(c.copy);
            return int(QDialog::Accepted);
        });
        window.miMove->trigger();
        fake.Verify();
    }
    // The first move moved the selection itself ...
    EXPECT_EQ(Saved(shape, "lft"), "15.00");
    EXPECT_EQ(Saved(shape, "top"), "12.50");
    EXPECT_EQ(Saved(text, "lft"), "45.00");
    EXPECT_EQ(Saved(barcode, "top"), "52.50");
    // ... the second a copy of it, which is now the selection.
    ASSERT_EQ(window.document().Count(), 6);
    // The copies follow the three originals in the same order, so index 3 is the copy of the
    // shape.
    LayoutObject& copy = window.document().At(3);
    EXPECT_EQ(Saved(&copy, "typ"), "shp");
    EXPECT_EQ(Saved(&copy, "lft"), "14.00");
    EXPECT_EQ(Saved(&copy, "top"), "12.50");
    EXPECT_EQ(window.selection().Count(), 3);
    EXPECT_EQ(window.selection().CurrentObject(), &copy);
}

TEST_F(Arrange, MoveWithANumberThatIsNotOneChangesNothing) {
    SelectAll();
    ui::FakeUi fake;
    ui::ScopedUi scoped(fake);
    // The handler answers Accepted, so the unchanged geometry cannot be the result of a cancelled
    // dialog.
    fake.ExpectModal([](QDialog& dialog) {
        auto& form = dynamic_cast<TdlgMove&>(dialog);
        form.Edit1->setText(QStringLiteral("abc"));
        return int(QDialog::Accepted);
    });
    // The command is expected to report the bad number in a message box, and this has to be
    // announced before the trigger as well.
    fake.ExpectMessageBox(std::nullopt, std::nullopt, std::nullopt, 1);
    window.miMove->trigger();
    fake.Verify();
    EXPECT_EQ(Saved(shape, "lft"), "10.00");
}

TEST_F(Arrange, RightClickOnAnObjectToolSelectsItsKind) {
    window.ShowCardArea();
    window.selection().SelectObject(shape);
    // The kind is added to the selection, so the shape chosen before stays selected. The click on
    // ToolButton1 further down empties it instead.
    QTest::mouseClick(window.tbFixedText, Qt::RightButton);
    EXPECT_TRUE(window.selection().IsSelected(text));
    EXPECT_TRUE(window.selection().IsSelected(shape));
    EXPECT_FALSE(window.selection().IsSelected(barcode));
    QTest::mouseClick(window.tbBarCodeM, Qt::RightButton);
    EXPECT_TRUE(window.selection().IsSelected(barcode));
    QTest::mouseClick(window.ToolButton1, Qt::RightButton);
    EXPECT_EQ(window.selection().Count(), 0);
}

// Only the right button selects a tool's kind; the left picks the tool, the middle does nothing.
TEST_F(Arrange, OtherButtonsOnAnObjectToolSelectNoKind) {
    window.ShowCardArea();
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::MiddleButton}) {
        SCOPED_TRACE(int(button));
        // Each button starts again from the shape alone, so a barcode selected by one click could
        // not be blamed on the next.
        window.selection().ClearSelection();
        window.selection().SelectObject(shape);
        QTest::mouseClick(window.tbBarCodeM, button);
        EXPECT_FALSE(window.selection().IsSelected(barcode));
        EXPECT_FALSE(window.selection().IsSelected(text));
    }
    window.selection().ClearSelection();
    window.selection().SelectObject(shape);
    // Called directly, since a real click always comes from some button and could not deliver a
    // null sender.
    window.tbFixedTextMouseDown(nullptr, Qt::RightButton); // no tool: nothing to select
    EXPECT_EQ(window.selection().Count(), 1);
    EXPECT_TRUE(window.selection().IsSelected(shape));
}

} // namespace
} // namespace lm::editor::test
