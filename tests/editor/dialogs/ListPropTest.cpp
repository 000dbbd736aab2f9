/*
 * Exercises the list properties dialog through its named child widgets, from the settings given to
 * Fill to the settings that CopyBack writes. Most tests build list settings, fill a dialog that is
 * not shown on screen, operate a control and read the widgets or the copied settings. Where a
 * column, colour or modal dialog would open, a FakeUi put in place by ScopedUi answers instead, so
 * its expectation must be queued before the click or signal that needs it. The tests near the end
 * run ExecuteListProp against the shared settings behind ListLayout(). The decimal separator and
 * those settings outlive a single dialog, so the fixture resets them around a test.
 */
#include "editor/dialogs/dlgListProp.h"
#include "editor/properties/ColorCombo.h"
#include "engine/images/BitmapOpsColors.h"
#include "platform/text/Cp1252.h"
#include "platform/text/Locale.h"
#include "platform/ui/FakeUi.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <string>

namespace lm::editor {
namespace {

// The lookups here go by Qt object name, so the names are a contract with the dialog. findChild
// gives null for an unknown name or a widget of another type, and the callers dereference the
// result at once: renaming a control crashes the test instead of failing an expectation.
QLineEdit* Edit(QWidget& w, const char* name) {
    return w.findChild<QLineEdit*>(name);
}
QRadioButton* Radio(QWidget& w, const char* name) {
    return w.findChild<QRadioButton*>(name);
}
QComboBox* Combo(QWidget& w, const char* name) {
    return w.findChild<QComboBox*>(name);
}
ColorCombo* Colour(QWidget& w, const char* name) {
    return w.findChild<ColorCombo*>(name);
}
QToolButton* Button(QWidget& w, const char* name) {
    return w.findChild<QToolButton*>(name);
}
QTreeWidget* Columns(QWidget& w) {
    return w.findChild<QTreeWidget*>("lvCol");
}

// The settings a new list layout starts with.
ListLayoutSettings NewList() {
    // The base is A4 portrait with no columns and no table. Several tests count on that: the page
    // checks A4 portrait and locks the size boxes, and the empty column fields make the dialog
    // start with variable columns.
    ListLayoutSettings s;
    s.ListPageWidth = "210";
    s.ListPageHeight = "297";
    s.ListMarginTop = "20";
    s.ListMarginBottom = "10";
    s.ListMarginLeft = "20";
    s.ListMarginRight = "10";
    s.ListHeadFontSize = "11";
    s.ListRowFontSize = "11";
    // Written with a decimal comma to suit the separator that SetUp installs.
    s.ListLineWidth = "0,25";
    s.ListHeadFont.SetName("Arial");
    s.ListHeadFont.SetSize(11);
    // Copies the head font after its name and size are set, so both fonts start as Arial 11. Tests
    // then change one without touching the other.
    s.ListRowFont = s.ListHeadFont;
    s.ListColumnLines = true;
    s.ListRowLines = true;
    return s;
}

// The order matters: tests select fonts by position, such as 1 for Courier New and 2 for Times New
// Roman, and a font without a name falls back to entry 0, Arial.
const AnsiStringList kFonts = {"Arial", "Courier New", "Times New Roman"};

class ListPropTest : public ::testing::Test {
protected:
    // Fills D for a list with the fields Nr and Namn and the given fixed columns.
    static void FillColumns(TdlgListProp& d, const AnsiString& columns, const AnsiString& widths) {
        // The table in the settings is empty, so Fill loads no table file and this field list
        // stays in force. Non-empty columns make Fill choose fixed columns, select the first row
        // and enable the row buttons; an empty text leaves the dialog on variable columns.
        d.SetFieldList({"Nr[DB]", "Namn[DB]"});
        ListLayoutSettings s = NewList();
        s.ListColumnFields = columns;
        s.ListColumnWidths = widths;
        d.Fill(s, {}, kFonts);
    }
    void SetUp() override {
        // Expected texts such as "210,00" and "12,5" depend on this separator, so it is set here
        // and not left to the machine's locale.
        SetDecimalSeparator(',');
        ResetLayoutSettings();
    }
    void TearDown() override {
        ResetLayoutSettings();
        ResetLocaleForTests();
    }
};

TEST(ListColors, StandardEntriesMapBothWays) {
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(StdColorFromIndex(i), StdColors[std::size_t(i)]);
        EXPECT_EQ(StdColorIndex(StdColors[std::size_t(i)]), i);
    }
    // 16 is the place of the custom entry in the colour boxes, which has no standard colour of its
    // own, so it gives black like the indexes outside the list.
    for (int i : {-1, 16, 17, 100})
        EXPECT_EQ(StdColorFromIndex(i), gfx::kBlack) << i;
    // -1 marks a colour that is not standard; Fill shows such a colour under the custom entry.
    EXPECT_EQ(StdColorIndex(0x123456), -1);
}

TEST_F(ListPropTest, PageSizeChoosesTheRadioButtonAndOrientation) {
    struct Case {
        const char* width;
        const char* height;
        int lastOrientation;
        const char* radio;
        const char* shownWidth;
        const char* shownHeight;
        int orientation;
        bool editable;
    };
    // Sizes are compared as numbers, not as texts: "297.00" by "210,0" is still A4 landscape, with
    // point or comma. A4 sets the orientation itself, 1 for portrait and 2 for landscape, whatever
    // was stored. Another size keeps the stored one, even where it disagrees with the shape: 200 x
    // 300 with 2 stays 2, and 0 stays 0.
    const Case cases[] = {
        {"210", "297", 0, "rbA4Portrait", "210,00", "297,00", 1, false},
        {"297", "210", 0, "rbA4Landscape", "297,00", "210,00", 2, false},
        {"297.00", "210,0", 1, "rbA4Landscape", "297,00", "210,00", 2, false},
        {"200", "300", 2, "rbOther", "200,00", "300,00", 2, true},
        {"200", "300", 0, "rbOther", "200,00", "300,00", 0, true},
        {"85,6", "54", 1, "rbOther", "85,60", "54,00", 1, true},
    };
    for (const Case& c : cases) {
        TdlgListProp d;
        ListLayoutSettings s = NewList();
        s.ListPageWidth = c.width;
        s.ListPageHeight = c.height;
        s.LastOrientationIndex = c.lastOrientation;
        d.Fill(s, {}, kFonts);
        SCOPED_TRACE(std::string(c.width) + " x " + c.height);
        EXPECT_TRUE(Radio(d, c.radio)->isChecked());
        EXPECT_EQ(Edit(d, "eWidth")->text(), c.shownWidth);
        EXPECT_EQ(Edit(d, "eHeight")->text(), c.shownHeight);
        EXPECT_EQ(Combo(d, "cbOrient")->currentIndex(), c.orientation);
        EXPECT_EQ(Edit(d, "eWidth")->isEnabled(), c.editable);
        EXPECT_EQ(Combo(d, "cbOrient")->isEnabled(), c.editable);
    }
}

TEST_F(ListPropTest, SizeRadioButtonsWriteTheirSizeAndOrientation) {
    TdlgListProp d;
    ListLayoutSettings s = NewList();
    // A width of 100 makes the page neither A4 format, so the dialog starts on the free size and
    // the first click is a real change.
    s.ListPageWidth = "100";
    d.Fill(s, {}, kFonts);
    Radio(d, "rbA4Landscape")->click();
    // The radio button writes plain "297", while Fill formats the same number as "297,00".
    EXPECT_EQ(Edit(d, "eWidth")->text(), "297");
    EXPECT_EQ(Edit(d, "eHeight")->text(), "210");
    EXPECT_EQ(Combo(d, "cbOrient")->currentText(), QString::fromUtf8("Liggande"));
    EXPECT_FALSE(Edit(d, "eWidth")->isEnabled());
    Radio(d, "rbA4Portrait")->click();
    EXPECT_EQ(Combo(d, "cbOrient")->currentText(), QString::fromUtf8("Stående"));
    Radio(d, "rbOther")->click();
    EXPECT_TRUE(Edit(d, "eWidth")->isEnabled());
    // Going back to the free size unlocks the boxes but leaves the last A4 numbers in them; the
    // 100 from the settings does not return.
    EXPECT_EQ(Edit(d, "eWidth")->text(), "210");
}

TEST_F(ListPropTest, FillShowsFontsColumnsLinesAndTable) {
    TdlgListProp d;
    ListLayoutSettings s = NewList();
    s.ListHeadFont.SetName("Courier New");
    s.ListHeadFont.SetStyle(gfx::FontBold);
    s.ListHeadFont.SetColor(StdColors[9]);
    s.ListHeadFontSize = "13";
    // This name is not in kFonts, so the box has to show it as its own text instead of selecting
    // an entry.
    s.ListRowFont.SetName("Saknas");
    s.ListRowFont.SetStyle(gfx::FontItalic);
    s.ListRowFont.SetColor(0x123456);
    s.ListRowFontSize = "12";
    // Fields and widths are parallel lists, with a TAB after each item. The text after "=" is the
    // column's display name and stays part of the row's first cell.
    s.ListColumnFields = "Namn[DB]=Kund\tNr[DB]\t";
    s.ListColumnWidths = "40,00\t12,5\t";
    s.ListLineColor = StdColors[12];
    s.ListLineWidth = "0,4";
    s.ListColumnLines = false;
    // The table is missing from the list A, B, C given to Fill, yet it must still be shown.
    s.ListTable = "Kund";
    d.Fill(s, {"A", "B", "C"}, kFonts);

    EXPECT_EQ(Combo(d, "cbColFontName")->currentText(), "Courier New");
    EXPECT_EQ(Combo(d, "cbColFontName")->currentIndex(), 1);
    EXPECT_EQ(Combo(d, "cbColFontSize")->currentText(), "13");
    EXPECT_EQ(Colour(d, "cbColFontColor")->currentIndex(), 9);
    EXPECT_TRUE(Button(d, "btColFontBold")->isChecked());
    EXPECT_FALSE(Button(d, "btColFontItalic")->isChecked());
    EXPECT_EQ(Combo(d, "cbRowFontName")->currentText(), "Saknas");
    EXPECT_EQ(Combo(d, "cbRowFontSize")->currentIndex(), 4);
    EXPECT_EQ(Colour(d, "cbRowFontColor")->currentIndex(), kListCustomColorIndex);
    // The hint holds the custom colour as red, green, blue hex digits, while the colour value has
    // red in its lowest byte: 0x123456 has red 56, green 34 and blue 12, hence "563412".
    EXPECT_EQ(Colour(d, "cbRowFontColor")->Hint(), "563412");
    EXPECT_TRUE(Button(d, "btRowFontItalic")->isChecked());

    auto* sample = d.findChild<QPlainTextEdit*>("mFontCol");
    EXPECT_EQ(sample->font().family(), "Courier New");
    EXPECT_EQ(sample->font().pointSize(), 13);
    EXPECT_TRUE(sample->font().bold());
    EXPECT_EQ(sample->palette().color(QPalette::Text), QColor(255, 0, 0));

    EXPECT_TRUE(Radio(d, "rbColFixed")->isChecked());
    ASSERT_EQ(Columns(d)->topLevelItemCount(), 2);
    EXPECT_EQ(Columns(d)->topLevelItem(0)->text(0), "Namn[DB]=Kund");
    EXPECT_EQ(Columns(d)->topLevelItem(1)->text(1), "12,5");
    // Fill selects the first row, and this is what lets the edit button be enabled below.
    EXPECT_TRUE(Columns(d)->topLevelItem(0)->isSelected());
    EXPECT_TRUE(Columns(d)->isEnabled());
    EXPECT_TRUE(Button(d, "btEdit")->isEnabled());

    EXPECT_FALSE(d.findChild<QCheckBox*>("ckLinesCol")->isChecked());
    EXPECT_TRUE(d.findChild<QCheckBox*>("ckLinesRow")->isChecked());
    EXPECT_EQ(Colour(d, "cbLinesColor")->currentIndex(), 12);
    EXPECT_EQ(Combo(d, "cbLinesSize")->currentText(), "0,4");
    EXPECT_EQ(Combo(d, "cbTable")->currentText(), "Kund");
    EXPECT_EQ(Combo(d, "cbRowHeight")->currentText(), "{Automatisk}");
    // isHidden tells that the box itself was hidden. A test with isVisible would prove nothing,
    // since the dialog is not shown and none of its children are visible.
    EXPECT_TRUE(Combo(d, "cbRowHeight")->isHidden());
}

TEST_F(ListPropTest, VariableColumnsGreyTheTableAndItsButtons) {
    TdlgListProp d;
    d.Fill(NewList(), {}, kFonts);
    EXPECT_TRUE(Radio(d, "rbColVariable")->isChecked());
    // With no columns in the settings the dialog starts on variable columns, where the table has
    // no use and is greyed along with its buttons.
    EXPECT_FALSE(Columns(d)->isEnabled());
    EXPECT_TRUE(Columns(d)->font().italic());
    EXPECT_FALSE(Button(d, "btNew")->isEnabled());
    Radio(d, "rbColFixed")->click();
    EXPECT_TRUE(Columns(d)->isEnabled());
    EXPECT_FALSE(Columns(d)->font().italic());
    EXPECT_TRUE(Button(d, "btNew")->isEnabled());
    EXPECT_FALSE(Button(d, "btEdit")->isEnabled()); // no row selected
}

TEST_F(ListPropTest, TheColumnListIsGreyOnlyForVariableColumns) {
    TdlgListProp d;
    d.Fill(NewList(), {}, kFonts);
    // The application's palette for this kind of widget serves as the reference, as it does not
    // contain the colours the dialog sets on the list itself.
    const QPalette standard = QApplication::palette(Columns(d));
    EXPECT_EQ(Columns(d)->palette().color(QPalette::Disabled, QPalette::Text),
              QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(Columns(d)->palette().color(QPalette::Disabled, QPalette::Base),
              standard.color(QPalette::Active, QPalette::Button));
    Radio(d, "rbColFixed")->click();
    // With fixed columns even the disabled text colour must equal the normal active one, so the
    // dialog has to set the disabled colour group both ways and not just switch the enabled state.
    EXPECT_EQ(Columns(d)->palette().color(QPalette::Disabled, QPalette::Text),
              standard.color(QPalette::Active, QPalette::Text));
    EXPECT_EQ(Columns(d)->palette().color(QPalette::Active, QPalette::Base),
              standard.color(QPalette::Base));
}

TEST_F(ListPropTest, AFontWithoutANameShowsTheFirstFont) {
    TdlgListProp d;
    ListLayoutSettings s = NewList();
    s.ListHeadFont.SetName("");
    s.ListRowFont.SetName("Saknas"); // an unknown name is kept as the box's text
    d.Fill(s, {}, kFonts);
    EXPECT_EQ(Combo(d, "cbColFontName")->currentText(), "Arial");
    EXPECT_EQ(Combo(d, "cbRowFontName")->currentText(), "Saknas");
    d.CopyBack(s);
    // CopyBack stores what the box shows, so a font that came in without a name leaves as Arial.
    EXPECT_EQ(s.ListHeadFont.Name(), "Arial");
}

TEST_F(ListPropTest, CopyBackTakesARowSizeText) {
    TdlgListProp d;
    ListLayoutSettings s = NewList();
    d.Fill(s, {}, kFonts);
    Combo(d, "cbRowFontSize")->setEditText(" 9,5 ");
    d.CopyBack(s);
    // The size is kept twice: as the typed text without its outer blanks, and as a whole number in
    // the font. 9,5 lies halfway and goes to the even 10, just as 14,5 gives 14 in a later test.
    EXPECT_EQ(s.ListRowFontSize, "9,5");
    EXPECT_EQ(s.ListRowFont.Size(), 10); // halves to even
}

TEST_F(ListPropTest, CopyBackTakesTheControlsAndDerivesThePrintArea) {
    struct Case {
        const char* top;
        const char* left;
        const char* bottom;
        const char* right;
        const char* lineWidth;
        bool fixed;
        const char* storedTop;
        const char* storedRight;
        const char* storedLineWidth;
        const char* storedFields;
        const char* storedWidths;
        gfx::Rect rect;
    };
    // The print area is in pixels at 4 per millimetre, as left, top, right, bottom. For 210 x 297
    // with margins of 10, 10, 15 and 10, the right edge is (210 - 10) * 4 = 800 and the bottom
    // (297 - 15) * 4 = 1128. In the second case the empty top and right margins count as 0, which
    // gives 0 and 210 * 4 = 840. That case also picks variable columns, which clears both the
    // stored fields and the widths.
    const Case cases[] = {
        {"10",
         "10",
         "15",
         "10",
         " 0,50 ",
         true,
         "10",
         "10",
         "0,50",
         "Namn[DB]\tNr[DB]=Nummer\t",
         "40,00\t12,5\t",
         {40, 40, 800, 1128}},
        {"", "10", "15", "", "", false, "0", "0", "0,25", "", "", {40, 0, 840, 1128}},
    };
    for (const Case& c : cases) {
        TdlgListProp d;
        ListLayoutSettings s = NewList();
        s.ListColumnFields = "Namn[DB]\tNr[DB]=Nummer\t";
        s.ListColumnWidths = "40,00\t12,5\t";
        // A row height given in the settings does not survive: CopyBack must leave it empty, in
        // line with the hidden box that stays on its automatic entry.
        s.ListRowHeight = "60";
        d.Fill(s, {}, kFonts);
        Edit(d, "eTop")->setText(c.top);
        Edit(d, "eLeft")->setText(c.left);
        Edit(d, "eBottom")->setText(c.bottom);
        Edit(d, "eRight")->setText(c.right);
        Combo(d, "cbLinesSize")->setEditText(c.lineWidth);
        (c.fixed ? Radio(d, "rbColFixed") : Radio(d, "rbColVariable"))->click();
        d.CopyBack(s);
        SCOPED_TRACE(c.top);
        // NewList gave "210"; the formatted text that Fill put in the box is what comes back, even
        // though nobody edited it.
        EXPECT_EQ(s.ListPageWidth, "210,00");
        EXPECT_EQ(s.ListMarginTop, c.storedTop);
        EXPECT_EQ(s.ListMarginRight, c.storedRight);
        EXPECT_EQ(s.ListLineWidth, c.storedLineWidth);
        EXPECT_EQ(s.ListColumnFields, c.storedFields);
        EXPECT_EQ(s.ListColumnWidths, c.storedWidths);
        EXPECT_EQ(s.ListRowHeight, "");
        EXPECT_EQ(s.ListPrintRect.Left, c.rect.Left);
        EXPECT_EQ(s.ListPrintRect.Top, c.rect.Top);
        EXPECT_EQ(s.ListPrintRect.Right, c.rect.Right);
        EXPECT_EQ(s.ListPrintRect.Bottom, c.rect.Bottom);
    }
}

TEST_F(ListPropTest, CopyBackTakesFontsColoursAndTheOrientation) {
    TdlgListProp d;
    ListLayoutSettings s = NewList();
    s.ListHeadFont.SetColor(0x00A0B0C0); // not a standard colour
    // The dialog has buttons for bold and italic, and CopyBack builds the style from them. The
    // underline set here is therefore gone afterwards, which the check against italic alone shows.
    s.ListHeadFont.SetStyle(gfx::FontUnderline);
    // Not among the tables offered to Fill, so it must come through as the box's free text.
    s.ListTable = "Vara";
    d.Fill(s, {"Kund"}, kFonts);
    // NewList is A4, where the orientation box is locked; the free size is chosen first, as a user
    // would have to.
    Radio(d, "rbOther")->click();
    Combo(d, "cbOrient")->setCurrentIndex(2);
    Combo(d, "cbColFontName")->setCurrentIndex(2);
    Combo(d, "cbColFontSize")->setEditText(" 14,5 ");
    Button(d, "btColFontItalic")->setChecked(true);
    Combo(d, "cbRowFontSize")->setEditText("");
    Colour(d, "cbRowFontColor")->setCurrentIndex(3);
    Colour(d, "cbLinesColor")->setCurrentIndex(15);
    d.findChild<QCheckBox*>("ckLinesRow")->setChecked(false);
    d.CopyBack(s);
    EXPECT_EQ(s.LastOrientationIndex, 2);
    EXPECT_EQ(s.ListTable, "Vara");
    EXPECT_EQ(s.ListHeadFont.Name(), "Times New Roman");
    EXPECT_EQ(s.ListHeadFont.Style(), unsigned(gfx::FontItalic));
    EXPECT_EQ(s.ListHeadFontSize, "14,5");
    EXPECT_EQ(s.ListHeadFont.Size(), 14); // halves to even
    // A colour outside the standard list must pass through the custom entry unchanged when nobody
    // touches the box.
    EXPECT_EQ(s.ListHeadFont.Color(), 0x00A0B0C0u);
    EXPECT_EQ(s.ListRowFontSize, "11"); // an empty size text keeps the stored size
    EXPECT_EQ(s.ListRowFont.Size(), 11);
    EXPECT_EQ(s.ListRowFont.Color(), StdColors[3]);
    EXPECT_EQ(s.ListLineColor, StdColors[15]);
    EXPECT_TRUE(s.ListColumnLines);
    EXPECT_FALSE(s.ListRowLines);
}

TEST_F(ListPropTest, NewColumnProposesTheFieldAfterThePreviousRowAndItsWidth) {
    struct Case {
        const char* previous;
        const char* proposed;
    };
    // The first row's plain "Namn[DB]" is found in the field list and the next field,
    // "Adress[DB]", is proposed. With a display name the row text "Namn[DB]=Kund" equals no entry,
    // and the proposal is the first field.
    const Case cases[] = {{"Namn[DB]", "Adress[DB]"}, {"Namn[DB]=Kund", "Nr[DB]"}};
    for (const Case& c : cases) {
        lm::ui::FakeUi fake;
        lm::ui::ScopedUi scoped(fake);
        TdlgListProp d;
        d.SetFieldList({"Nr[DB]", "Namn[DB]", "Adress[DB]"});
        ListLayoutSettings s = NewList();
        s.ListColumnFields = AnsiString(c.previous) + "\t";
        s.ListColumnWidths = "33,00\t";
        d.Fill(s, {}, kFonts);
        QString proposed, width;
        // The handler plays the user: it receives the column dialog, may read and change it, and
        // returns the modal result. It runs inside the click below, so what it captures by
        // reference is ready once click returns.
        fake.ExpectModal([&](QDialog& col) {
            proposed = Combo(col, "ComboBox1")->currentText();
            width = Edit(col, "Edit1")->text();
            Edit(col, "edDisplay")->setText("Ny");
            return int(QDialog::Accepted);
        });
        Button(d, "btNew")->click();
        fake.Verify();
        SCOPED_TRACE(c.previous);
        EXPECT_EQ(proposed, c.proposed);
        EXPECT_EQ(width, "33,00");
        ASSERT_EQ(Columns(d)->topLevelItemCount(), 2);
        EXPECT_EQ(Columns(d)->topLevelItem(1)->text(0), QString(c.proposed) + "=Ny");
        EXPECT_EQ(Columns(d)->topLevelItem(1)->text(1), "33,00");
        EXPECT_TRUE(Columns(d)->topLevelItem(1)->isSelected());
    }
}

TEST_F(ListPropTest, EditReplacesTheRowAndDeleteRemovesIt) {
    lm::ui::FakeUi fake;
    lm::ui::ScopedUi scoped(fake);
    TdlgListProp d;
    FillColumns(d, "Nr[DB]\tNamn[DB]=Kund\t", "10\t20\t");
    // Fill has already selected row 0; it is deselected so that row 1 is the single target of the
    // edit.
    Columns(d)->topLevelItem(0)->setSelected(false);
    Columns(d)->topLevelItem(1)->setSelected(true);
    QString shownDisplay;
    fake.ExpectModal([&](QDialog& col) {
        shownDisplay = Edit(col, "edDisplay")->text();
        // An empty display name drops the "=" as well, so "Namn[DB]=Kund" becomes plain
        // "Namn[DB]".
        Edit(col, "edDisplay")->setText("");
        Edit(col, "Edit1")->setText("25,00");
        return int(QDialog::Accepted);
    });
    Button(d, "btEdit")->click();
    EXPECT_EQ(shownDisplay, "Kund");
    EXPECT_EQ(Columns(d)->topLevelItem(1)->text(0), "Namn[DB]");
    EXPECT_EQ(Columns(d)->topLevelItem(1)->text(1), "25,00");

    fake.ExpectModal([](QDialog&) { return int(QDialog::Rejected); });
    Button(d, "btEdit")->click(); // Cancel leaves the row
    EXPECT_EQ(Columns(d)->topLevelItem(1)->text(1), "25,00");
    fake.Verify();

    Button(d, "btDelete")->click();
    ASSERT_EQ(Columns(d)->topLevelItemCount(), 1);
    EXPECT_EQ(Columns(d)->topLevelItem(0)->text(0), "Nr[DB]");
    // After a delete the selection passes to the remaining row, which keeps the delete button
    // usable for the next click.
    EXPECT_TRUE(Columns(d)->topLevelItem(0)->isSelected());
    EXPECT_TRUE(Button(d, "btDelete")->isEnabled());
}

TEST_F(ListPropTest, ACancelledNewColumnAddsNoRow) {
    for (const char* columns : {"Nr[DB]\t", ""}) {
        SCOPED_TRACE(columns);
        lm::ui::FakeUi fake;
        lm::ui::ScopedUi scoped(fake);
        TdlgListProp d;
        FillColumns(d, columns, "");
        // Needed for the empty column text, which starts on variable columns with the new button
        // disabled. click() on a disabled button does nothing, and the expected dialog would not
        // open.
        Radio(d, "rbColFixed")->click();
        const int rows = Columns(d)->topLevelItemCount();
        fake.ExpectModal([](QDialog&) { return int(QDialog::Rejected); });
        Button(d, "btNew")->click();
        fake.Verify();
        EXPECT_EQ(Columns(d)->topLevelItemCount(), rows);
    }
}

TEST_F(ListPropTest, EditAndDeleteWithoutASelectedRowChangeNothing) {
    lm::ui::FakeUi fake; // no column dialog is expected
    lm::ui::ScopedUi scoped(fake);
    TdlgListProp d;
    FillColumns(d, "Nr[DB]\tNamn[DB]\t", "10\t20\t");
    Columns(d)->clearSelection();
    EXPECT_FALSE(Button(d, "btEdit")->isEnabled());
    EXPECT_FALSE(Button(d, "btDelete")->isEnabled());
    // The handlers are called directly because clicking the disabled buttons would not reach them;
    // they must cope with an empty selection themselves.
    d.btEditClick();
    d.btDeleteClick();
    fake.Verify();
    ASSERT_EQ(Columns(d)->topLevelItemCount(), 2);
    EXPECT_EQ(Columns(d)->topLevelItem(0)->text(0), "Nr[DB]");
    EXPECT_EQ(Columns(d)->topLevelItem(1)->text(1), "20");
}

TEST_F(ListPropTest, TableChangeLoadsTheTableFileFromTheHostOrItsSysFolder) {
    test::TempFolder host;
    host.write("Kund.tab", "Namn\r\nAdress\r\n");
    host.write("Sys/Vara.tab", "Artikel\r\n");
    host.write("Sys/LumoraN.tab", "Standard\r\n"); // an empty box still loads no table
    struct Case {
        const char* table;
        bool hidden;
        AnsiStringList fields;
    };
    // A table is looked up in the host folder and in its Sys folder, without regard to case:
    // "vara" finds Sys/Vara.tab. When no file is found, the field list given before the fill
    // stays.
    const Case cases[] = {{"Kund", false, {"Namn", "Adress"}},
                          {"vara", false, {"Artikel"}},
                          {"Saknas", false, {"Given"}},
                          {"Kund", true, {"Namn", "Adress"}}, // loaded before the group hides
                          {"", false, {"Given"}}};
    for (const Case& c : cases) {
        TdlgListProp d;
        // Set before Fill, because Fill itself loads the table's fields from this folder.
        d.SetHostFolder(Utf8ToAnsi(host.path().string()));
        d.SetFieldList({"Given"});
        ListLayoutSettings s = NewList();
        s.ListTable = c.table;
        s.ListTableHidden = c.hidden;
        d.Fill(s, {}, kFonts);
        SCOPED_TRACE(c.table);
        EXPECT_EQ(d.FieldList(), c.fields);
        EXPECT_EQ(d.findChild<QGroupBox*>("gbOther")->isHidden(), c.hidden);
    }
    TdlgListProp d;
    d.SetHostFolder(Utf8ToAnsi(host.path().string()));
    ListLayoutSettings s = NewList();
    s.ListTableHidden = true;
    d.Fill(s, {}, kFonts);
    // Puts back a known list after the fill, so that a load caused by the text change below would
    // show.
    d.SetFieldList({"Given"});
    Combo(d, "cbTable")->setEditText("Kund"); // the hidden group loads nothing
    EXPECT_EQ(d.FieldList(), AnsiStringList{"Given"});
}

TEST_F(ListPropTest, ATableFileThatCannotBeReadKeepsTheFieldList) {
    test::TempFolder host;
    // Writing a file below it creates Mapp.tab as a folder, so a table file seems to exist under
    // that name but cannot be read as one.
    host.write("Mapp.tab/Kund.tab", "Namn\r\n"); // a folder named as a table file
    // The second line has 2^20 + 1 = 1048577 characters, which the dialog must treat as
    // unreadable. The good first line must not be taken over either.
    host.write("Lang.tab", "Namn\r\n" + std::string((1 << 20) + 1, 'x') + "\r\n");
    host.write("Kund.tab", "Namn\r\nAdress\r\n");
    for (const char* table : {"Mapp", "Lang"}) {
        SCOPED_TRACE(table);
        TdlgListProp d;
        d.SetHostFolder(Utf8ToAnsi(host.path().string()));
        d.SetFieldList({"Given"});
        ListLayoutSettings s = NewList();
        s.ListTable = table;
        d.Fill(s, {"Kund", "Lang", "Mapp"}, kFonts);
        EXPECT_EQ(d.FieldList(), AnsiStringList{"Given"});
        // Chosen in the box after a readable table.
        Combo(d, "cbTable")->setCurrentIndex(0);
        // Loads a readable table first, so the check after the bad choice can tell that the
        // previous table's fields stay, and are neither emptied nor set back to "Given".
        ASSERT_EQ(d.FieldList(), (AnsiStringList{"Namn", "Adress"}));
        Combo(d, "cbTable")->setEditText(table);
        EXPECT_EQ(d.FieldList(), (AnsiStringList{"Namn", "Adress"}));
    }
}

TEST_F(ListPropTest, ATableChosenAfterTheFillLoadsItsFields) {
    test::TempFolder host;
    host.write("Kund.tab", "Namn\r\nAdress\r\n");
    host.write("Vara.tab", "Artikel\r\n");
    TdlgListProp d;
    d.SetHostFolder(Utf8ToAnsi(host.path().string()));
    ListLayoutSettings s = NewList();
    s.ListTable = "Kund";
    d.Fill(s, {"Kund", "Vara"}, kFonts);
    ASSERT_EQ(d.FieldList(), (AnsiStringList{"Namn", "Adress"}));
    Combo(d, "cbTable")->setCurrentIndex(1);
    EXPECT_EQ(d.FieldList(), AnsiStringList{"Artikel"});
}

// One row per column field, with its width or an empty one; a missing last TAB loses nothing.
TEST_F(ListPropTest, EachColumnFieldGivesARowWithItsWidth) {
    // An expected row is the field, a blank and the width. A field beyond the end of the widths
    // gets an empty one, so "Nr[DB] " ends in its blank.
    const struct {
        const char* fields;
        const char* widths;
        QStringList rows;
    } cases[] = {
        {"Nr[DB]\tNamn[DB]", "10\t20", {"Nr[DB] 10", "Namn[DB] 20"}},
        {"Namn[DB]\tNr[DB]\tAdress[DB]\t", "40,00\t", {"Namn[DB] 40,00", "Nr[DB] ", "Adress[DB] "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields);
        TdlgListProp d;
        ListLayoutSettings s = NewList();
        s.ListColumnFields = c.fields;
        s.ListColumnWidths = c.widths;
        d.Fill(s, {}, kFonts);
        QStringList rows;
        for (int i = 0; i < Columns(d)->topLevelItemCount(); ++i)
            rows << Columns(d)->topLevelItem(i)->text(0) + " " +
                        Columns(d)->topLevelItem(i)->text(1);
        EXPECT_EQ(rows, c.rows);
    }
}

TEST_F(ListPropTest, OtherColourEntryRunsTheColourDialog) {
    lm::ui::FakeUi fake;
    lm::ui::ScopedUi scoped(fake);
    TdlgListProp d;
    d.Fill(NewList(), {}, kFonts);
    ColorCombo* box = Colour(d, "cbColFontColor");
    // The 16 standard colours plus the entry that opens the colour dialog.
    EXPECT_EQ(box->count(), 17);
    EXPECT_EQ(box->ItemText(16), Utf8ToAnsi("Annan färg..."));
    EXPECT_EQ(box->ItemText(1), Utf8ToAnsi("Mörkröd"));
    fake.ExpectColor(0x00336699, true);
    box->setCurrentIndex(kListCustomColorIndex);
    // Qt emits activated for a user's choice and not for setCurrentIndex, so the test emits it to
    // start the handler that asks for a colour.
    emit box->activated(kListCustomColorIndex);
    EXPECT_EQ(TdlgListProp::ListColor(*box), 0x00336699u);
    // The font sample must follow the choice at once. Red is the low byte, so 0x00336699 becomes
    // QColor(0x99, 0x66, 0x33).
    EXPECT_EQ(d.findChild<QPlainTextEdit*>("mFontCol")->palette().color(QPalette::Text),
              QColor(0x99, 0x66, 0x33));
    fake.ExpectColor(0, false); // cancelled: the custom colour stays
    emit box->activated(kListCustomColorIndex);
    EXPECT_EQ(TdlgListProp::ListColor(*box), 0x00336699u);
    fake.Verify();
}

TEST_F(ListPropTest, OrdinaryColourEntriesTakeTheirColourWithoutTheColourDialog) {
    lm::ui::FakeUi fake;
    lm::ui::ScopedUi scoped(fake);
    for (const char* name : {"cbColFontColor", "cbRowFontColor", "cbLinesColor"}) {
        // Both ends of the standard colours and one between them; the custom entry after 15 is the
        // one that may ask for a colour.
        for (int index : {0, 4, 15}) {
            SCOPED_TRACE(std::string(name) + " " + std::to_string(index));
            TdlgListProp d;
            d.Fill(NewList(), {}, kFonts);
            ColorCombo* box = Colour(d, name);
            box->setCurrentIndex(index);
            EXPECT_NO_THROW(emit box->activated(index));
            EXPECT_TRUE(fake.colorRequests().empty());
            EXPECT_EQ(TdlgListProp::ListColor(*box), StdColors[std::size_t(index)]);
        }
    }
    fake.Verify();
}

TEST_F(ListPropTest, ColourEntriesDrawSwatchesAndTheOtherEntryItsText) {
    TdlgListProp d;
    ColorCombo* box = Colour(d, "cbLinesColor");
    box->SetHint("0000FF");
    // Room for 18 entries of 15 pixels, one more than the box has, so the custom entry at 16 * 15
    // = 240 lies fully inside the image.
    QImage image(80, 15 * 18, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The block ends the painter's life before the pixels are read.
        QPainter p(&image);
        // In the closed box an entry is drawn near the top, in the open list entry 16 lies lower.
        TdlgListProp::cbColFontColorDrawItem(*box, p, 16, QRect(0, 2, 80, 15), false);
        TdlgListProp::cbColFontColorDrawItem(*box, p, 3, QRect(0, 2 * 15, 80, 15), false);
        TdlgListProp::cbColFontColorDrawItem(*box, p, 16, QRect(0, 16 * 15, 80, 15), false);
    }
    EXPECT_EQ(image.pixelColor(40, 9), QColor(0, 0, 255));          // the custom colour
    EXPECT_EQ(image.pixelColor(40, 30 + 7), QColor(0x80, 0x80, 0)); // olive
    // Counts exact blue pixels over entry 16's rows, 240 to 254. A single one would mean that a
    // swatch was drawn there in place of the text.
    int blue = 0;
    for (int y = 16 * 15; y < 17 * 15; ++y)
        for (int x = 0; x < 80; ++x)
            blue += image.pixelColor(x, y) == QColor(0, 0, 255);
    EXPECT_EQ(blue, 0); // in the open list the entry is its text
}

TEST_F(ListPropTest, ExecuteClosedWithABadMeasureStoresNothing) {
    test::TempFolder host;
    test::ScopedEnv env("LM_HOST_DIR", host.path().string());
    lm::ui::FakeUi fake;
    lm::ui::ScopedUi scoped(fake);
    const std::pair<const char*, const char*> cases[] = {
        {"eTop", "-1"}, {"eRight", "x"}, {"eWidth", ""}, {"eHeight", "0"}};
    for (const auto& [box, text] : cases) {
        ListLayout() = NewList();
        // 200 x 300 is not A4, so the width and height boxes are open for editing in the cases
        // that spoil them.
        ListLayout().ListPageWidth = "200";
        ListLayout().ListPageHeight = "300";
        // The structured bindings are copied into captures of their own, as C++ before C++20 does
        // not let a lambda capture them directly. The handler returns Accepted without pressing
        // OK, so the refusal must come from ExecuteListProp after the dialog has closed.
        fake.ExpectModal([box = box, text = text](QDialog& d) {
            Edit(d, "eLeft")->setText("5");
            Edit(d, box)->setText(text);
            return int(QDialog::Accepted);
        });
        EXPECT_FALSE(ExecuteListProp("Nr[DB]\t")) << box << "=" << text;
        // The left margin of 5 was valid, but one bad measure rejects the whole set: the margin
        // stays 20 and the width stays "200", without even the formatting to "200,00".
        EXPECT_EQ(ListLayout().ListMarginLeft, "20") << box;
        EXPECT_EQ(ListLayout().ListPageWidth, "200") << box;
    }
    fake.Verify();
}

TEST_F(ListPropTest, ExecuteStoresOnOkKeepsTheOrientationAndLeavesAllOnCancel) {
    test::TempFolder host;
    host.write("Kund.tab", "Namn\r\n");
    // ExecuteListProp is given no folder; the host folder reaches it through this environment
    // variable, and the table box is filled from the files found there.
    test::ScopedEnv env("LM_HOST_DIR", host.path().string());
    lm::ui::FakeUi fake;
    lm::ui::ScopedUi scoped(fake);
    ListLayout() = NewList();
    ListLayout().ListPageWidth = "200";
    ListLayout().ListPageHeight = "300";
    ListLayout().LastOrientationIndex = 1;

    fake.ExpectModal([](QDialog& d) {
        Combo(d, "cbOrient")->setCurrentIndex(2);
        Edit(d, "eTop")->setText("5");
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(ExecuteListProp("Nr[DB]\tNamn[DB]\t"));
    EXPECT_EQ(ListLayout().LastOrientationIndex, 1);
    EXPECT_EQ(ListLayout().ListMarginTop, "20");

    QStringList tables;
    fake.ExpectModal([&](QDialog& d) {
        for (int i = 0; i < Combo(d, "cbTable")->count(); ++i)
            tables << Combo(d, "cbTable")->itemText(i);
        // Still 1: the 2 chosen in the cancelled run was not remembered.
        EXPECT_EQ(Combo(d, "cbOrient")->currentIndex(), 1);
        Combo(d, "cbOrient")->setCurrentIndex(2);
        Edit(d, "eTop")->setText("10");
        Edit(d, "eLeft")->setText("10");
        Edit(d, "eBottom")->setText("15");
        Edit(d, "eRight")->setText("10");
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(ExecuteListProp("Nr[DB]\tNamn[DB]\t"));
    EXPECT_EQ(tables, QStringList({"Kund"}));
    EXPECT_EQ(ListLayout().LastOrientationIndex, 2);
    EXPECT_EQ(ListLayout().ListPageWidth, "200,00");
    // The settings named no table; the value comes from the box, where Kund is the one entry.
    EXPECT_EQ(ListLayout().ListTable, "Kund");
    EXPECT_EQ(ListLayout().ListPrintRect.Left, 40);
    // At 4 pixels per millimetre the right edge is (200 - 10) * 4 = 760, and the bottom is (300 -
    // 15) * 4 = 1140.
    EXPECT_EQ(ListLayout().ListPrintRect.Right, 760);
    EXPECT_EQ(ListLayout().ListPrintRect.Bottom, 1140);

    fake.ExpectModal([](QDialog& d) {
        EXPECT_EQ(Combo(d, "cbOrient")->currentIndex(), 2); // kept from the last run
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(ExecuteListProp(""));
    fake.Verify();
}

} // namespace
} // namespace lm::editor
