/*
 * Checks the label sheet dialog and the geometry derived from its settings, first as plain
 * calculations and then through the controls. Sizes and margins are texts in mm, and the derived
 * pitch and rectangles are pixels at 4 per mm times the zoom. Fill() moves settings into the
 * controls, and CopyBack() validates everything before it assigns anything and then derives the
 * geometry. ExecuteEtikProp() wraps both around the shared settings returned by LabelSheet(),
 * which is why the fixture resets them around each test.
 */
#include "editor/dialogs/SheetGeometry.h"
#include "editor/dialogs/dlgEtikProp.h"
#include "engine/common/Translate.h"
#include "platform/ui/FakeUi.h"
#include "platform/ui/MessageBoxFlags.h"
#include "tests/support/TestSupport.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace lm::editor {
namespace {

// Finds the control by object name; the test tables below pass these names as data.
QLineEdit* Edit(QWidget& w, const char* name) {
    return w.findChild<QLineEdit*>(name);
}
QRadioButton* Radio(QWidget& w, const char* name) {
    return w.findChild<QRadioButton*>(name);
}

// One sheet as the user enters it, in mm, followed by the zoom and the pixel values expected from
// it. The cell is the first label, at the top left inside the margins.
struct GeometryCase {
    const char* width;
    const char* height;
    const char* top;
    const char* left;
    const char* bottom;
    const char* right;
    int columns;
    int rows;
    double zoom;
    double pitchX;
    double pitchY;
    gfx::Rect cell;
};

TEST(LabelSheetGeometry, DerivedFromSizeMarginsCountsAndZoom) {
    // Pitch is the sheet less both margins, divided by the count: (840 - 20 - 20) / 2 = 400 and
    // (1188 - 40 - 40) / 8 = 138.5. It stays fractional, while the cell is rounded to whole pixels
    // with halves going to the even number: 40 + 138.5 = 178.5 gives 178, but 169.71 gives 170.
    const GeometryCase cases[] = {
        {"210", "297", "0", "0", "0", "0", 3, 7, 1.0, 280, 1188.0 / 7, {0, 0, 280, 170}},
        {"210", "297", "10", "5", "10", "5", 2, 8, 1.0, 400, 138.5, {20, 40, 420, 178}},
        {"210,00", "297.00", "10", "5", "10", "5", 2, 8, 1.0, 400, 138.5, {20, 40, 420, 178}},
        {"210", "297", "0", "0", "0", "0", 3, 7, 2.0, 560, 2376.0 / 7, {0, 0, 560, 339}},
        {"210", "297", "10", "5", "10", "5", 2, 8, 0.5, 200, 69.25, {10, 20, 210, 89}},
        {"100", "50", "0", "0", "0", "0", 1, 1, 1.0, 400, 200, {0, 0, 400, 200}}, // one label
    };
    for (const GeometryCase& c : cases) {
        LabelSheetSettings s;
        s.LabelSheetWidth = c.width;
        s.LabelSheetHeight = c.height;
        s.LabelMarginTop = c.top;
        s.LabelMarginLeft = c.left;
        s.LabelMarginBottom = c.bottom;
        s.LabelMarginRight = c.right;
        s.LabelColumns = c.columns;
        s.LabelRows = c.rows;
        const LabelSheetGeometry g = DeriveLabelSheetGeometry(s, c.zoom);
        SCOPED_TRACE(std::string(c.width) + " zoom " + std::to_string(c.zoom));
        // The pitch is compared as a floating-point value because 1188 / 7 has no exact form; the
        // cell edges are integers and must match exactly.
        EXPECT_DOUBLE_EQ(g.pitchX, c.pitchX);
        EXPECT_DOUBLE_EQ(g.pitchY, c.pitchY);
        EXPECT_EQ(g.cell.Left, c.cell.Left);
        EXPECT_EQ(g.cell.Top, c.cell.Top);
        EXPECT_EQ(g.cell.Right, c.cell.Right);
        EXPECT_EQ(g.cell.Bottom, c.cell.Bottom);
    }
}

// A count of zero or less must not reach the division; the pitch is then plainly 0.
TEST(LabelSheetGeometry, CountsBelowOneGiveNoPitch) {
    LabelSheetSettings s;
    s.LabelColumns = 0;
    s.LabelRows = -2;
    const LabelSheetGeometry g = DeriveLabelSheetGeometry(s, 1.0);
    EXPECT_EQ(g.pitchX, 0);
    EXPECT_EQ(g.pitchY, 0);
}

TEST(ListPrintRect, PageLessMarginsAtZoom) {
    struct Case {
        const char *width, *height, *top, *left, *bottom, *right;
        double zoom;
        gfx::Rect rect;
    };
    // Right and bottom are the page size less that margin, not a width and height: 840 - 40 = 800
    // and 1188 - 60 = 1128. The last case pins the rounding of halves to even: 0,375 mm is 1.5
    // pixels and becomes 2, while 0,125 mm is 0.5 and becomes 0.
    const Case cases[] = {{"210", "297", "10", "10", "15", "10", 1.0, {40, 40, 800, 1128}},
                          {"210,00", "297.00", "10", "10", "15", "10", 2.0, {80, 80, 1600, 2256}},
                          {"297", "210", "0", "0", "0", "0", 1.0, {0, 0, 1188, 840}},
                          {"100", "50", "0,125", "0,375", "0", "0", 1.0, {2, 0, 400, 200}}};
    for (const Case& c : cases) {
        ListLayoutSettings s;
        s.ListPageWidth = c.width;
        s.ListPageHeight = c.height;
        s.ListMarginTop = c.top;
        s.ListMarginLeft = c.left;
        s.ListMarginBottom = c.bottom;
        s.ListMarginRight = c.right;
        const gfx::Rect r = DeriveListPrintRect(s, c.zoom);
        EXPECT_EQ(r.Left, c.rect.Left) << c.width;
        EXPECT_EQ(r.Top, c.rect.Top) << c.width;
        EXPECT_EQ(r.Right, c.rect.Right) << c.width;
        EXPECT_EQ(r.Bottom, c.rect.Bottom) << c.width;
    }
}

// The layout settings outlive a test, so they are reset before it, to start from the defaults, and
// after it, so that nothing leaks into tests outside this fixture.
class EtikPropTest : public ::testing::Test {
protected:
    void SetUp() override { ResetLayoutSettings(); }
    void TearDown() override { ResetLayoutSettings(); }
};

TEST_F(EtikPropTest, FillPutsTheSettingsIntoTheControls) {
    TdlgEtikProp d;
    LabelSheetSettings s;
    s.LabelMarginTop = "10";
    s.LabelMarginLeft = "5,5";
    s.LabelColumns = 2;
    s.LabelRows = 8;
    d.Fill(s, {"Kund", "Vara"});
    // Width and height were not set above, so these are the defaults, an A4 sheet upright, which
    // is also why that radio button is checked and the size boxes are locked.
    EXPECT_EQ(Edit(d, "eWidth")->text(), "210");
    EXPECT_EQ(Edit(d, "eHeight")->text(), "297");
    EXPECT_EQ(Edit(d, "eColumns")->text(), "2");
    EXPECT_EQ(Edit(d, "eRows")->text(), "8");
    EXPECT_EQ(Edit(d, "eTop")->text(), "10");
    EXPECT_EQ(Edit(d, "eLeft")->text(), "5,5");
    EXPECT_TRUE(Radio(d, "rbA4Portrait")->isChecked());
    EXPECT_FALSE(Edit(d, "eWidth")->isEnabled());
    // isHidden() tells whether the group itself was hidden. isVisible() would be false for any
    // control here, since the dialog is never shown.
    EXPECT_FALSE(d.findChild<QGroupBox*>("gbOther")->isHidden());
}

TEST_F(EtikPropTest, SizeTextsPickTheRadioButtonByExactText) {
    struct Case {
        const char* width;
        const char* height;
        const char* radio;
        bool editable;
    };
    // The texts are compared and not the numbers: "210,00" by "297" is the same size as upright A4
    // but still counts as another size, which keeps the text as written and leaves the boxes
    // editable.
    const Case cases[] = {{"210", "297", "rbA4Portrait", false},
                          {"297", "210", "rbA4Landscape", false},
                          {"210,00", "297", "rbOther", true},
                          {"100", "50", "rbOther", true}};
    for (const Case& c : cases) {
        TdlgEtikProp d;
        LabelSheetSettings s;
        s.LabelSheetWidth = c.width;
        s.LabelSheetHeight = c.height;
        d.Fill(s, {});
        SCOPED_TRACE(c.width);
        EXPECT_TRUE(Radio(d, c.radio)->isChecked());
        EXPECT_EQ(Edit(d, "eWidth")->isEnabled(), c.editable);
        EXPECT_EQ(Edit(d, "eWidth")->text(), c.width);
    }
}

TEST_F(EtikPropTest, ChoosingLandscapeWritesItsSizeAndDisablesTheEdits) {
    TdlgEtikProp d;
    LabelSheetSettings s;
    // A width that is not A4 starts the dialog with the size boxes enabled, so the click has
    // something to disable.
    s.LabelSheetWidth = "100";
    d.Fill(s, {});
    ASSERT_TRUE(Edit(d, "eWidth")->isEnabled());
    Radio(d, "rbA4Landscape")->click();
    EXPECT_EQ(Edit(d, "eWidth")->text(), "297");
    EXPECT_EQ(Edit(d, "eHeight")->text(), "210");
    EXPECT_FALSE(Edit(d, "eWidth")->isEnabled());
    EXPECT_FALSE(Edit(d, "eHeight")->isEnabled());
}

TEST_F(EtikPropTest, TableComboStartsWithTheTableOrAnItemByCount) {
    struct Case {
        AnsiStringList tables;
        const char* table;
        const char* shown;
    };
    // A stored table name wins even when it is not in the list, as "Kund" shows. Without one, the
    // preselected item depends on how many there are: the first of two, the second of three, and
    // none for an empty list.
    const Case cases[] = {{{"A", "B"}, "", "A"},
                          {{"A", "B", "C"}, "", "B"},
                          {{"A", "B", "C"}, "Kund", "Kund"},
                          {{}, "", ""}};
    for (const Case& c : cases) {
        TdlgEtikProp d;
        LabelSheetSettings s;
        s.LabelSheetTable = c.table;
        d.Fill(s, c.tables);
        EXPECT_EQ(d.findChild<QComboBox*>("cbTable")->currentText(), c.shown);
    }
}

TEST_F(EtikPropTest, HiddenTableChoiceHidesTheOtherGroup) {
    TdlgEtikProp d;
    LabelSheetSettings s;
    s.LabelTableHidden = true;
    d.Fill(s, {});
    EXPECT_TRUE(d.findChild<QGroupBox*>("gbOther")->isHidden());
}

TEST_F(EtikPropTest, CopyBackTakesTheControlsAndDerivesTheGeometry) {
    TdlgEtikProp d;
    LabelSheetSettings s;
    d.Fill(s, {"Kund"});
    Edit(d, "eColumns")->setText("2");
    // Blanks around a count are ignored, so this is read as 8.
    Edit(d, "eRows")->setText(" 8 ");
    Edit(d, "eTop")->setText("10");
    Edit(d, "eLeft")->setText("5");
    Edit(d, "eBottom")->setText("10");
    // An empty margin is accepted and stored as "0", unlike an empty count, which is refused.
    Edit(d, "eRight")->setText("");
    d.findChild<QComboBox*>("cbTable")->setEditText("Vara");
    ASSERT_TRUE(d.CopyBack(s));
    EXPECT_EQ(s.LabelColumns, 2);
    EXPECT_EQ(s.LabelRows, 8);
    EXPECT_EQ(s.LabelMarginTop, "10");
    EXPECT_EQ(s.LabelMarginRight, "0");
    EXPECT_EQ(s.LabelSheetTable, "Vara");
    // With the right margin at 0 just the left one is taken off: (840 - 20) / 2 = 410.
    EXPECT_DOUBLE_EQ(s.LabelPitchX, (840.0 - 20) / 2);
    EXPECT_DOUBLE_EQ(s.LabelPitchY, 138.5);
    EXPECT_EQ(s.LabelCellRect.Left, 20);
    EXPECT_EQ(s.LabelCellRect.Top, 40);
    EXPECT_EQ(s.LabelCellRect.Bottom, 178);
}

// Counts are whole numbers of at least 1; anything else assigns nothing.
TEST_F(EtikPropTest, CountsAreTakenOnlyAsWholeNumbersOfAtLeastOne) {
    // Besides zero and negative counts, the table covers texts that a lenient conversion would cut
    // short: "2.5" would pass as 2 and "7x" as 7.
    const struct {
        const char* columns;
        const char* rows;
        bool taken;
    } cases[] = {{"1", "8", true},    {"3", "1", true},    {"0", "7", false},
                 {"3", "0", false},   {"abc", "7", false}, {"", "7", false},
                 {"2.5", "7", false}, {"-1", "7", false},  {"3", "7x", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.columns) + "/" + c.rows);
        TdlgEtikProp d;
        LabelSheetSettings s;
        d.Fill(s, {});
        // A valid change next to the counts under test: when a count is refused, this width must
        // not be stored either.
        Edit(d, "eWidth")->setText("100");
        Edit(d, "eColumns")->setText(c.columns);
        Edit(d, "eRows")->setText(c.rows);
        const LabelSheetSettings before = s;
        // InputError() and CopyBack() have to agree: the message is empty exactly when the values
        // are taken.
        EXPECT_EQ(d.InputError().empty(), c.taken);
        ASSERT_EQ(d.CopyBack(s), c.taken);
        if (c.taken) {
            // std::stoi throws on a text such as "abc", so it is used just in the branch where the
            // counts were accepted.
            EXPECT_EQ(s.LabelColumns, std::stoi(c.columns));
            EXPECT_EQ(s.LabelRows, std::stoi(c.rows));
        } else {
            EXPECT_EQ(s.LabelSheetWidth, before.LabelSheetWidth);
            EXPECT_EQ(s.LabelColumns, before.LabelColumns);
            EXPECT_EQ(s.LabelRows, before.LabelRows);
        }
    }
}

TEST_F(EtikPropTest, BadSizesOrMarginsAssignNothing) {
    // Margins may be zero but not negative, and "-0,5" shows that this holds for fractions with a
    // comma too.
    const std::pair<const char*, const char*> cases[] = {
        {"eWidth", "abc"}, {"eHeight", "-5"}, {"eTop", "-1"}, {"eLeft", "x"}, {"eRight", "-0,5"}};
    for (const auto& [box, text] : cases) {
        TdlgEtikProp d;
        LabelSheetSettings s;
        d.Fill(s, {});
        // Valid counts are typed along with the one bad value, so a copy that stopped halfway
        // would show up as changed counts.
        Edit(d, "eColumns")->setText("2");
        Edit(d, "eRows")->setText("8");
        Edit(d, box)->setText(text);
        const LabelSheetSettings before = s;
        SCOPED_TRACE(std::string(box) + "=" + text);
        EXPECT_FALSE(d.InputError().empty());
        EXPECT_FALSE(d.CopyBack(s));
        EXPECT_EQ(s.LabelColumns, before.LabelColumns);
        EXPECT_EQ(s.LabelRows, before.LabelRows);
        EXPECT_EQ(s.LabelSheetWidth, before.LabelSheetWidth);
        EXPECT_EQ(s.LabelMarginTop, before.LabelMarginTop);
    }
}

TEST_F(EtikPropTest, OkWithBadCountsWarnsAndKeepsTheDialogOpen) {
    lm::ui::FakeUi fake;
    lm::ui::ScopedUi scoped(fake);
    // The expectation must be in place before the click, because the warning is raised while
    // click() is still running.
    fake.ExpectMessageBox(std::nullopt, std::nullopt, std::nullopt, lm::ui::IDOK);
    TdlgEtikProp d;
    d.Fill(LabelSheetSettings(), {});
    Edit(d, "eColumns")->setText("0");
    d.findChild<QPushButton*>("btOK")->click();
    EXPECT_NE(d.result(), QDialog::Accepted);
    fake.Verify();
}

TEST_F(EtikPropTest, AfterTheCountWarningTheFocusIsInTheBadCount) {
    struct Case {
        const char* columns;
        const char* rows;
        const char* focused;
    };
    // When both counts are bad, as in the last case, the focus goes to the columns.
    const Case cases[] = {{"0", "7", "eColumns"}, {"3", "x", "eRows"}, {"-1", "0", "eColumns"}};
    for (const Case& c : cases) {
        lm::ui::FakeUi fake;
        lm::ui::ScopedUi scoped(fake);
        // The text goes through Translate() here too, so the expectation follows the language in
        // use. \xE5 is the single ANSI byte for the Swedish letter; the literal is not UTF-8.
        fake.ExpectMessageBox(Translate("Columns and rows must be whole numbers of at least 1.",
                                        "Kolumner och rader m\xE5ste vara heltal, minst 1."),
                              std::nullopt, std::nullopt, lm::ui::IDOK);
        TdlgEtikProp d;
        d.Fill(LabelSheetSettings(), {});
        Edit(d, "eColumns")->setText(c.columns);
        Edit(d, "eRows")->setText(c.rows);
        // Focus is first put in a box that is neither of the two counts, so the check below cannot
        // pass by accident.
        Edit(d, "eTop")->setFocus();
        d.findChild<QPushButton*>("btOK")->click();
        EXPECT_NE(d.result(), QDialog::Accepted) << c.focused;
        EXPECT_EQ(d.focusWidget(), Edit(d, c.focused)) << c.columns << " " << c.rows;
        fake.Verify();
    }
}

TEST_F(EtikPropTest, ExecuteStoresOnOkAndLeavesEverythingOnCancel) {
    // The folder is declared before the variable that points to it, so it is destroyed after that
    // variable's guard.
    test::TempFolder host;
    host.write("Kunder.tab", "Namn\n");
    host.write("Kund.2024.tab", "Namn\n");
    test::ScopedEnv env("LM_HOST_DIR", host.path().string());
    lm::ui::FakeUi fake;
    lm::ui::ScopedUi scoped(fake);
    // Derives the geometry for the current settings first, so the snapshot below holds a matching
    // pitch to compare with after the cancel.
    StoreLabelSheetGeometry(LabelSheet());
    const LabelSheetSettings before = LabelSheet();

    fake.ExpectModal([](QDialog& d) {
        // The box is edited before the cancel; otherwise the test could not tell discarded input
        // from no input.
        Edit(d, "eColumns")->setText("5");
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(ExecuteEtikProp());
    EXPECT_EQ(LabelSheet().LabelColumns, before.LabelColumns);
    EXPECT_EQ(LabelSheet().LabelPitchX, before.LabelPitchX);

    QStringList offered;
    // The offered tables are collected inside the handler, while the dialog is open, and compared
    // after the call.
    fake.ExpectModal([&](QDialog& d) {
        auto* table = d.findChild<QComboBox*>("cbTable");
        for (int i = 0; i < table->count(); ++i)
            offered << table->itemText(i);
        Edit(d, "eColumns")->setText("2");
        Edit(d, "eRows")->setText("8");
        Edit(d, "eTop")->setText("10");
        Edit(d, "eLeft")->setText("5");
        Edit(d, "eBottom")->setText("10");
        Edit(d, "eRight")->setText("5");
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(ExecuteEtikProp());
    // The list is sorted and not in the order of writing, and just the last extension is removed,
    // so "Kund.2024.tab" keeps its inner dot.
    EXPECT_EQ(offered, QStringList({"Kund.2024", "Kunder"}));
    EXPECT_EQ(LabelSheet().LabelColumns, 2);
    // The stored geometry is derived from the new values: (840 - 20 - 20) / 2 = 400, and the first
    // cell ends at 20 + 400 = 420.
    EXPECT_DOUBLE_EQ(LabelSheet().LabelPitchX, 400);
    EXPECT_EQ(LabelSheet().LabelCellRect.Right, 420);
    // The handler never touched the table box, so the preselected item, the first of two, is what
    // OK stores.
    EXPECT_EQ(LabelSheet().LabelSheetTable, "Kund.2024");
    fake.Verify();
}

} // namespace
} // namespace lm::editor
