// The layout-properties commands on the editor window: the card size dialog's lists and what
// OK takes back, the label-sheet and list layouts, and the drawn backgrounds.
#include "editor/window/LayoutProperties.h"
#include "editor/document/LayoutSettings.h"
#include "editor/document/ObjectFactory.h"
#include "editor/window/EditorState.h"
#include "editor/window/SheetBackground.h"
#include "editor/window/TMain.h"
#include "engine/controls/TjuRotateLabel.h"
#include "platform/sys/PathMapping.h"
#include "platform/text/Cp1252.h"
#include "platform/text/Locale.h"
#include "platform/text/NumberText.h"
#include "platform/ui/FakeUi.h"
#include "platform/ui/GraphicContainer.h"
#include "platform/ui/GraphicImage.h"
#include "tests/support/TestSupport.h"

#include <QAction>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPixmap>
#include <QToolButton>
#include <gtest/gtest.h>

namespace lm::editor {
namespace {

using lm::test::ScopedEnv;
using lm::test::TempFolder;

// Counts the black pixels of column x from y0 up to but not including y1. Horizontal lines that
// cross the column count too, so the tests compare with thresholds instead of exact numbers where
// rows are drawn.
int BlackInColumn(const gfx::Bitmap& b, int x, int y0, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        n += b.Pixel(x, y) == gfx::kBlack;
    return n;
}

// The scale is 4 pixels per millimetre at 100 %, so the 210 x 297 mm sheet is 840 x 1188 pixels.
// Three columns give label edges at 280 and 560, and seven rows are about 170 pixels high each.
TEST(SheetBackgroundTest, LabelSheetDrawsItsGridMarginsAndFirstLabel) {
    LabelSheetSettings sheet; // 210 x 297, 3 x 7 labels, no margins
    const gfx::Bitmap b = DrawLabelSheetBackground(sheet, 840, 1188, 1.0);
    // This point lies in the middle column and the third row, away from the first label, which is
    // the one drawn in silver.
    EXPECT_EQ(b.Pixel(500, 500), 0x808080u); // grey sheet
    EXPECT_EQ(b.Pixel(100, 100), 0xC0C0C0u); // the first label
    // Dotted lines at 280 and 560 across, none between them.
    EXPECT_GT(BlackInColumn(b, 560, 200, 1000), 100);
    EXPECT_GT(BlackInColumn(b, 280, 200, 1000), 100);
    // 420 and 700 are the middles of the second and third columns. Row edges still cross there, at
    // about 339, 509, 679 and 849, so a few black pixels are expected and the limit is 10, not 0.
    EXPECT_LT(BlackInColumn(b, 420, 200, 1000), 10);
    EXPECT_LT(BlackInColumn(b, 700, 200, 1000), 10);
    // No silver margins.
    EXPECT_EQ(b.Pixel(700, 1100), 0x808080u);

    // 10 mm on the left becomes a band of 40 pixels, from 0 to 40, and 5 mm at the bottom one of
    // 20 pixels, from 1168 to 1188. The points below are taken inside these bands.
    sheet.LabelMarginLeft = "10";
    sheet.LabelMarginBottom = "5";
    const gfx::Bitmap m = DrawLabelSheetBackground(sheet, 840, 1188, 1.0);
    EXPECT_EQ(m.Pixel(20, 600), 0xC0C0C0u);   // left margin
    EXPECT_EQ(m.Pixel(600, 1180), 0xC0C0C0u); // bottom margin
    EXPECT_EQ(m.Pixel(600, 600), 0x808080u);

    // At 200 % the grid is twice as wide.
    const gfx::Bitmap z = DrawLabelSheetBackground(LabelSheetSettings(), 1680, 2376, 2.0);
    // 1680 / 3 = 560, so the second column edge is at 1120, and 840 is now the middle of the
    // second column. A grid that ignored the zoom factor would have no line at 1120.
    EXPECT_GT(BlackInColumn(z, 1120, 400, 2000), 200);
    EXPECT_LT(BlackInColumn(z, 840, 400, 2000), 20);
}

// Sets one margin at a time and looks at all four sides, so a margin applied to the wrong side, or
// to two sides, shows up in the table.
TEST(SheetBackgroundTest, EachMarginIsASilverBandOnItsOwnSideOnly) {
    struct Side {
        const char* name;
        // A pointer to member lets one loop body set a different margin for each table row.
        AnsiString LabelSheetSettings::*margin;
        // With 40 pixels to a band, the right one runs from 800 to 840 and the bottom one from
        // 1148 to 1188. The points also keep clear of the silver first label at the top left,
        // which would otherwise look like a margin.
        QPoint inBand; // 10 mm are 40 pixels at 100 %
    };
    const Side sides[] = {
        {"left", &LabelSheetSettings::LabelMarginLeft, QPoint(20, 600)},
        {"right", &LabelSheetSettings::LabelMarginRight, QPoint(820, 600)},
        {"top", &LabelSheetSettings::LabelMarginTop, QPoint(600, 20)},
        {"bottom", &LabelSheetSettings::LabelMarginBottom, QPoint(600, 1168)},
    };
    for (const Side& side : sides) {
        LabelSheetSettings sheet;
        sheet.*side.margin = "10";
        const gfx::Bitmap b = DrawLabelSheetBackground(sheet, 840, 1188, 1.0);
        for (const Side& other : sides) {
            // Both loops walk the same array by reference, so comparing addresses tells whether
            // the two entries are the same side.
            const gfx::Color expected = &other == &side ? 0xC0C0C0u : 0x808080u;
            EXPECT_EQ(b.Pixel(other.inBand.x(), other.inBand.y()), expected)
                << side.name << " margin, at the " << other.name;
        }
    }
}

// An A4 page whose print area is 180 x 267 mm. At 4 pixels per millimetre it runs from 80 to 800
// across and from 80 to 1148 down, and the pixel positions in the tests below are derived from
// this. No columns are named here.
ListLayoutSettings A4List() {
    ListLayoutSettings list;
    list.ListPageWidth = "210";
    list.ListPageHeight = "297";
    list.ListMarginTop = "20";
    list.ListMarginBottom = "10";
    list.ListMarginLeft = "20";
    list.ListMarginRight = "10";
    list.ListHeadFontSize = "11";
    list.ListRowFontSize = "11";
    list.ListLineWidth = "0,25";
    list.ListColumnLines = true;
    list.ListRowLines = true;
    return list;
}

TEST(SheetBackgroundTest, ListPageFillsItsPrintAreaWithRows) {
    const ListLayoutSettings list = A4List();
    const ListBackground page = DrawListBackground(list, 840, 1188, 1.0);
    EXPECT_EQ(page.picture.Pixel(40, 40), 0xC0C0C0u); // outside the print area
    // 1150 is just below the print area, which ends at (297 - 10) * 4 = 1148.
    EXPECT_EQ(page.picture.Pixel(400, 1150), 0xC0C0C0u);
    // Column lines of the variable columns at a third and two thirds of 180 mm.
    EXPECT_GT(BlackInColumn(page.picture, 80 + 240, 300, 1000), 500);
    // The print area is 720 pixels wide, so its thirds are 240 pixels each, counted from the left
    // edge at 80.
    EXPECT_GT(BlackInColumn(page.picture, 80 + 480, 300, 1000), 500);
    EXPECT_EQ(page.picture.Pixel(85, 85), gfx::kWhite); // inside the print area's corner
    EXPECT_GT(page.rowCount, 20);

    ListLayoutSettings shortPage = list;
    // The page is 150 mm high, or 600 pixels, and its print area ends at 140 mm. That leaves 120
    // mm for the head and the rows instead of 267 mm.
    shortPage.ListPageHeight = "150";
    const ListBackground small = DrawListBackground(shortPage, 840, 600, 1.0);
    EXPECT_LT(small.rowCount, page.rowCount);
    EXPECT_GE(small.rowCount, 1);

    ListLayoutSettings tiny = list;
    // 31 - 20 - 10 leaves a print area 1 mm high, which is 4 pixels. The row count must still not
    // drop to 0.
    tiny.ListPageHeight = "31"; // room for less than one row: one is drawn anyway
    EXPECT_EQ(DrawListBackground(tiny, 840, 124, 1.0).rowCount, 1);
}

// Measures the row height from a drawn page instead of assuming one, since it may depend on font
// metrics, and then puts the bottom of the print area one pixel before, exactly on and one pixel
// after the end of the fourth row.
TEST(SheetBackgroundTest, ARowEndingOnThePrintAreasBottomIsLeftOut) {
    // The head line and the row lines, found at the left edge of a tall page.
    ListLayoutSettings list = A4List();
    // Without column lines, the black pixels found near the left edge come from the horizontal
    // lines.
    list.ListColumnLines = false;
    const ListBackground tall = DrawListBackground(list, 840, 1188, 1.0);
    std::vector<int> lines;
    for (int y = 80; y < 1148; ++y)
        if (tall.picture.Pixel(85, y) == gfx::kBlack)
            lines.push_back(y);
    // Must stop the test if it fails, because lines[5] is read below.
    ASSERT_GE(lines.size(), 6u);
    const int y0 = lines[0];
    const int h = lines[1] - lines[0];
    // Guards the measurement. A line more than one pixel thick would give neighbouring entries and
    // h = 1, and a very small h would let the one-pixel shifts below reach another row.
    ASSERT_GT(h, 2);
    // The first six lines must be evenly spaced, otherwise y0 + n * h would not tell where row n
    // ends.
    ASSERT_EQ(lines[5], y0 + 5 * h);
    // The print area ends at (page height - 10 mm) * 4 pixels.
    const auto withBottom = [&](int bottom) {
        // Only the page height changes and the bitmap keeps its size, so y0 and h stay valid. For
        // bottom = 400 the height is 400 / 4 + 10 = 110 mm, and the print area ends at (110 - 10)
        // * 4 = 400 again.
        ListLayoutSettings page = list;
        page.ListPageHeight = FloatToStr(bottom / 4.0 + 10);
        return DrawListBackground(page, 840, 1188, 1.0);
    };
    const int fourth = y0 + 4 * h; // where a fourth row would end
    // A row counts only if its end lies strictly above the bottom. With y0 = 100 and h = 20 the
    // fourth row would end at 180: bottoms of 179 and 180 give three rows, 181 gives four.
    const struct Case {
        int bottom;
        int rows;
    } cases[] = {{fourth - 1, 3}, {fourth, 3}, {fourth + 1, 4}};
    for (const Case& c : cases) {
        const ListBackground page = withBottom(c.bottom);
        EXPECT_EQ(page.rowCount, c.rows) << c.bottom;
        // The third row's line is there in all three cases. The fourth one must agree with the row
        // count, so that the number reported and the picture drawn cannot drift apart.
        EXPECT_EQ(page.picture.Pixel(85, y0 + 3 * h), gfx::kBlack) << c.bottom;
        EXPECT_EQ(page.picture.Pixel(85, fourth) == gfx::kBlack, c.rows == 4) << c.bottom;
    }
}

TEST(SheetBackgroundTest, ThePrintAreasSidesAreLinedOnlyWithColumnLines) {
    for (const bool lines : {true, false}) {
        ListLayoutSettings list = A4List();
        // With row lines off, nothing horizontal crosses the columns looked at, which allows the
        // exact count of 0 below.
        list.ListRowLines = false;
        list.ListColumnLines = lines;
        const ListBackground page = DrawListBackground(list, 840, 1188, 1.0);
        // The print area runs from 80 to 800 pixels across.
        for (const int x : {80, 799}) {
            // 799 is the last pixel inside an area that ends at 800, so the right side line has to
            // lie within the print area. Over 600 of the 700 pixels looked at must be black: these
            // lines are close to solid.
            if (lines)
                EXPECT_GT(BlackInColumn(page.picture, x, 300, 1000), 600) << x;
            else
                EXPECT_EQ(BlackInColumn(page.picture, x, 300, 1000), 0) << x;
        }
    }
}

// Compares whole pictures, because the drawn text can't be read back. The head "Namn[DB]=Kund"
// must look exactly like plain "Kund". The last comparison shows that the head text has an effect
// at all; without it, a page drawn with no heads would pass.
TEST(SheetBackgroundTest, AColumnHeadShowsTheTextAfterItsEqualsSign) {
    ListLayoutSettings named = A4List();
    named.ListColumnFields = "Namn[DB]=Kund\tNr[DB]\t";
    // One width in millimetres per column, each ended by a tab like the field names, and with a
    // decimal comma.
    named.ListColumnWidths = "40,00\t12,5\t";
    ListLayoutSettings shown = named;
    shown.ListColumnFields = "Kund\tNr[DB]\t";
    ListLayoutSettings other = named;
    other.ListColumnFields = "Namn[DB]\tNr[DB]\t";
    const QImage page = DrawListBackground(named, 840, 1188, 1.0).picture.Image();
    EXPECT_EQ(page, DrawListBackground(shown, 840, 1188, 1.0).picture.Image());
    EXPECT_NE(page, DrawListBackground(other, 840, 1188, 1.0).picture.Image());
}

TEST(SheetBackgroundTest, FixedColumnsDrawTheirLinesAtTheirWidths) {
    ListLayoutSettings list = A4List();
    list.ListColumnFields = "Namn[DB]=Kund\tNr[DB]\t";
    list.ListColumnWidths = "40,00\t12,5\t";
    const ListBackground page = DrawListBackground(list, 840, 1188, 1.0);
    // Fixed widths add up from the left edge at 80: 40 mm is 160 pixels, and 12.5 mm adds 50,
    // which puts the second line at 80 + 210.
    EXPECT_GT(BlackInColumn(page.picture, 80 + 160, 300, 1000), 500);
    EXPECT_GT(BlackInColumn(page.picture, 80 + 210, 300, 1000), 500);
    EXPECT_LT(BlackInColumn(page.picture, 80 + 320, 300, 1000), 100); // only row lines
}

// Shared setup for the tests that run the window's commands. The list, label and stripe settings
// and the decimal separator are global, so they are put into a known state before each test and
// again after it. The members are built in the order declared and destroyed in reverse: host must
// come before the two environment entries that use its path, and fake before the scope that refers
// to it.
class LayoutPropertiesTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedSeparator = DecimalSeparator();
        // The tests write numbers such as "0,25" and expect them back in that form, so the
        // separator can't be left to whatever was set before.
        SetDecimalSeparator(',');
        ResetLayoutSettings();
    }
    void TearDown() override {
        // Runs for every test in the fixture. Tests that open several dialogs in turn also call it
        // in between, to settle one expectation before setting the next.
        fake.Verify();
        ResetLayoutSettings();
        SetDecimalSeparator(savedSeparator);
    }
    char savedSeparator = '.';
    TempFolder host;
    ScopedEnv hostDir{"LM_HOST_DIR", host.path().string()};
    ScopedEnv hostIni{"LM_HOST_INI", (host / "host.ini").string()};
    ui::FakeUi fake;
    ui::ScopedUi scope{fake};
};

// The name is the Qt object name. findChild returns null when the name or the type doesn't match,
// and the callers use the result directly.
QComboBox* Combo(QDialog& d, const char* name) {
    return d.findChild<QComboBox*>(name);
}
QLineEdit* Edit(QDialog& d, const char* name) {
    return d.findChild<QLineEdit*>(name);
}
// Keeps the order of the list, so comparing the result checks the sorting and the fixed first
// entries as well as the contents.
QStringList Items(QComboBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// Each file feeds one list: .lmm the templates, .lmc the back sides, .lmx the chip layouts, and
// the .tab in the host folder the tables. The first run takes new values with OK, the second
// reopens the dialog and cancels.
TEST_F(LayoutPropertiesTest, CardSizeDialogOffersTheFoldersLayoutsAndTakesItsValues) {
    TempFolder layouts;
    layouts.write("Mall.lmm", "typcsz\twid85.60\thei54.00\t\r\n");
    layouts.write("Bak.lmc", "typcsz\twid85.60\thei54.00\t\r\n");
    layouts.write("kort.lmx", "x");
    host.write("Kund.tab", "Namn\r\nAdress\r\n");
    TMain w;
    // ny.lma is never written. Its path only tells the dialog which folder to list.
    w.FLayoutPath = Utf8ToAnsi((layouts.path() / "ny.lma").string());
    // The name is stored without an extension, yet it must select the entry "kort.lmx".
    MagStripe().ChipLayoutName = "kort";
    fake.ExpectModal([&](QDialog& d) {
        EXPECT_EQ(
            Items(Combo(d, "cbMould")),
            QStringList({AnsiToQString(NoneEntry), AnsiToQString(FrontAndBackEntry), "Mall"}));
        EXPECT_EQ(Combo(d, "cbMould")->currentText(), AnsiToQString(NoneEntry));
        EXPECT_EQ(Items(Combo(d, "cbBack")), QStringList({AnsiToQString(NoneEntry), "Bak"}));
        EXPECT_EQ(Combo(d, "cbChipLayout")->currentText(), "kort.lmx");
        EXPECT_EQ(Items(Combo(d, "cbTable")), QStringList({AnsiToQString(NoneEntry), "Kund"}));
        // Typed with a point although the decimal separator is a comma, and still taken: 85.6 * 4
        // = 342.4 gives the card width of 342 checked below, and 54 * 4 = 216 the height.
        Edit(d, "eWidth")->setText("85.6");
        Edit(d, "eHeight")->setText("54");
        // Entry 1 is front and back, not a file. It is stored under the fixed name
        // "BacksideNewPage" and must be turned back into the entry when the dialog opens again.
        Combo(d, "cbMould")->setCurrentIndex(1);
        Combo(d, "cbBack")->setCurrentIndex(1);
        // Entry 0 stands for no chip layout and clears the stored name.
        Combo(d, "cbChipLayout")->setCurrentIndex(0);
        Combo(d, "cbTable")->setCurrentIndex(1);
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(w.CardSize1Click());
    fake.Verify();
    const LayoutHeaderValues& h = w.document().Header();
    EXPECT_TRUE(w.FPropertiesAccepted);
    EXPECT_EQ(w.pCard->width(), 342);
    EXPECT_EQ(w.pCard->height(), 216);
    EXPECT_EQ(h.FPageTemplate, "BacksideNewPage");
    EXPECT_EQ(h.FBackSide, "Bak");
    EXPECT_EQ(MagStripe().ChipLayoutName, "");
    EXPECT_EQ(h.FDataTable, "Kund");
    // The fields are read from the lines of Kund.tab when the table is chosen.
    EXPECT_EQ(w.document().DataFields().fields, (AnsiStringList{"Namn", "Adress"}));
    EXPECT_TRUE(w.btSave->isEnabled());
    EXPECT_TRUE(w.CardAreaVisible());

    // Reopened, the front-and-back entry shows again; Cancel changes nothing.
    fake.ExpectModal([&](QDialog& d) {
        EXPECT_EQ(Combo(d, "cbMould")->currentText(), AnsiToQString(FrontAndBackEntry));
        EXPECT_EQ(Combo(d, "cbBack")->currentText(), "Bak");
        Edit(d, "eWidth")->setText("10");
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(w.CardSize1Click());
    EXPECT_FALSE(w.FPropertiesAccepted);
    // The cancelled 10 mm would have made the card 40 pixels wide.
    EXPECT_EQ(w.pCard->width(), 342);
}

// The templates offered are those next to the layout being edited: a layout saved elsewhere
// offers its new folder's, an unsaved one the folder it was to be written to.
TEST_F(LayoutPropertiesTest, TheTemplatesOfferedAreThoseOfTheLayoutsOwnFolder) {
    TempFolder opened;
    TempFolder savedTo;
    opened.write("Gammal.lmm", "typcsz\twid85.60\thei54.00\t\r\n");
    savedTo.write("Ny.lmm", "typcsz\twid85.60\thei54.00\t\r\n");
    const std::filesystem::path layout =
        opened.write("kort.lma", "typcsz\tver4.12\twid85.60\thei53.98\t\r\n");
    // Opens the dialog just to read the template list and cancels it, so asking doesn't change the
    // window under test. The names are joined into one string, which gives readable failures.
    auto offered = [&](TMain& w) {
        QStringList items;
        fake.ExpectModal([&](QDialog& d) {
            items = Items(Combo(d, "cbMould"));
            return int(QDialog::Rejected);
        });
        EXPECT_FALSE(w.CardSize1Click());
        fake.Verify();
        return items.mid(2).join('|').toStdString(); // after "[Ingen]" and front and back
    };
    TMain w;
    ASSERT_TRUE(w.OpenLayout(Utf8ToAnsi(layout.string())));
    EXPECT_EQ(offered(w), "Gammal");
    // Saving elsewhere must move the window to the new folder. The two folders hold differently
    // named templates, so the answer shows which one was listed.
    ASSERT_TRUE(w.SaveLayout(Utf8ToAnsi((savedTo / "kort.lma").string())).ok);
    EXPECT_EQ(offered(w), "Ny");

    TMain fresh;
    // A path that was set but never saved to: its folder is used although ny.lma doesn't exist.
    fresh.FLayoutPath = Utf8ToAnsi((opened / "ny.lma").string());
    EXPECT_EQ(offered(fresh), "Gammal");

    // Nothing named: the program's folder.
    TempFolder program;
    program.write("Program.lmm", "typcsz\twid85.60\thei54.00\t\r\n");
    TMain unnamed;
    unnamed.FAppDir = Utf8ToAnsi(program.path().string());
    EXPECT_EQ(offered(unnamed), "Program");
}

// Nothing is edited in the dialog. OK alone marks the document as modified, and Cancel leaves it
// as it was. Each answer gets a window of its own, so the first can't influence the second.
TEST_F(LayoutPropertiesTest, OnlyAcceptedCardPropertiesCountAsAChangeOfTheLayout) {
    for (const int answer : {int(QDialog::Rejected), int(QDialog::Accepted)}) {
        SCOPED_TRACE(answer);
        TMain w;
        ASSERT_FALSE(w.document().Modified());
        ASSERT_FALSE(w.Save1->isEnabled());
        fake.ExpectModal([answer](QDialog&) { return answer; });
        w.CardSize1Click();
        EXPECT_EQ(w.document().Modified(), answer == QDialog::Accepted);
        // Both the command and its tool button offer the save.
        EXPECT_EQ(w.Save1->isEnabled(), answer == QDialog::Accepted);
        EXPECT_EQ(w.btSave->isEnabled(), answer == QDialog::Accepted);
    }
}

TEST_F(LayoutPropertiesTest, ChipLayoutsAreListedByNameAndXmlOnesOnlyWithTheMarkerFile) {
    TempFolder layouts;
    // Written out of order, to test the sorting by name. kort.lma has neither of the two
    // extensions and must not appear in the list.
    for (const char* name : {"d.lmx", "b.xml", "f.lmx", "a.lmx", "e.xml", "c.lmx", "kort.lma"})
        layouts.write(name, "x");
    // The run without the marker has to come first: the marker file goes into the fixture's host
    // folder and stays there for the rest of the test.
    for (const bool marker : {false, true}) {
        SCOPED_TRACE(marker);
        if (marker)
            host.write("rurevedizaravedod.txt", "");
        TMain w;
        w.FLayoutPath = Utf8ToAnsi((layouts.path() / "ny.lma").string());
        const QString unused = QString::fromUtf8("(Använs ej)");
        // With the marker, both kinds are sorted together by name, so b.xml comes between a.lmx
        // and c.lmx and isn't put in a group of its own.
        const QStringList expected =
            marker ? QStringList{unused, "a.lmx", "b.xml", "c.lmx", "d.lmx", "e.xml", "f.lmx"}
                   : QStringList{unused, "a.lmx", "c.lmx", "d.lmx", "f.lmx"};
        fake.ExpectModal([&](QDialog& d) {
            EXPECT_EQ(Items(Combo(d, "cbChipLayout")).join('|').toStdString(),
                      expected.join('|').toStdString());
            return int(QDialog::Rejected);
        });
        EXPECT_FALSE(w.CardSize1Click());
        fake.Verify();
    }
}

// A document opened as .lmc is itself a back side, so it is offered neither a template nor another
// back side.
TEST_F(LayoutPropertiesTest, BackSideLayoutsHideTheTemplateGroups) {
    TMain w;
    w.document().SetOpeningExtension(".lmc");
    fake.ExpectModal([](QDialog& d) {
        // isHidden reports whether the group itself was hidden, while isVisible would also be
        // false just because the dialog isn't on the screen.
        EXPECT_TRUE(d.findChild<QWidget*>("gbMall")->isHidden());
        EXPECT_TRUE(d.findChild<QWidget*>("gbBaksida")->isHidden());
        // Short, but never squeezed below what the groups left need.
        EXPECT_GE(d.minimumHeight(), 207);
        EXPECT_GE(d.minimumHeight(), d.layout()->totalMinimumSize().height());
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(w.CardSize1Click());
}

// Follows the whole command: the list dialog opens with the defaults, OK sets the header flags and
// the card size, and the page is drawn as the card's background.
TEST_F(LayoutPropertiesTest, NewListLayoutRunsTheListDialogAndDrawsThePage) {
    TMain w;
    fake.ExpectModal([](QDialog& d) {
        EXPECT_EQ(d.objectName(), "TdlgListProp");
        EXPECT_EQ(Edit(d, "eTop")->text(), "20");
        return int(QDialog::Accepted);
    });
    w.NyLista1Click();
    EXPECT_TRUE(w.FPropertiesAccepted);
    EXPECT_FALSE(w.FNewLayoutPending);
    const LayoutHeaderValues& h = w.document().Header();
    EXPECT_TRUE(h.IsListLayout);
    EXPECT_FALSE(h.IsLabelLayout);
    // 210 * 4 = 840 and 297 * 4 = 1188: the card takes the size of the whole page, not of the
    // print area.
    EXPECT_EQ(w.pCard->width(), 840);
    EXPECT_EQ(w.pCard->height(), 1188);
    EXPECT_EQ(w.document().DefaultTextFont().Name(), "Arial");
    ASSERT_EQ(w.pCard->Count(), 1); // the page behind the (no) objects
    EXPECT_EQ(w.pCard->At(0), &w.layoutProperties().imBG());
    // Drawing the page also stores the row count and the print rectangle in the list settings. The
    // left edge is the 20 mm margin, 20 * 4 = 80.
    EXPECT_GT(ListLayout().ListRowCount, 20);
    EXPECT_EQ(ListLayout().ListPrintRect.Left, 80);
    EXPECT_EQ(w.layoutProperties().imBG().Bitmap().Pixel(40, 40), 0xC0C0C0u);

    // At 200 % the page is drawn again at the card's size.
    w.N1001Click(w.N2001);
    EXPECT_EQ(w.layoutProperties().imBG().Width(), 1680);
    EXPECT_EQ(w.layoutProperties().imBG().Bitmap().Width(), 1680);
}

// Gives the settings values that differ from the defaults, so a field that isn't reset is noticed.
TEST_F(LayoutPropertiesTest, ANewListLayoutStartsFromTheDefaultsNotFromTheListBefore) {
    ListLayoutSettings& list = ListLayout();
    list.ListPageWidth = "100";
    list.ListPageHeight = "150";
    list.ListMarginTop = list.ListMarginBottom = list.ListMarginLeft = list.ListMarginRight = "3";
    list.ListColumnFields = "Namn[DB]\t";
    list.ListColumnWidths = "40\t";
    list.ListHeadFontSize = list.ListRowFontSize = "20";
    list.ListRowHeight = "9";
    list.ListLineWidth = "2";
    list.ListHeadFont.SetName("Courier New");
    list.ListRowFont.SetName("Courier New");
    list.ListBackColor = 0x00FFFF;
    list.ListLineColor = 0x0000FF;
    list.ListColumnLines = list.ListRowLines = false;
    TMain w;
    // The checks run inside the dialog callback because the defaults must be in place by the time
    // the dialog opens, not just after OK.
    fake.ExpectModal([&w](QDialog&) {
        const ListLayoutSettings& l = ListLayout();
        EXPECT_EQ(l.ListPageWidth, "210");
        EXPECT_EQ(l.ListPageHeight, "297");
        EXPECT_EQ(l.ListMarginTop, "20");
        EXPECT_EQ(l.ListMarginBottom, "10");
        EXPECT_EQ(l.ListMarginLeft, "20");
        EXPECT_EQ(l.ListMarginRight, "10");
        EXPECT_EQ(l.ListColumnFields, "");
        EXPECT_EQ(l.ListColumnWidths, "");
        EXPECT_EQ(l.ListHeadFontSize, "11");
        EXPECT_EQ(l.ListRowFontSize, "11");
        EXPECT_EQ(l.ListRowHeight, "");
        EXPECT_EQ(l.ListLineWidth, "0,25");
        // The fonts follow the document's default text font, so they are compared with it and not
        // with a fixed name.
        EXPECT_EQ(l.ListHeadFont.Name(), w.document().DefaultTextFont().Name());
        EXPECT_EQ(l.ListRowFont.Name(), w.document().DefaultTextFont().Name());
        EXPECT_EQ(l.ListBackColor, gfx::kWhite);
        EXPECT_EQ(l.ListLineColor, gfx::kBlack);
        EXPECT_TRUE(l.ListColumnLines);
        EXPECT_TRUE(l.ListRowLines);
        return int(QDialog::Rejected);
    });
    w.NyLista1Click();
}

// Shows the order of preference for a new layout's table. The default table wins if its file is in
// sys, as in the second case. In the third case its file is missing, and the table in sys is
// proposed instead. In the first case the table beside the program goes before the one in sys. In
// the last case none of these applies and the document's own "Tabell" stays, although another
// table lies in sys.
TEST_F(LayoutPropertiesTest, ANewLayoutProposesTheHostsTable) {
    struct Case {
        std::vector<const char*> files; // in the host folder
        const char* defaultTable;
        const char* proposed;
    };
    const Case cases[] = {
        {{"lumora.exe", "lumora.tab", "sys/lumoran.tab"}, "", "Lumora"},
        {{"lumora.tab", "sys/Kunder.tab", "sys/lumoran.tab"}, "Kunder", "Kunder"},
        {{"sys/lumoran.tab"}, "Saknas", "LumoraN"},
        {{"sys/Kunder.tab"}, "", "Tabell"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.proposed);
        // Hides the fixture's member of the same name. A new folder for each case keeps one case's
        // files from being found by the next; the window learns of it through FAppDir.
        TempFolder host;
        std::filesystem::create_directory(host / "sys");
        for (const char* file : c.files)
            host.write(file, "x");
        TMain w;
        w.FAppDir = Utf8ToAnsi(host.path().string()) + "/";
        w.document().Header().FDataTable = "Tabell";
        w.document().Header().FDefaultTable = c.defaultTable;
        // Set by hand to stand for a new layout whose properties haven't been accepted yet.
        w.FNewLayoutPending = true;
        AnsiString proposed;
        fake.ExpectModal([&proposed](QDialog& d) {
            proposed = QStringToAnsi(d.findChild<QComboBox*>("cbTable")->currentText());
            return int(QDialog::Rejected);
        });
        w.CardSize1Click();
        EXPECT_EQ(proposed, c.proposed);
    }
}

// Choosing the first entry must clear both the table name and the fields already loaded. Clearing
// the name alone would leave the layout with fields of a table it no longer has.
TEST_F(LayoutPropertiesTest, ChoosingNoTableLeavesTheLayoutWithoutFields) {
    TMain w;
    w.ShowCardArea();
    w.document().Header().FDataTable = "Kunder";
    w.document().DataFields().fields = {"Namn", "Nummer"};
    fake.ExpectModal([](QDialog& d) {
        auto* table = d.findChild<QComboBox*>("cbTable");
        table->setCurrentIndex(0); // "[Ingen]"
        EXPECT_EQ(table->currentText(), "[Ingen]");
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(w.CardSize1Click());
    EXPECT_EQ(w.document().Header().FDataTable, "");
    EXPECT_TRUE(w.document().DataFields().fields.empty());
}

TEST_F(LayoutPropertiesTest, AcceptedPropertiesOfALayoutKeepItsObjects) {
    enum Kind { Card, Label, List };
    // Card leaves both header flags false; the other two kinds set one each, so the same command
    // is tested on all three kinds of layout.
    for (const Kind kind : {Card, Label, List}) {
        SCOPED_TRACE(int(kind));
        TMain w;
        w.document().Header().IsLabelLayout = kind == Label;
        w.document().Header().IsListLayout = kind == List;
        if (kind == List)
            SetListDefaults(ListLayout(),
                            w.document().DefaultTextFont()); // a page the dialog takes
        LayoutObject* shape = CreateLayoutObject(
            w.document(), "typshp\tlft10,00\ttop10,00\twid20,00\thei10,00\tbcl-1\tpcl0\t"
                          "psz0,25\tknd0\t");
        ASSERT_NE(shape, nullptr);
        fake.ExpectModal([](QDialog&) { return int(QDialog::Accepted); });
        EXPECT_TRUE(w.CardSize1Click());
        fake.Verify();
        ASSERT_EQ(w.document().Count(), 1);
        // Compares addresses: the object must be the very same one, not a copy built anew from its
        // description.
        EXPECT_EQ(&w.document().At(0), shape);
    }
}

// After Cancel the layout is still waiting for its properties, and no sheet has been drawn on the
// card.
TEST_F(LayoutPropertiesTest, CancelledNewLayoutStaysPending) {
    TMain w;
    fake.ExpectModal([](QDialog&) { return int(QDialog::Rejected); });
    w.Nyetikettlayout1Click();
    EXPECT_TRUE(w.FNewLayoutPending);
    EXPECT_FALSE(w.FPropertiesAccepted);
    EXPECT_EQ(w.pCard->Count(), 0);
}

TEST_F(LayoutPropertiesTest, NewLabelLayoutDrawsTheSheetAndHidesTheTableWhenEmbedded) {
    TMain w;
    // A global flag, so it reaches the window without being passed to it and has to be set before
    // the command runs.
    EmbeddedMode = true;
    fake.ExpectModal([](QDialog& d) {
        EXPECT_EQ(d.objectName(), "TdlgEtikProp");
        EXPECT_TRUE(d.findChild<QWidget*>("gbOther")->isHidden());
        Edit(d, "eColumns")->setText("2");
        Edit(d, "eRows")->setText("4");
        return int(QDialog::Accepted);
    });
    w.Nyetikettlayout1Click();
    // Put back before the checks, because a failing ASSERT leaves the test at once and would carry
    // the flag over into later tests.
    EmbeddedMode = false;
    EXPECT_TRUE(w.document().Header().IsLabelLayout);
    EXPECT_EQ(LabelSheet().LabelColumns, 2);
    ASSERT_EQ(w.pCard->Count(), 1);
    const gfx::Bitmap& sheet = w.layoutProperties().imBG().Bitmap();
    EXPECT_EQ(sheet.Width(), 840);
    // 840 / 2 = 420. With the default of three columns this was the middle of a label, so a line
    // here shows that the typed number was used.
    EXPECT_GT(BlackInColumn(sheet, 420, 200, 1000), 100); // the middle line of two columns
    EXPECT_TRUE(w.btSave->isEnabled());
}

// The dialog needs both a background name and a loaded picture. Either one alone shows nothing.
TEST_F(LayoutPropertiesTest, TheDialogShowsTheLayoutsBackgroundOnlyWhenItHasOne) {
    struct Case {
        const char* name;
        bool picture;
        bool shown;
    };
    const Case cases[] = {{"bild.bmp", true, true}, {"bild.bmp", false, false}, {"", true, false}};
    for (const Case& c : cases) {
        TMain w;
        w.ShowCardArea();
        if (c.picture) {
            gfx::Bitmap red(40, 20);
            // The colour has red in its lowest byte, so 0x0000FF is red and must come out as
            // QColor(255, 0, 0) in the dialog.
            red.Fill(0x0000FF);
            w.document().Background().picture = red;
        }
        w.document().Header().FBackgroundName = c.name;
        fake.ExpectModal([&c](QDialog& d) {
            const QPixmap shown = d.findChild<QLabel*>("ImBG")->pixmap();
            EXPECT_EQ(!shown.isNull(), c.shown) << c.name << c.picture;
            // A null pixmap has no pixels to compare, so the colour is checked only when there is
            // a picture.
            if (!shown.isNull()) {
                EXPECT_EQ(shown.toImage().pixelColor(5, 5), QColor(255, 0, 0));
            }
            return int(QDialog::Rejected);
        });
        EXPECT_FALSE(w.CardSize1Click());
    }
}

TEST_F(LayoutPropertiesTest, EmptyBackgroundNameRemovesThePicture) {
    TMain w;
    gfx::Bitmap red(10, 10);
    w.document().Background().picture = red;
    w.document().Header().FBackgroundName = "bild.bmp";
    // Puts the picture on the card first; otherwise the count of 0 after its removal would prove
    // nothing.
    w.layoutProperties().ShowBackground();
    EXPECT_EQ(w.pCard->Count(), 1);
    w.SetBackground("");
    EXPECT_EQ(w.pCard->Count(), 0);
    EXPECT_EQ(w.document().Header().FBackgroundName, "");
    // A name found nowhere also removes it.
    w.document().Background().picture = red;
    // Both values are set again because the call above cleared them. The old name must not survive
    // a failed lookup either.
    w.document().Header().FBackgroundName = "a.bmp";
    w.SetBackground("saknas.bmp");
    EXPECT_EQ(w.pCard->Count(), 0);
    EXPECT_EQ(w.document().Header().FBackgroundName, "");
}

// On the card the picture alone decides: no background name is set here, unlike in the dialog,
// which also wants the name. A sheet drawing left over in a document that is neither a label nor a
// list layout neither replaces the picture nor appears without one.
TEST_F(LayoutPropertiesTest, TheCardShowsTheBackgroundPictureOnlyWhenThereIsOne) {
    struct Case {
        const char* what;
        const char* drawing; // a sheet drawing of a layout that is not one of its kind
        bool picture;
        bool onCard;
    };
    const Case cases[] = {
        {"picture", "", true, true},
        {"no picture", "", false, false},
        {"label drawing, picture", "etik", true, true},
        {"list drawing, no picture", "list", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TMain w;
        w.document().Background().drawing = c.drawing;
        if (c.picture) {
            // Width and height differ, so mixing them up would be noticed below.
            gfx::Bitmap red(12, 7);
            red.Fill(0x0000FF);
            w.document().Background().picture = red;
        }
        w.layoutProperties().ShowBackground();
        ASSERT_EQ(w.pCard->Count(), c.onCard ? 1 : 0);
        if (c.onCard) {
            // The cast gives null if the first control on the card isn't an image.
            const auto* shown = dynamic_cast<const ui::ImageControl*>(w.pCard->At(0));
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(shown->PictureWidth(), 12);
            EXPECT_EQ(shown->PictureHeight(), 7);
        }
        // Taking the picture away takes the background off the card again.
        w.document().Background().picture = gfx::Bitmap();
        w.layoutProperties().ShowBackground();
        EXPECT_EQ(w.pCard->Count(), 0);
    }
}

// "a.2024.lmm" must become "a.2024" and not "a". The result is sorted, although b was written
// first, and c.lmc doesn't match the pattern.
TEST_F(LayoutPropertiesTest, ListFilesWithoutExtCutsAtTheLastPoint) {
    TempFolder f;
    f.write("b.lmm", "");
    f.write("a.2024.lmm", "");
    f.write("c.lmc", "");
    EXPECT_EQ(LayoutProperties::ListFilesWithoutExt(Utf8ToAnsi(f.path().string()), "*.lmm"),
              (AnsiStringList{"a.2024", "b"}));
}

// The background of an opened layout lies beside it, not in the host folder the dialog names:
// OK without a new picture keeps it on the card.
TEST_F(LayoutPropertiesTest, AcceptedPropertiesKeepTheBackgroundOfTheOpenedLayout) {
    TempFolder layouts;
    QImage picture(12, 7, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(QString::fromStdString((layouts / "bild.bmp").string())));
    const auto file =
        layouts.write("kort.lma", "typcsz\tver4.12\twid80,00\thei50,00\tbgbbild.bmp\t\r\n");
    TMain w;
    ASSERT_TRUE(w.OpenLayout(sys::FromNativePath(file)));
    ASSERT_EQ(w.document().Header().FBackgroundName, "bild.bmp");
    // Makes sure that opening really loaded the picture, so that the check after OK compares with
    // a known state.
    ASSERT_EQ(w.document().Background().picture.Width(), 12);
    // The dialog holds the bare file name. Looking that name up again in the host folder would
    // find nothing, and a name found nowhere takes the picture off the card, so OK with the name
    // unchanged must leave the picture alone.
    fake.ExpectModal([](QDialog& d) {
        EXPECT_EQ(d.findChild<QLineEdit*>("eBG")->text(), "bild.bmp");
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(w.CardSize1Click());
    EXPECT_EQ(w.document().Header().FBackgroundName, "bild.bmp");
    EXPECT_EQ(w.document().Background().picture.Width(), 12);
    ASSERT_EQ(w.pCard->Count(), 1);
    const auto* shown = dynamic_cast<const ui::ImageControl*>(w.pCard->At(0));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->PictureWidth(), 12);
}

// Another table of an opened layout names its data texts by the new table's fields.
TEST_F(LayoutPropertiesTest, AnotherTableRenamesTheDataTextsOfTheOpenedLayout) {
    host.write("Gammal.tab", "Kund=CUST\r\n");
    host.write("Ny.tab", "Kunde=CUST\r\n");
    TempFolder layouts;
    const auto file = layouts.write(
        "kort.lma", "typcsz\tver4.12\twid80,00\thei50,00\ttblGammal\t\r\n"
                    "typdtx\tlft5,00\ttop5,00\twid20,00\thei5,00\tang0\tfnmArial\tfsz2,67\t"
                    "fsp8\tfst0\tcol0\tfxs0\tdatCUST[DB]\r\n"
                    "typshp\tlft5,00\ttop20,00\twid20,00\thei10,00\tbcl-1\tpcl0\tpsz0,25\tknd0\t"
                    "\r\n");
    TMain w;
    ASSERT_TRUE(w.OpenLayout(sys::FromNativePath(file)));
    ASSERT_EQ(w.document().Count(), 2);
    // Fetches the object again on each call, so no pointer is held across the dialog, where the
    // control might be replaced.
    auto caption = [&] { return w.document().At(0).ControlAs<TjuRotateLabel>()->Caption(); };
    ASSERT_EQ(caption(), "{Kund[DB]}");
    fake.ExpectModal([](QDialog& d) {
        Combo(d, "cbTable")->setCurrentText("Ny");
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(w.CardSize1Click());
    EXPECT_EQ(w.document().Header().FDataTable, "Ny");
    EXPECT_EQ(caption(), "{Kunde[DB]}");
    ASSERT_EQ(w.document().Count(), 2);
    // The shape has no data field and must come through the renaming in its old place.
    EXPECT_EQ(w.document().At(1).Kind(), ObjectKind::Shape);
}

// The table's name is taken over, but when its file can't be read the old fields and captions stay
// in use.
TEST_F(LayoutPropertiesTest, ATableWhoseFileCannotBeReadKeepsTheFieldsAndTheObjects) {
    host.write("Gammal.tab", "Kund=CUST\r\n");
    // The second line is 1,048,577 characters long, one more than 1 MiB. The first line is well
    // formed, so a table that was taken over halfway would show up as the caption "{Kunde[DB]}".
    host.write("Lang.tab", "Kunde=CUST\r\n" + std::string((1 << 20) + 1, 'x') + "\r\n");
    TempFolder layouts;
    const auto file = layouts.write(
        "kort.lma", "typcsz\tver4.12\twid80,00\thei50,00\ttblGammal\t\r\n"
                    "typdtx\tlft5,00\ttop5,00\twid20,00\thei5,00\tang0\tfnmArial\tfsz2,67\t"
                    "fsp8\tfst0\tcol0\tfxs0\tdatCUST[DB]\r\n");
    TMain w;
    ASSERT_TRUE(w.OpenLayout(sys::FromNativePath(file)));
    fake.ExpectModal([](QDialog& d) {
        Combo(d, "cbTable")->setCurrentText("Lang");
        return int(QDialog::Accepted);
    });
    // The failed read has to be dealt with inside the command and must not come out of it as an
    // exception.
    EXPECT_NO_THROW(w.CardSize1Click());
    EXPECT_EQ(w.document().Header().FDataTable, "Lang");
    ASSERT_EQ(w.document().Count(), 1);
    EXPECT_EQ(w.document().At(0).ControlAs<TjuRotateLabel>()->Caption(), "{Kund[DB]}");
    EXPECT_EQ(w.document().DataFields().GetDataFieldList(), "Kund[DB]\t");
}

} // namespace
} // namespace lm::editor
