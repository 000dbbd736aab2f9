// The editing call: captions, OK and Cancel, the window's life, missing files, placeholders.
#include "editor/window/EditLayout.h"
#include "editor/dialogs/dlgListProp.h"
#include "editor/document/LayoutFiles.h"
#include "editor/document/LayoutSettings.h"
#include "editor/window/EditorState.h"
#include "editor/window/LayoutCaption.h"
#include "editor/window/TMain.h"
#include "engine/common/StringHelpers.h"
#include "engine/common/TabRecords.h"
#include "engine/controls/TjuRotateLabel.h"
#include "engine/layout/LayoutRecordsFile.h"
#include "engine/layout/PackedLayout.h"
#include "platform/text/Cp1252.h"
#include "platform/text/Locale.h"
#include "platform/ui/FakeUi.h"
#include "platform/ui/GraphicContainer.h"
#include "platform/ui/GraphicImage.h"
#include "platform/ui/MessageBoxFlags.h"
#include "tests/engine/layout/FormStreamFixture.h"
#include "tests/support/TestSupport.h"

#include <QComboBox>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>
#include <iostream>
#include <stdexcept>

namespace lm::editor {
namespace {

using lm::test::ReadFileBytes;
using lm::test::TempFolder;

// Tab-separated records, one to a line. The first one, typcsz, describes the sheet itself, so this
// text unpacks to three lines but gives a document of only two objects. Saving it as a plain file
// must give back exactly these bytes, so any change to spacing, decimals or line ends here also
// changes what the save tests demand.
const std::string kCardRecords =
    "typcsz\tver4.12\twid85.60\thei53.98\t\r\n"
    "typshp\tlft10.00\ttop10.00\twid20.00\thei10.00\tbcl-1\tpcl0\tpsz0.25\tknd1\t\r\n"
    "typftx\tlft10.00\ttop25.00\twid30.00\thei6.00\tang0\tfnmArial\tfsz2.67\tfsp8\tfst0\t"
    "col0\tfxs0\tdatHej\r\n";

// The same card in the packed form. Tests that need a .lmb file on disk write this, while those
// for .lma write the plain records directly.
std::string PackedCard() {
    return PackLayout(kCardRecords, {});
}

// The title is brought to the ANSI code page, so expected captions with Swedish letters must go
// through Utf8ToAnsi before they are compared with it.
std::string Title(const QDialog& d) {
    return QStringToAnsi(d.windowTitle());
}

// The caption depends on two names. When both name the same file, ignoring case, it says that a
// layout is changed; otherwise it says new, and the extension of typeName picks the kind. The
// extension is matched without regard to case too, as mall.LMM shows, and one that is absent or
// has no kind of its own falls back to plain "Layout". Only the last part of the path is
// displayed.
TEST(LayoutCaptionTest, CaptionByKindAndFile) {
    struct Case {
        AnsiString fileName, typeName, caption;
    };
    const Case cases[] = {
        {"", "/x/bild.lmi", "Ny Interfacelayout - bild.lmi"},
        {"/x/back.lmb", "/x/back.lmb", Utf8ToAnsi("Ändra Layout - back.lmb")},
        {"/x/BACK.LMB", "/x/back.lmb", Utf8ToAnsi("Ändra Layout - back.lmb")},
        {"", "/x/mall.LMM", "Ny Blankettmall - mall.LMM"},
        {"", "/x/lista.lml", "Ny Listlayout - lista.lml"},
        {"/x/a.lme", "/x/etikett.lme", "Ny Etikettlayout - etikett.lme"},
        {"", "/x/kort.lma", "Ny Layout - kort.lma"},
        {"", "/x/utan", "Ny Layout - utan"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LayoutWindowCaption(c.fileName, c.typeName), c.caption) << c.typeName;
}

// Each test scripts its dialogs and message boxes on the fake in the order they are to appear,
// then calls EditLayout, which runs the handlers in place of a user. A handler's return value is
// the dialog's result.
class EditLayoutTest : public ::testing::Test {
protected:
    // Runs after every test, also those that cancel, fail to save or throw: the global window
    // pointer and the embedded flag must be back to their idle state however the call ended.
    void TearDown() override {
        EXPECT_EQ(EditorWindow, nullptr);
        EXPECT_FALSE(EmbeddedMode);
        fake.Verify();
    }
    // Declaration order matters in these members. The two environment settings take their paths
    // from the folder, and the scope refers to the fake, so folder and fake must be built first;
    // destruction in reverse order then drops the users before what they use.
    TempFolder folder;
    lm::test::ScopedEnv hostDir{"LM_HOST_DIR", folder.path().string()};
    // The ini file does not exist unless a test writes host.ini into the folder, so most tests run
    // without any host settings.
    lm::test::ScopedEnv hostIni{"LM_HOST_INI", (folder / "host.ini").string()};
    ui::FakeUi fake;
    ui::ScopedUi scope{fake};
};

// An empty source name means a new layout, which takes two dialogs: the properties, then the
// editor itself. Rejecting the second one must leave no file behind at the target.
TEST_F(EditLayoutTest, NewInterfaceLayoutIsCaptionedNewAndShown) {
    const std::string target = (folder / "bild.lmi").string();
    bool seen = false;
    // The new layout's properties first.
    fake.ExpectModal([](QDialog& d) {
        EXPECT_EQ(d.objectName(), "TdlgCardSize");
        return int(QDialog::Accepted);
    });
    fake.ExpectModal([&](QDialog& d) {
        seen = true;
        EXPECT_EQ(Title(d), "Ny Interfacelayout - bild.lmi");
        // Both globals are looked at from inside the handler because they hold only while the
        // window runs; TearDown checks that they are cleared afterwards.
        EXPECT_EQ(EditorWindow, &d);
        EXPECT_TRUE(EmbeddedMode);
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(EditLayout("", target));
    EXPECT_TRUE(seen);
    EXPECT_FALSE(std::filesystem::exists(target));
}

// Only one dialog is scripted. Rejecting the properties ends the call with false before an editor
// window is made.
TEST_F(EditLayoutTest, CancelledPropertiesOfANewLayoutShowNoWindow) {
    const std::string target = (folder / "bild.lmi").string();
    fake.ExpectModal([](QDialog& d) {
        EXPECT_EQ(d.objectName(), "TdlgCardSize");
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(EditLayout("", target));
    EXPECT_FALSE(std::filesystem::exists(target));
}

TEST_F(EditLayoutTest, CancelLeavesTheFileByteIdentical) {
    const auto back = folder.write("back.lmb", PackedCard());
    const std::string before = ReadFileBytes(back);
    fake.ExpectModal([&](QDialog& d) {
        EXPECT_EQ(Title(d), Utf8ToAnsi("Ändra Layout - back.lmb"));
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(EditLayout(back.string(), back.string()));
    EXPECT_EQ(ReadFileBytes(back), before);
}

// The handler presses the real button and hands back d.result(), so the answer is true only if the
// click itself led to an accepted dialog.
TEST_F(EditLayoutTest, OkSavesAndAnswersTrue) {
    const auto back = folder.write("back.lmb", PackedCard());
    fake.ExpectModal([](QDialog& d) {
        d.findChild<QPushButton*>("btOK")->click();
        return d.result();
    });
    EXPECT_TRUE(EditLayout(back.string(), back.string()));
    EXPECT_TRUE(std::filesystem::is_regular_file(back));
}

// Here the handler returns Accepted without pressing OK. EditLayout must save in that case as
// well, and reading and writing an untouched plain layout must not alter a byte.
TEST_F(EditLayoutTest, OkWritesThePlainRecordsAsTheyWereRead) {
    const auto card = folder.write("kort.lma", kCardRecords);
    fake.ExpectModal([](QDialog& d) {
        // The cast to TMain is unchecked. It holds because an existing layout brings up the editor
        // as its first dialog; for a new layout the properties dialog comes first and the same
        // cast would be wrong there.
        EXPECT_EQ(static_cast<TMain&>(d).document().Count(), 2);
        EXPECT_EQ(static_cast<TMain&>(d).pCard->Count(), 2);
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(EditLayout(card.string(), card.string()));
    EXPECT_EQ(ReadFileBytes(card), kCardRecords);
}

// Source and target differ, so the caption says new although there is a file to read. The target's
// extension decides the format written: .lma goes in, packed .lmb comes out, and the source keeps
// its bytes.
TEST_F(EditLayoutTest, OkToAnotherFileConvertsPlainToPacked) {
    const auto card = folder.write("kort.lma", kCardRecords);
    const std::string target = (folder / "kort.lmb").string();
    fake.ExpectModal([](QDialog& d) {
        EXPECT_EQ(Title(d), "Ny Layout - kort.lmb");
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(EditLayout(card.string(), target));
    const UnpackedLayout unpacked = UnpackLayout(ReadFileBytes(target), false);
    EXPECT_TRUE(unpacked.packed);
    ASSERT_EQ(unpacked.lines.size(), 3u);
    // Unpacked lines come without their line ends. The expected text is therefore cut from the
    // typshp record with two extra characters, the \r\n that is added on the left side.
    EXPECT_EQ(unpacked.lines[1] + "\r\n",
              kCardRecords.substr(kCardRecords.find("typshp"), unpacked.lines[1].size() + 2));
    EXPECT_EQ(ReadFileBytes(card), kCardRecords);
}

// The folder in the target path is not there, so writing must fail. As the handler returns
// Accepted without a click, the save is tried after the dialog has ended, and the message box is
// scripted after the modal for that reason.
TEST_F(EditLayoutTest, AFailedSaveIsShownAndAnswersFalse) {
    const auto card = folder.write("kort.lma", kCardRecords);
    const std::string target = (folder / "saknas" / "kort.lma").string();
    fake.ExpectModal([](QDialog&) { return int(QDialog::Accepted); });
    fake.ExpectMessageBox(std::nullopt, std::nullopt, std::nullopt, ui::IDOK);
    EXPECT_FALSE(EditLayout(card.string(), target));
    ASSERT_EQ(fake.shown().size(), 1u);
    EXPECT_NE(fake.shown()[0].text.find("kort.lma"), std::string::npos) << fake.shown()[0].text;
    EXPECT_EQ(ReadFileBytes(card), kCardRecords);
}

TEST_F(EditLayoutTest, SameFileInAnotherCaseIsEdited) {
    const auto back = folder.write("back.lmb", PackedCard());
    AnsiString upper = back.string();
    // Only the last 8 characters, the length of "back.lmb", are swapped, so the temporary folder's
    // own path keeps its case.
    upper.replace(upper.size() - 8, 8, "BACK.LMB");
    // On a file system that tells case apart the upper-case name is not found, which gives this
    // box. The two names still count as one file for the caption.
    fake.ExpectMessageBox(std::nullopt, std::nullopt, std::nullopt, ui::IDOK); // no such file
    fake.ExpectModal([&](QDialog& d) {
        // Five characters are enough for "Ändra" only because the title is in a one-byte code
        // page; in UTF-8 the first letter alone would take two bytes.
        EXPECT_EQ(Title(d).substr(0, 5), Utf8ToAnsi("Ändra"));
        return int(QDialog::Rejected);
    });
    EditLayout(upper, back.string());
}

// A source that does not exist is reported but does not end the call. The box comes first, then
// the window, with its card area hidden since nothing was loaded.
TEST_F(EditLayoutTest, MissingFileIsReportedAndTheWindowStillShows) {
    const std::string missing = (folder / "saknas.lma").string();
    fake.ExpectMessageBox("Filen " + missing + " finns inte.", std::nullopt, std::nullopt,
                          ui::IDOK);
    bool shown = false;
    fake.ExpectModal([&](QDialog& d) {
        shown = true;
        auto& main = static_cast<TMain&>(d);
        EXPECT_FALSE(main.CardAreaVisible());
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(EditLayout(missing, missing));
    EXPECT_TRUE(shown);
}

// The QPointer turns null when the dialog is destroyed, so it can be tested after the call without
// touching a dead object. The exception must reach the caller, yet not before the window is gone.
TEST_F(EditLayoutTest, WindowIsFreedAndModeClearedWhenAnExceptionPasses) {
    const auto back = folder.write("back.lmb", PackedCard());
    QPointer<QDialog> window;
    // The return type is spelled out because a body that only throws would be deduced as void,
    // which does not fit a handler that answers with an int.
    fake.ExpectModal([&](QDialog& d) -> int {
        window = &d;
        throw std::runtime_error("stop");
    });
    EXPECT_THROW(EditLayout(back.string(), back.string()), std::runtime_error);
    EXPECT_TRUE(window.isNull());
}

// A step that is absent or zero becomes 1.0, each axis on its own: GridX=0,5 with no GridY gives
// 0.5 and 1.0. A decimal comma is accepted.
TEST_F(EditLayoutTest, TheHostsGridStepsHoldWhileTheLayoutIsEdited) {
    struct Case {
        std::string ini;
        double x, y;
    };
    const Case cases[] = {
        {"[Layout Editor]\nGridX=2\nGridY=3\n", 2.0, 3.0},
        {"[Layout Editor]\nGridX=0,5\n", 0.5, 1.0},
        {"[Layout Editor]\nGridY=2,5\n", 1.0, 2.5},
        {"[Layout Editor]\nGridX=0\nGridY=0\n", 1.0, 1.0},
    };
    // The steps are globals that outlive the test, so the destructor puts them back on every way
    // out, including an exception.
    struct Restore {
        ~Restore() { GridStepX = GridStepY = 1.0; }
    } restore;
    const auto back = folder.write("back.lmb", PackedCard());
    for (const Case& c : cases) {
        folder.write("host.ini", c.ini);
        GridStepX = GridStepY = 0.0; // as before any window read the host's settings
        fake.ExpectModal([&](QDialog&) {
            EXPECT_DOUBLE_EQ(GridStepX, c.x) << c.ini;
            EXPECT_DOUBLE_EQ(GridStepY, c.y) << c.ini;
            return int(QDialog::Rejected);
        });
        EditLayout(back.string(), back.string());
        // Verifying in each round ties a dialog that did not appear to its own case, before the
        // next round scripts another.
        fake.Verify();
    }
}

TEST_F(EditLayoutTest, DialogPanelReplacesNewOpenAndSave) {
    const auto back = folder.write("back.lmb", PackedCard());
    fake.ExpectModal([](QDialog& d) {
        auto& main = static_cast<TMain&>(d);
        // isHidden asks about the panel's own state. isVisible would also be false whenever the
        // window around it is not on screen.
        EXPECT_FALSE(main.paDialog->isHidden());
        EXPECT_EQ(QStringToAnsi(main.btCancel->text()), "Avbryt");
        for (QToolButton* b : {main.btNew, main.btOpen, main.btSave}) {
            bool visible = false;
            // A QToolBar shows and hides its widgets through their actions, so the button's action
            // is looked up and asked, rather than the button.
            for (QAction* a : main.ToolBar1->actions())
                if (main.ToolBar1->widgetForAction(a) == b)
                    visible = a->isVisible();
            EXPECT_FALSE(visible) << b->objectName().toStdString();
        }
        EXPECT_FALSE(main.ToolButton16->isVisible());
        EXPECT_TRUE(main.CardAreaVisible());
        EXPECT_TRUE(main.ToolButton1->isEnabled());
        EXPECT_TRUE(main.btLayoutProperties->isEnabled());
        return int(QDialog::Rejected);
    });
    EditLayout(back.string(), back.string());
}

// The sixth and seventh arguments replace ImP34 and ImP41. An empty bitmap counts the same as a
// null pointer: the document keeps its own picture. Two calls in a row show that the replacement
// belongs to one window and does not carry over to the next.
TEST_F(EditLayoutTest, PlaceholderPicturesAreCopiedWhenNotEmpty) {
    const auto back = folder.write("back.lmb", PackedCard());
    gfx::Bitmap photo(30, 40);
    gfx::Bitmap signature(50, 12);
    gfx::Bitmap empty;
    fake.ExpectModal([](QDialog& d) {
        auto& main = static_cast<TMain&>(d);
        EXPECT_EQ(main.document().Placeholders().ImP34.Width(), 30);
        EXPECT_GT(main.document().Placeholders().ImP41.Width(), 0); // its own default stays
        return int(QDialog::Rejected);
    });
    EditLayout(back.string(), back.string(), {}, {}, {}, &photo, &empty);
    // Kept outside the handler because the second window's own width can be compared with 30 only
    // after that window has closed.
    int ownPhotoWidth = 0;
    fake.ExpectModal([&](QDialog& d) {
        auto& main = static_cast<TMain&>(d);
        ownPhotoWidth = main.document().Placeholders().ImP34.Width();
        EXPECT_EQ(main.document().Placeholders().ImP41.Width(), 50);
        EXPECT_EQ(main.document().Placeholders().ImP41.Height(), 12);
        return int(QDialog::Rejected);
    });
    EditLayout(back.string(), back.string(), {}, {}, {}, nullptr, &signature);
    EXPECT_GT(ownPhotoWidth, 0);
    EXPECT_NE(ownPhotoWidth, 30); // the first call's picture was the first window's only
}

// Host names are separated by tabs and data fields by line ends. The name "Kund" joins the
// numbered field "Fält 1" as "Kund=Fält 1", while "Datum" passes through unchanged. The user sees
// "Kund[DB]", and the name "Kund" leads back to the stored field, so the layout file can keep the
// numbered form.
TEST_F(EditLayoutTest, HostFieldNamesJoinTheGivenDataFields) {
    const AnsiString field = "F\xE4lt 1";
    const auto card = folder.write(
        "kort.lma", "typcsz\tver4.12\twid85.60\thei53.98\t\r\n"
                    "typdtx\tlft1.00\ttop2.00\twid20.00\thei5.00\tang0\tfnmArial\tfsz2.67\t"
                    "fsp8\tfst0\tcol0\tfxs0\tdat" +
                        field + "\r\n");
    fake.ExpectModal([&](QDialog& d) {
        auto& main = static_cast<TMain&>(d);
        LayoutDocument& doc = main.document();
        EXPECT_EQ(doc.DataFields().fields, (AnsiStringList{"Kund=" + field, "Datum"}));
        EXPECT_EQ(doc.DataFields().DataFieldDisplayName(field), "Kund[DB]");
        EXPECT_EQ(doc.DataFields().DataFieldStoredName("Kund"), field);
        EXPECT_EQ(doc.Count(), 1);
        // The count and the pointer are guarded with plain ifs: a gtest ASSERT returns without a
        // value, which a handler that returns int cannot do.
        if (doc.Count() == 1) {
            auto* label = doc.At(0).ControlAs<TjuRotateLabel>();
            EXPECT_NE(label, nullptr);
            if (label != nullptr) {
                EXPECT_EQ(label->Caption(), "{Kund[DB]}");
            }
        }
        return int(QDialog::Rejected);
    });
    EditLayout(card.string(), card.string(), "Kund\t", field + "\r\nDatum");
}

// Pressing OK saves while the window is still open. When that fails the dialog must not be
// accepted and both objects must remain, so the user can try again or cancel; here Cancel makes
// the call answer false.
TEST_F(EditLayoutTest, AFailedSaveOnOKKeepsTheWindowOpenWithTheDesign) {
    const auto card = folder.write("kort.lma", kCardRecords);
    const std::string target = (folder / "saknas" / "kort.lma").string();
    fake.ExpectModal([&](QDialog& d) {
        auto& main = static_cast<TMain&>(d);
        // Scripted inside the handler, since the box has to appear during the click and not after
        // the dialog.
        fake.ExpectMessageBox(std::nullopt, std::nullopt, std::nullopt, ui::IDOK);
        main.btOK->click();
        EXPECT_NE(d.result(), QDialog::Accepted);
        EXPECT_EQ(main.document().Count(), 2);
        main.btCancel->click();
        return d.result();
    });
    EXPECT_FALSE(EditLayout(card.string(), target));
    ASSERT_EQ(fake.shown().size(), 1u); // shown once, in the open window
    EXPECT_NE(fake.shown()[0].text.find("saknas"), std::string::npos) << fake.shown()[0].text;
    EXPECT_FALSE(std::filesystem::exists(folder / "saknas"));
}

TEST_F(EditLayoutTest, OkSavesBeforeTheWindowCloses) {
    const auto card = folder.write("kort.lma", kCardRecords);
    const std::string target = (folder / "kopia.lma").string();
    fake.ExpectModal([&](QDialog& d) {
        static_cast<TMain&>(d).btOK->click();
        EXPECT_EQ(ReadFileBytes(target), kCardRecords); // written while the window is there
        return d.result();
    });
    EXPECT_TRUE(EditLayout(card.string(), target));
}

// An old layout is opened, never written: a .lay target is refused before any work is done;
// the same layout saved to a current-format name beside it converts it.
TEST_F(EditLayoutTest, AnOldLayoutIsNeverWritten) {
    lm::test::FormStream stream;
    // The old form gives its size in pixels, four to a millimetre in the result below: 342 / 4 =
    // 85.50 and 216 / 4 = 54.00.
    stream.Begin("TfrmCard", "frmCard").Int("Width", 342).Int("Height", 216).End().End();
    const std::string old = stream.bytes();
    const auto lay = folder.write("gammal.lay", old);
    fake.ExpectMessageBox(std::nullopt, std::nullopt, std::nullopt, ui::IDOK);
    EXPECT_FALSE(EditLayout(lay.string(), lay.string()));
    ASSERT_EQ(fake.shown().size(), 1u);
    EXPECT_NE(fake.shown()[0].text.find("skrivs aldrig"), std::string::npos)
        << fake.shown()[0].text;
    EXPECT_EQ(ReadFileBytes(lay), old);

    const std::filesystem::path lma = CurrentFormatTarget(lay);
    EXPECT_EQ(lma, folder / "gammal.lma");
    fake.ExpectModal([](QDialog& d) {
        static_cast<TMain&>(d).btOK->click();
        return d.result();
    });
    EXPECT_TRUE(EditLayout(lay.string(), lma.string()));
    // Searching backwards from position 0 can match only at the very start, so this tests a
    // prefix; the rest of the converted file is left open.
    EXPECT_EQ(ReadFileBytes(lma).rfind("typcsz\tver4.12\twid85.50\thei54.00\t", 0), 0u)
        << ReadFileBytes(lma);
    EXPECT_EQ(ReadFileBytes(lay), old);
}

// A file that is there but holds no layout the editor can read is not opened: no window whose
// OK would write a blank card over it.
TEST_F(EditLayoutTest, AFileThatIsNoLayoutIsNotOpenedAndLeftAsItIs) {
    // A fixed sequence, so a failure can be repeated: it begins 13, 252. The step 7919 is odd, so
    // the first 256 bytes take every value once and the 300 bytes contain each value at least
    // once.
    std::string random;
    for (int i = 0; i < 300; ++i)
        random += static_cast<char>((i * 7919 + 13) % 256);
    // Each row must be refused as a whole. In trasig.lmb the header asks for 9 and 500 bytes but
    // only the 9 of the record follow; in fel.lma three good records do not make up for one number
    // that cannot be read.
    const std::pair<const char*, std::string> files[] = {
        {"brev.lma", "Hej!\r\nDet h\xE4r \xE4r ingen layout.\r\n"},
        {"slump.lma", random},
        {"slump.lmb", random},
        {"slump.lay", random},
        {"brev.lay", "Hej!\r\n"},
        {"trasig.lmb", std::string("9\t500\t\xFE") + "typcsz\t\r\n"},
        {"fel.lma", kCardRecords + "typshp\tlftabc\ttop0\twid1\thei1\tbcl0\tpcl0\t\r\n"},
        // Sheet values the background drawing cannot take.
        {"utan-marginaler.lme", "typcsz\tver4.12\twid210.00\thei297.00\tetk3\tetr8\t\r\n"},
        {"fel-linje.lml", "typcsz\tver4.12\twid210.00\thei297.00\t\r\n"
                          "typlob\tlft20\ttop20\twid180.00\thei267.00\tpszabc\t\r\n"},
    };
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        const auto file = folder.write(name, bytes);
        // The fake keeps its boxes over all rounds, so each round counts from where the last one
        // stopped.
        const std::size_t before = fake.shown().size();
        fake.ExpectMessageBox(std::nullopt, std::nullopt, std::nullopt, ui::IDOK);
        // The target is the current-format name, so the .lay row gets as far as being read and is
        // refused for its content, not for its extension.
        EXPECT_FALSE(EditLayout(file.string(), CurrentFormatTarget(file).string()));
        ASSERT_EQ(fake.shown().size(), before + 1);
        EXPECT_EQ(
            fake.shown().back().text.rfind(Utf8ToAnsi("Kunde inte öppna ") + file.string(), 0), 0u)
            << fake.shown().back().text;
        EXPECT_EQ(ReadFileBytes(file), bytes);
    }
    // An empty file is a new layout.
    const auto empty = folder.write("tom.lma", "");
    fake.ExpectModal([](QDialog&) { return int(QDialog::Rejected); });
    EXPECT_FALSE(EditLayout(empty.string(), empty.string()));
}

// Every reason the open gives is worded in Swedish, as the rest of the message; the system's
// own error text stays as it is given.
TEST_F(EditLayoutTest, AFileThatCannotBeOpenedIsReportedInSwedish) {
    lm::test::FormStream picture;
    picture.Begin("TfrmCard", "frmCard").Int("Width", 342).Int("Height", 216).End();
    picture.Begin("TImage", "pic").Geometry(0, 0, 4, 4).Data("Picture.Data", 8).End().End();
    const std::string stream = picture.bytes();
    // The offsets below count from this name: 12 characters, one type byte at +12, then a
    // four-byte length from +13 to +16, lowest byte first.
    const std::size_t data = stream.find("Picture.Data");
    ASSERT_NE(data, std::string::npos);
    std::string huge = stream;
    // Byte +16 is the highest of the length, so 8 becomes 0x7F000008, the 2130706440 bytes named
    // in the expected message.
    huge[data + 16] = '\x7F'; // the picture's length now passes the end
    lm::test::FormStream longText;
    longText.Begin("TfrmCard", "frmCard").Int("Width", 342).Int("Height", 216).End();
    longText.Begin("TjuRotateLabel", "lbl1")
        .Geometry(4, 4, 80, 20)
        .LongStr("Caption", std::string(kMaxLayoutLineLength, 'c'))
        .End()
        .End();
    const std::string card = "typcsz\tver4.12\twid85.60\thei53.98\t\r\n";
    // The ten characters before the filler push this second line past the limit, while the first
    // line is an ordinary header.
    const std::string longLine = card + "typftx\tdat" + std::string(kMaxLayoutLineLength, 'x');
    const std::string random = [] {
        std::string bytes;
        for (int i = 0; i < 300; ++i)
            bytes += static_cast<char>((i * 7919 + 13) % 256);
        return bytes;
    }();
    struct Case {
        const char* name;
        std::string bytes;  // the file's bytes; a link's target when Link is set
        bool link;          // the file is a link to Bytes
        std::string reason; // UTF-8, after "Kunde inte öppna FILE: "; "{file}" is the file
    };
    // The two linked paths fail at different stages, one on opening and one on reading. For packed
    // files the first size is the records' and the rest belong to pictures, so "9, 500" lacks
    // bytes and "9, 0" has a picture size without a picture record. avkortad.lay is cut at +15,
    // leaving two of the four length bytes that start at +13.
    const Case cases[] = {
        {"stangd.lma", "/sys/bus/pci/rescan", true, "layoutfilen kan inte öppnas"},
        {"stangd.lmb", "/sys/bus/pci/rescan", true, "layoutfilen kan inte öppnas"},
        {"olast.lma", "/proc/self/mem", true, "kan inte läsa {file}: Input/output error"},
        {"olast.lay", "/proc/self/mem", true, "kan inte läsa {file}: Input/output error"},
        {"lang.lma", longLine, false, "rad 2 är längre än 1048576 byte"},
        {"lang.lmb", longLine, false, "rad 2 är längre än 1048576 byte"},
        {"lang.lay", longText.bytes(), false, "post 2 är längre än 1048576 byte"},
        {"rader.lma", std::string(kMaxLayoutLines + 1, '\n'), false, "fler än 1000000 rader"},
        {"kort.lmb", "9\t500\t\xFE" + card.substr(0, 9), false,
         "den packade filen är avkortad: dess storlekar kräver mer än de 9 byte som följer "
         "efter huvudet"},
        {"tecken.lmb", "x\t\xFE", false,
         "storlek 1 i den packade filens huvud, \"x\", är inget antal byte"},
        {"bilder.lmb", "9\t0\t\xFE" + card.substr(0, 9), false,
         "den packade filen har 1 bildstorlekar men bara 0 bildposter"},
        {"avkortad.lay", stream.substr(0, data + 15), false,
         "layouten är avkortad: läsning av 4 byte vid position " + std::to_string(data + 13) +
             " går förbi slutet av data (" + std::to_string(data + 15) + " byte)"},
        {"bilddata.lay", huge, false,
         "bilddata på 2130706440 byte vid position " + std::to_string(data + 12) +
             " går förbi layoutens slut"},
        {"slump.lay", random, false, "filen innehåller ingen gammal layout"},
        {"brev.lma", "Hej!\r\n", false, "ingen rad i filen är en layoutpost"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path file = folder / c.name;
        if (c.link) {
            std::error_code ec;
            // The error_code form does not throw, so on a system without these special files the
            // row is noted and skipped.
            if (!std::filesystem::is_regular_file(c.bytes, ec)) {
                std::cout << "[   NOTE   ] " << c.name << ": no " << c.bytes << " here\n";
                continue;
            }
            std::filesystem::create_symlink(c.bytes, file);
        } else {
            folder.write(c.name, c.bytes);
        }
        const std::size_t before = fake.shown().size();
        fake.ExpectMessageBox(std::nullopt, std::nullopt, std::nullopt, ui::IDOK);
        EXPECT_FALSE(EditLayout(file.string(), CurrentFormatTarget(file).string()));
        ASSERT_EQ(fake.shown().size(), before + 1);
        std::string reason = c.reason;
        if (const std::size_t at = reason.find("{file}"); at != std::string::npos)
            reason.replace(at, 6, file.string());
        // The box text is turned into UTF-8 because the expected reasons are written that way; the
        // whole message is compared, not just its beginning.
        const std::string shown = AnsiToUtf8(fake.shown().back().text);
        EXPECT_EQ(shown, "Kunde inte öppna " + file.string() + ": " + reason);
    }
    // A missing file: said so, and the window opens on a new layout.
    const std::string missing = (folder / "saknas.lma").string();
    fake.ExpectMessageBox(Utf8ToAnsi("Filen " + missing + " finns inte."), std::nullopt,
                          std::nullopt, ui::IDOK);
    fake.ExpectModal([](QDialog&) { return int(QDialog::Rejected); });
    EXPECT_FALSE(EditLayout(missing, missing));
}

// A new layout takes the caller's table and reads its fields from the table file under sys. With
// no table given it keeps the built-in one with no fields, even though a file for that table is
// there.
TEST_F(EditLayoutTest, ANewLayoutOffersTheTargetsTemplatesAndTakesTheCallersDataTable) {
    struct Case {
        AnsiString defaultTable;
        AnsiString table;      // the new layout's data table
        AnsiStringList fields; // its data fields
    };
    const Case cases[] = {
        {"Kund", "Kund", {"Kundnr=F1", "Namn=F2"}},
        {"", "LumoraN", {}},
    };
    folder.write("sys/Kund.tab", "Kundnr=F1\r\nNamn=F2\r\n");
    // The table a new layout starts on: not read again for it.
    folder.write("sys/lumoran.tab", "Nr=F1\r\n");
    // The template lies in the target's own folder, which is where the properties dialog has to
    // find it; it is listed without its extension.
    folder.write("layouts/mall.lmm", PackedCard());
    const std::string target = (folder / "layouts" / "ny.lma").string();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.defaultTable);
        bool offered = false;
        fake.ExpectModal([&](QDialog& d) {
            EXPECT_EQ(d.objectName(), "TdlgCardSize");
            // If the combo box is not found, offered stays false and the check after the call
            // fails.
            if (const auto* templates = d.findChild<QComboBox*>("cbMould"))
                offered = templates->findText("mall") >= 0;
            return int(QDialog::Accepted);
        });
        fake.ExpectModal([&](QDialog& d) {
            auto& main = static_cast<TMain&>(d);
            EXPECT_EQ(main.document().Header().FDataTable, c.table);
            EXPECT_EQ(main.document().DataFields().fields, c.fields);
            return int(QDialog::Rejected);
        });
        EXPECT_FALSE(EditLayout("", target, {}, {}, c.defaultTable));
        EXPECT_TRUE(offered);
        fake.Verify();
    }
}

// The layout names the table Kund. A field list from the caller wins over that table's file, and
// an empty list falls back to the file's single field; the table name in the header stays the same
// either way.
TEST_F(EditLayoutTest, TheCallersFieldsStandInsteadOfTheLayoutsTableUntilTheWindowOpens) {
    struct Case {
        AnsiString fieldList;
        AnsiStringList fields;
    };
    const Case cases[] = {
        {"Namn\r\nAdress", {"Namn", "Adress"}},
        {"", {"Kundnr=F1"}},
        // Without host names nothing is merged: numbered fields stay.
        {"F\xE4lt 1\r\nNamn", {"F\xE4lt 1", "Namn"}},
    };
    folder.write("sys/Kund.tab", "Kundnr=F1\r\n");
    const auto card = folder.write(
        "kort.lma", "typcsz\tver4.12\twid85.60\thei53.98\ttblKund\t\r\n" +
                        std::string("typshp\tlft10.00\ttop10.00\twid20.00\thei10.00\tbcl-1\t"
                                    "pcl0\tpsz0.25\tknd1\t\r\n"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fieldList);
        fake.ExpectModal([&](QDialog& d) {
            auto& main = static_cast<TMain&>(d);
            EXPECT_EQ(main.document().Header().FDataTable, "Kund");
            EXPECT_EQ(main.document().DataFields().fields, c.fields);
            // From now on a table chosen in the window brings its own fields.
            EXPECT_FALSE(main.document().DataFields().fieldsSupplied);
            return int(QDialog::Rejected);
        });
        EditLayout(card.string(), card.string(), {}, c.fieldList);
        fake.Verify();
    }
}

TEST_F(EditLayoutTest, ANewListLayoutStartsWithTheListDefaults) {
    // The decimal separator is global, so it is remembered here and put back after the call.
    const char separator = DecimalSeparator();
    SetDecimalSeparator('.');
    ListLayout() = ListLayoutSettings{}; // nothing left from an earlier list
    const std::string target = (folder / "lista.lml").string();
    fake.ExpectModal([](QDialog& d) {
        // Casting a reference throws if the first dialog is of another type, so a wrong order of
        // dialogs fails at once.
        auto& form = dynamic_cast<TdlgListProp&>(d);
        ListLayoutSettings shown;
        // Copying the form into fresh settings reads what the fields really contain, without
        // relying on the global list settings.
        form.CopyBack(shown);
        EXPECT_EQ(StrToFloatAnySep(shown.ListPageWidth), 210.0);
        EXPECT_EQ(StrToFloatAnySep(shown.ListPageHeight), 297.0);
        EXPECT_TRUE(form.InputError().empty()) << form.InputError();
        return int(QDialog::Accepted);
    });
    fake.ExpectModal([](QDialog& d) {
        d.findChild<QPushButton*>("btOK")->click();
        return d.result();
    });
    // An EXPECT that fails lets the test go on, so the separator is still restored on the next
    // line.
    EXPECT_TRUE(EditLayout("", target));
    SetDecimalSeparator(separator);
    const UnpackedLayout saved = UnpackLayout(ReadFileBytes(target), false);
    ASSERT_GE(saved.lines.size(), 2u);
    EXPECT_EQ(GetTabValue("wid", saved.lines[0]), "210.00");
    EXPECT_EQ(GetTabValue("hei", saved.lines[0]), "297.00");
    // The list's size follows from the sheet and the margins: 210 - 20 - 10 = 180.00 wide and 297
    // - 20 - 10 = 267.00 high. The line width is expected as "0,25" with a comma although the
    // separator was a point during the save.
    const AnsiString& list = saved.lines[1];
    struct Item {
        const char* key;
        const char* value;
    };
    // Margins top 20, bottom 10, left 20, right 10; fonts of 11 points, lines of 0,25 mm.
    for (const Item& item :
         {Item{"typ", "lob"}, Item{"lft", "20"}, Item{"top", "20"}, Item{"wid", "180.00"},
          Item{"hei", "267.00"}, Item{"psz", "0,25"}, Item{"fsp", "11"}, Item{"cfp", "11"},
          Item{"fnm", "Arial"}, Item{"cfn", "Arial"}, Item{"ron", "1"}, Item{"con", "1"},
          Item{"bcl", "16777215"}, Item{"pcl", "0"}})
        EXPECT_EQ(GetTabValue(item.key, list), item.value) << item.key;
}

} // namespace
} // namespace lm::editor
