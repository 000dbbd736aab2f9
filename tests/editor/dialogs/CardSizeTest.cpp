/*
 * Drives TdlgCardSize from the outside: a test puts values in through a setter or Fill, works
 * child widgets found by object name, and checks what the widgets show or what CopyBack and
 * ExecuteCardSize hand back. The fixture installs a FakeUi for the life of each test. Answers to
 * modal dialogs and file choosers have to be queued on it before the call that opens them, and
 * Verify closes the tests that queue some. The fixture also sets a decimal comma, which is why
 * expected sizes read like "85,60".
 */
#include "editor/dialogs/dlgCardSize.h"
#include "platform/gfx/BmpCodec.h"
#include "platform/gfx/Metafile.h"
#include "platform/gfx/Picture.h"
#include "platform/text/Cp1252.h"
#include "platform/text/Locale.h"
#include "platform/ui/FakeUi.h"
#include "tests/editor/dialogs/DialogTestSupport.h"
#include "tests/platform/MetafileFixtures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QToolButton>
#include <gtest/gtest.h>

namespace lm::editor {
namespace {

// Looks a widget up by the object name the dialog gave it, so renaming a widget breaks these tests
// at run time and not at compile time. EXPECT is used because gtest's ASSERT macros cannot stand
// in a function that returns a value; the null pointer is still returned after the failure is
// recorded.
template <class T> T* Child(QWidget& w, const char* name) {
    T* child = w.findChild<T*>(name);
    EXPECT_NE(child, nullptr) << name;
    return child;
}
QString Text(QWidget& w, const char* name) {
    return Child<QLineEdit>(w, name)->text();
}
// The trailing slash matters: callers append a bare file name to the result, and the same text is
// compared with the folder the dialog asks for.
AnsiString FolderText(const test::TempFolder& f) {
    return Utf8ToAnsi(f.path().string()) + "/";
}
// Stops at the first pixel that is clearly red. The thresholds leave room for shades that scaling
// mixes in. A null pixmap becomes an image of 0 x 0, so the loops do not run and the answer is
// false.
bool HasRed(const QPixmap& pixmap) {
    const QImage image = pixmap.toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 60 && c.blue() < 60)
                return true;
        }
    return false;
}

class CardSizeTest : public ::testing::Test {
protected:
    // Expected texts in this class depend on the comma; TearDown resets the locale after each
    // test.
    void SetUp() override { SetDecimalSeparator(','); }
    void TearDown() override { ResetLocaleForTests(); }
    lm::ui::FakeUi fake;
    // Declared after the fake because members are destroyed in reverse order: the scope ends while
    // the fake it refers to still exists.
    lm::ui::ScopedUi scoped{fake};
};

TEST_F(CardSizeTest, SizeEditsSelectThePresetOrTheCustomSize) {
    struct Case {
        const char* width;
        const char* height;
        int preset;
        const char* radio;
        const char* shownWidth;
        const char* shownHeight;
        bool editable;
    };
    // Preset 0 is 210 x 297, 1 is 82 x 50, 2 is 85,5 x 54 and 3 is the custom size. Either decimal
    // sign is read, and swapped sides still match a preset, with rbPort for the upright form and
    // rbLand for the wide one. "85,6" misses preset 2 by a tenth and so stays custom. Text that is
    // no number becomes "0,00". A null radio means that the orientation is not checked.
    const Case cases[] = {
        {"85,6", "54", 3, nullptr, "85,60", "54,00", true},
        {"85.5", "54", 2, "rbLand", "85,50", "54,00", false},
        {"54", "85,5", 2, "rbPort", "54,00", "85,50", false},
        {"210", "297", 0, "rbPort", "210,00", "297,00", false},
        {"297.00", "210", 0, "rbLand", "297,00", "210,00", false},
        {"82", "50", 1, "rbLand", "82,00", "50,00", false},
        {"50", "82", 1, "rbPort", "50,00", "82,00", false},
        {"100", "abc", 3, nullptr, "100,00", "0,00", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.width) + " x " + c.height);
        // A new dialog for each row, so no preset or lock carries over from the row before.
        TdlgCardSize d;
        d.SetCardSizeEdits(c.width, c.height);
        d.FormShow();
        EXPECT_EQ(Child<QComboBox>(d, "cbSize")->currentIndex(), c.preset);
        if (c.radio != nullptr) {
            EXPECT_TRUE(Child<QRadioButton>(d, c.radio)->isChecked());
        }
        EXPECT_EQ(Text(d, "eWidth"), c.shownWidth);
        EXPECT_EQ(Text(d, "eHeight"), c.shownHeight);
        EXPECT_EQ(Child<QLineEdit>(d, "eWidth")->isEnabled(), c.editable);
        // The orientation buttons are the mirror of the edits: usable with a preset, disabled with
        // the custom size, where the user types both sides.
        EXPECT_EQ(Child<QRadioButton>(d, "rbPort")->isEnabled(), !c.editable);
    }
}

TEST_F(CardSizeTest, SwitchingPresetsOverwritesTheEditsAndBackToCustomKeepsThem) {
    TdlgCardSize d;
    d.SetCardSizeEdits("100", "50");
    d.FormShow();
    auto* size = Child<QComboBox>(d, "cbSize");
    // The handler is called by hand after the index is set, so the test does not depend on which
    // combo box signal the dialog listens to.
    size->setCurrentIndex(0);
    d.cbSizeChange();
    // The preset starts upright although the custom size before it, 100 x 50, was wide.
    EXPECT_EQ(Text(d, "eWidth"), "210,00");
    EXPECT_FALSE(Child<QLineEdit>(d, "eWidth")->isEnabled());
    // A click on an orientation button swaps the sides of the preset at once: 210 x 297 becomes
    // 297 x 210, and rbPort turns it back.
    Child<QRadioButton>(d, "rbLand")->click();
    EXPECT_EQ(Text(d, "eWidth"), "297,00");
    EXPECT_EQ(Text(d, "eHeight"), "210,00");
    Child<QRadioButton>(d, "rbPort")->click();
    EXPECT_EQ(Text(d, "eWidth"), "210,00");
    EXPECT_EQ(Text(d, "eHeight"), "297,00");
    Child<QRadioButton>(d, "rbLand")->click();
    // Index 3 is the custom size. It brings no numbers of its own, so the 297 of the last preset
    // stays in the edit, which is unlocked while the orientation buttons are disabled.
    size->setCurrentIndex(3);
    d.cbSizeChange();
    EXPECT_EQ(Text(d, "eWidth"), "297,00");
    EXPECT_TRUE(Child<QLineEdit>(d, "eWidth")->isEnabled());
    EXPECT_FALSE(Child<QRadioButton>(d, "rbLand")->isEnabled());
}

TEST_F(CardSizeTest, TemplatePreviewFollowsWhetherTheFileExists) {
    test::TempFolder folder;
    test::WriteCardLayout(folder, "Kund.lmm");
    test::WriteCardLayout(folder, "Bak.lmc", 255);
    TdlgCardSize d;
    d.SetLayoutsFolder(FolderText(folder));
    auto* mould = Child<QComboBox>(d, "cbMould");
    // The combo box holds the name without its extension, while the file on disk is Kund.lmm. The
    // back side below works the same way with Bak.lmc.
    mould->setEditText("Kund");
    EXPECT_EQ(d.TemplatePreviewName(), "Kund");
    EXPECT_EQ(mould->palette().color(QPalette::Text), d.palette().color(QPalette::WindowText));
    EXPECT_TRUE(HasRed(Child<QLabel>(d, "imMall")->pixmap()));
    // One letter more names a file that is not in the folder: the text turns grey and the red of
    // the earlier preview must be gone.
    mould->setEditText("Kundx");
    EXPECT_EQ(mould->palette().color(QPalette::Text), QColor(128, 128, 128));
    EXPECT_FALSE(HasRed(Child<QLabel>(d, "imMall")->pixmap()));
    Child<QComboBox>(d, "cbBack")->setEditText("Bak");
    EXPECT_EQ(d.BackPreviewName(), "Bak");
    EXPECT_TRUE(HasRed(Child<QLabel>(d, "imBak")->pixmap()));
}

TEST_F(CardSizeTest, ChosenTemplateIsCutAtTheLastPoint) {
    test::TempFolder folder;
    test::WriteCardLayout(folder, "Kund.fram.lmm");
    TdlgCardSize d;
    d.SetLayoutsFolder(FolderText(folder));
    // Plays the user in the chooser. It adds the list item itself, so the test does not wait for
    // the chooser to list the folder, then selects it and accepts.
    fake.ExpectModal([](QDialog& chooser) {
        auto* list = chooser.findChild<QListWidget*>("lvLayouts");
        list->addItem("Kund.fram.lmm");
        list->item(0)->setSelected(true);
        return int(QDialog::Accepted);
    });
    d.SpeedButton1Click();
    // Only the part after the last point goes: "Kund.fram.lmm" gives "Kund.fram", not "Kund".
    EXPECT_EQ(Child<QComboBox>(d, "cbMould")->currentText(), "Kund.fram");
    EXPECT_EQ(d.TemplatePreviewName(), "Kund.fram");
    fake.Verify();
}

TEST_F(CardSizeTest, PickingABackgroundStoresThePathFirstAndShowsThePicture) {
    test::TempFolder folder;
    gfx::Bitmap red(40, 20);
    // Colours are 0xBBGGRR, so this is pure red, which HasRed looks for afterwards.
    red.Fill(0x0000FF);
    gfx::WriteBmpFile(red, folder / "bg.bmp");
    TdlgCardSize d;
    d.SetBackgroundStartFolder(FolderText(folder));
    fake.ExpectOpenFile(FolderText(folder) + "bg.bmp");
    d.SpeedButton3Click();
    ASSERT_EQ(fake.fileRequests().size(), 1u);
    EXPECT_EQ(fake.fileRequests()[0].initialDir, FolderText(folder));
    // No background has been chosen yet, so the chooser opens in the start folder with no file
    // preselected.
    EXPECT_EQ(fake.fileRequests()[0].fileName, "");
    // The full path and the shown name are kept apart: BackgroundPath has the folder, the edit
    // just the file name.
    EXPECT_EQ(d.BackgroundPath(), FolderText(folder) + "bg.bmp");
    EXPECT_EQ(Text(d, "eBG"), "bg.bmp");
    const QPixmap shown = Child<QLabel>(d, "ImBG")->pixmap();
    // The picture is 2:1, so a width of 141 gives a height of 70,5, which ends as 70.
    EXPECT_EQ(shown.size(), QSize(141, 70)); // proportional, not centred
    EXPECT_TRUE(HasRed(shown));

    // An empty file name is how the fake answers for a chooser that was cancelled.
    fake.ExpectOpenFile("");
    Child<QToolButton>(d, "SpeedButton3")->click(); // the file exists now: the dialog starts on it
    EXPECT_EQ(fake.fileRequests()[1].fileName, FolderText(folder) + "bg.bmp");
    Child<QLineEdit>(d, "eBG")->setText("");
    EXPECT_TRUE(Child<QLabel>(d, "ImBG")->pixmap().isNull());
    // The path is set before the name because a change of the edit's text refreshes what is shown,
    // and that refresh has to meet the new path.
    d.SetBackgroundPath(FolderText(folder) + "missing.bmp");
    Child<QLineEdit>(d, "eBG")->setText("missing.bmp");
    EXPECT_EQ(Child<QLineEdit>(d, "eBG")->palette().color(QPalette::Text), QColor(128, 128, 128));
    fake.Verify();
}

// A picture of 40 x 20 pixels in Color (0xBBGGRR).
gfx::Picture Plain(std::uint32_t color) {
    gfx::Bitmap bitmap(40, 20);
    bitmap.Fill(color);
    gfx::Picture picture;
    picture.Assign(bitmap);
    return picture;
}

// Fills D with the editor's background Picture, shown as Name.
void FillBackground(TdlgCardSize& d, const gfx::Picture& picture, const char* name) {
    CardSizeValues in;
    in.backgroundName = name;
    // Just the address is handed over, so the picture must live until Fill returns. A temporary
    // passed as the argument does, since it lasts to the end of the calling statement.
    in.backgroundPicture = &picture;
    d.Fill(in);
}

TEST_F(CardSizeTest, APictureTooThinToShowClearsTheOldPreview) {
    // Stretched into the preview, one side of these rounds to no pixel at all.
    const struct { int width, height; } cases[] = {{10000, 1}, {1, 10000}};
    // At a preview width of 141, a picture of 10000 x 1 would be 0,0141 pixels high. Both
    // directions are tried, because either side can vanish.
    for (const auto& c : cases) {
        test::TempFolder folder;
        gfx::Bitmap thin(c.width, c.height);
        thin.Fill(0x0000FF);
        gfx::WriteBmpFile(thin, folder / "thin.bmp");
        TdlgCardSize d;
        // A red preview is put in place first. Without it, the null pixmap expected below would
        // also pass if the preview had never been set.
        FillBackground(d, Plain(0x0000FF), "bg.bmp");
        ASSERT_TRUE(HasRed(Child<QLabel>(d, "ImBG")->pixmap()));
        d.SetBackgroundStartFolder(FolderText(folder));
        fake.ExpectOpenFile(FolderText(folder) + "thin.bmp");
        d.SpeedButton3Click();
        // The file is still taken as the background; just its preview is empty.
        EXPECT_EQ(Text(d, "eBG"), "thin.bmp");
        EXPECT_TRUE(Child<QLabel>(d, "ImBG")->pixmap().isNull()) << c.width << "x" << c.height;
        fake.Verify();
    }
}

TEST_F(CardSizeTest, AMetafileBackgroundIsDrawnIntoThePreviewAndAnEmptyOneClearsIt) {
    const auto picture = [](const gfx::testing::Bytes& bytes) {
        gfx::Picture p;
        p.Assign(gfx::Metafile::FromBytes(bytes));
        return p;
    };
    const struct Case {
        const char* what;
        // The second metafile differs from the first in its first argument alone, 0 in place of
        // 2540, so the result can be put down to the frame's width.
        gfx::Picture picture;
        bool red;
    } cases[] = {
        {"red metafile", picture(gfx::testing::MakeEmf(2540, 1270, 96, 48, 0x0000FF, 0, 0, 96, 48)),
         true},
        {"frame 0 wide", picture(gfx::testing::MakeEmf(0, 1270, 96, 48, 0x0000FF, 0, 0, 96, 48)),
         false},
        {"no picture", gfx::Picture(), false},
    };
    for (const Case& c : cases) {
        TdlgCardSize d;
        // Blue first, so that red found later can only come from the second Fill of the same
        // dialog.
        FillBackground(d, Plain(0xFF0000), "bg.bmp"); // blue
        ASSERT_FALSE(Child<QLabel>(d, "ImBG")->pixmap().isNull());
        FillBackground(d, c.picture, "bg.emf");
        const QPixmap shown = Child<QLabel>(d, "ImBG")->pixmap();
        EXPECT_EQ(shown.isNull(), !c.red) << c.what;
        EXPECT_EQ(HasRed(shown), c.red) << c.what;
    }
}

TEST_F(CardSizeTest, CancelledChoosersKeepTheTemplatesAndTheBackground) {
    test::TempFolder folder;
    test::WriteCardLayout(folder, "Kund.lmm");
    gfx::Bitmap red(40, 20);
    red.Fill(0x0000FF);
    gfx::WriteBmpFile(red, folder / "bg.bmp");
    TdlgCardSize d;
    d.SetLayoutsFolder(FolderText(folder));
    auto* mould = Child<QComboBox>(d, "cbMould");
    auto* back = Child<QComboBox>(d, "cbBack");
    mould->setEditText("Kund");
    back->setEditText("Bak");
    // Each refusal is queued directly before the click that uses it, one for the template chooser
    // and one for the back side chooser.
    fake.ExpectModal([](QDialog&) { return int(QDialog::Rejected); });
    d.SpeedButton1Click();
    fake.ExpectModal([](QDialog&) { return int(QDialog::Rejected); });
    d.SpeedButton2Click();
    EXPECT_EQ(mould->currentText(), "Kund");
    EXPECT_EQ(back->currentText(), "Bak");
    EXPECT_EQ(d.TemplatePreviewName(), "Kund");

    // Here the background is put in without a chooser, path first and then name, so that the
    // cancelled chooser has something to lose.
    d.SetBackgroundPath(FolderText(folder) + "bg.bmp");
    Child<QLineEdit>(d, "eBG")->setText("bg.bmp");
    fake.ExpectOpenFile("");
    d.SpeedButton3Click();
    EXPECT_EQ(d.BackgroundPath(), FolderText(folder) + "bg.bmp");
    EXPECT_EQ(Text(d, "eBG"), "bg.bmp");
    EXPECT_TRUE(HasRed(Child<QLabel>(d, "ImBG")->pixmap()));
    fake.Verify();
}

TEST_F(CardSizeTest, FillAndCopyBackCarryEveryValue) {
    CardSizeValues in;
    in.width = "85,6";
    in.height = "54";
    in.orientation = 2;
    in.layoutsFolder = "/tmp/none/";
    // The bracketed entries are ordinary list items for the dialog's combo boxes; the name to
    // select is passed separately and is found by its text.
    in.templates = {"[Ingen]", "[Plastkort fram och baksida]", "Mall"};
    in.templateName = "Mall";
    in.backSides = {"[Ingen]", "Bak"};
    in.backSide = "Bak";
    in.chipLayouts = {"(Används ej)", "kort.lmx"};
    in.chipLayout = "kort.lmx";
    in.tables = {"[Ingen]", "Kund", "Vara"};
    in.backgroundInLayout = true;
    in.backgroundPath = "/tmp/none/bg.bmp";
    in.backgroundName = "bg.bmp";
    TdlgCardSize d;
    d.Fill(in);
    EXPECT_TRUE(Child<QGroupBox>(d, "gbOther")->isHidden());
    EXPECT_EQ(Child<QComboBox>(d, "cbTable")->currentText(), "Kund"); // item 1 of three
    CardSizeValues out;
    d.CopyBack(out);
    // Sizes come back formatted with two decimals, so "85,6" returns as "85,60" and a plain
    // comparison of in and out would fail.
    EXPECT_EQ(out.width, "85,60");
    EXPECT_EQ(out.height, "54,00");
    EXPECT_EQ(out.orientation, 2);
    EXPECT_EQ(out.templateName, "Mall");
    EXPECT_EQ(out.backSide, "Bak");
    // The index counts from 0 in the list passed in, so "kort.lmx" is 1.
    EXPECT_EQ(out.chipLayoutIndex, 1);
    EXPECT_EQ(out.chipLayout, "kort.lmx");
    EXPECT_EQ(out.table, "Kund");
    EXPECT_TRUE(out.backgroundInLayout);
    EXPECT_EQ(out.backgroundPath, "/tmp/none/bg.bmp");
    EXPECT_EQ(out.backgroundName, "bg.bmp");

    struct TableCase {
        AnsiStringList tables;
        const char* table;
        const char* shown;
    };
    // No table is named in the first row: with two entries the first one, "[Ingen]", stays, while
    // the three entries above gave item 1. A named table that is missing from the list is shown
    // all the same.
    const TableCase tables[] = {{{"[Ingen]", "Kund"}, "", "[Ingen]"},
                                {{"[Ingen]", "Kund"}, "Vara", "Vara"}};
    for (const TableCase& c : tables) {
        TdlgCardSize t;
        CardSizeValues v;
        v.tables = c.tables;
        v.table = c.table;
        t.Fill(v);
        EXPECT_EQ(Child<QComboBox>(t, "cbTable")->currentText(), c.shown);
    }
}

TEST_F(CardSizeTest, HiddenTemplatesShortenTheForm) {
    CardSizeValues v;
    v.width = "85,6";
    v.height = "54";
    v.hideTemplates = true;
    TdlgCardSize d;
    d.Fill(v);
    EXPECT_TRUE(Child<QGroupBox>(d, "gbMall")->isHidden());
    EXPECT_TRUE(Child<QGroupBox>(d, "gbBaksida")->isHidden());
    // Short, but never squeezed below what the groups left need at this font.
    EXPECT_GE(d.minimumHeight(), TdlgCardSize::kShortHeight);
    // The minimum height has to satisfy both limits, the fixed constant and what the layout asks
    // for, so a larger font makes the form grow.
    EXPECT_GE(d.minimumHeight(), d.layout()->totalMinimumSize().height());
    EXPECT_EQ(d.height(), d.minimumHeight());
    // The same values with the templates visible give the height to compare with.
    v.hideTemplates = false;
    TdlgCardSize full;
    full.Fill(v);
    EXPECT_LT(d.height(), full.sizeHint().height());
}

TEST_F(CardSizeTest, ExecuteClosedWithABadSizeCopiesNothingBack) {
    const std::pair<const char*, const char*> cases[] = {
        {"eWidth", "abc"}, {"eWidth", ""}, {"eHeight", "0"}, {"eHeight", "-3"}};
    for (const auto& [box, text] : cases) {
        CardSizeValues v;
        v.width = "100";
        v.height = "50";
        v.tables = {"Kund", "Vara"};
        v.table = "Kund";
        // The table is changed along with the size, so that an unchanged v.table proves that
        // nothing at all was copied. The captures use initialisers because C++17 does not let a
        // lambda capture structured bindings by name.
        fake.ExpectModal([box = box, text = text](QDialog& d) {
            d.findChild<QComboBox*>("cbTable")->setCurrentIndex(1);
            d.findChild<QLineEdit*>(box)->setText(text);
            return int(QDialog::Accepted);
        });
        // The result is false although the modal dialog ended as accepted: text, an empty edit,
        // zero and a negative number all count as no size.
        EXPECT_FALSE(ExecuteCardSize(nullptr, v)) << box << "=" << text;
        EXPECT_EQ(v.width, "100");
        EXPECT_EQ(v.height, "50");
        EXPECT_EQ(v.table, "Kund");
    }
    fake.Verify();
}

TEST_F(CardSizeTest, ExecuteCopiesBackOnlyOnOk) {
    CardSizeValues v;
    v.width = "100";
    v.height = "50";
    fake.ExpectModal([](QDialog& d) {
        d.findChild<QLineEdit*>("eWidth")->setText("120,00");
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(ExecuteCardSize(nullptr, v));
    EXPECT_EQ(v.width, "100");
    fake.ExpectModal([](QDialog& d) {
        d.findChild<QLineEdit*>("eWidth")->setText("120,00");
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(ExecuteCardSize(nullptr, v));
    EXPECT_EQ(v.width, "120,00");
    // The height was not touched in the dialog, yet it comes back reformatted from "50" to
    // "50,00".
    EXPECT_EQ(v.height, "50,00");
    fake.Verify();
}

} // namespace
} // namespace lm::editor
