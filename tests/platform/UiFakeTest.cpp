#include "platform/ui/FakeUi.h"
#include "platform/ui/MessageBoxFlags.h"

#include <QDialog>
#include <QMimeData>
#include <gtest/gtest.h>

namespace lm::ui {
namespace {

// Builds a request from the three fields that an expectation can match; the rest keep their
// defaults.
MessageBoxRequest Box(AnsiString text, AnsiString caption, unsigned flags) {
    MessageBoxRequest r;
    r.text = std::move(text);
    r.caption = std::move(caption);
    r.flags = flags;
    return r;
}

TEST(UiFake, AnswersMessageBoxesInOrderAndRecordsThem) {
    FakeUi fake;
    // A nullopt field matches whatever arrives, which is why the second box is answered although
    // its text, caption and flags were never named.
    fake.ExpectMessageBox("first", "Cap", MB_YESNO, IDYES)
        .ExpectMessageBox(std::nullopt, std::nullopt, std::nullopt, IDNO);
    EXPECT_EQ(fake.MessageBox(Box("first", "Cap", MB_YESNO)), IDYES);
    EXPECT_EQ(fake.MessageBox(Box("anything", "", MB_OK)), IDNO);
    fake.Verify();
    ASSERT_EQ(fake.shown().size(), 2u);
    EXPECT_EQ(fake.shown()[1].text, "anything");
}

// Each case gets one field wrong and leaves the others as nullopt, so the throw can come only from
// that field. The exception must quote the text of the actual box, "hello", so a failing test
// shows which box appeared.
TEST(UiFake, MismatchAndUnexpectedCallsThrowNamingTheCall) {
    struct Case {
        const char* name;
        std::optional<AnsiString> text;
        std::optional<AnsiString> caption;
        std::optional<unsigned> flags;
    };
    const Case cases[] = {
        {"text", "other", std::nullopt, std::nullopt},
        {"caption", std::nullopt, "other", std::nullopt},
        {"flags", std::nullopt, std::nullopt, MB_OKCANCEL},
    };
    for (const Case& c : cases) {
        FakeUi fake;
        fake.ExpectMessageBox(c.text, c.caption, c.flags, IDOK);
        try {
            fake.MessageBox(Box("hello", "Cap", MB_OK));
            ADD_FAILURE() << c.name << ": no throw";
        } catch (const UnexpectedUiCall& e) {
            EXPECT_NE(std::string(e.what()).find("\"hello\""), std::string::npos) << e.what();
        }
    }
    FakeUi empty;
    EXPECT_THROW(empty.MessageBox(Box("x", "", 0)), UnexpectedUiCall);
    bool accepted = true;
    EXPECT_THROW(empty.BrowseForFolder("/tmp/", accepted), UnexpectedUiCall);
    QDialog dialog;
    EXPECT_THROW(empty.ExecModal(dialog), UnexpectedUiCall);
    // The box is recorded even though it had no answer and threw.
    EXPECT_EQ(empty.shown().size(), 1u);
}

TEST(UiFake, WrongKindOfCallThrows) {
    FakeUi fake;
    fake.ExpectBrowse("/a/", true);
    EXPECT_THROW(fake.MessageBox(Box("x", "", 0)), UnexpectedUiCall);
    // A call of the wrong kind does not use up the expectation: the browse is still pending.
    EXPECT_EQ(fake.pending(), 1u);
}

// A box that never appears is an error too, and the exception names its text.
TEST(UiFake, VerifyThrowsWhileExpectationsRemain) {
    FakeUi fake;
    fake.ExpectMessageBox("never shown", std::nullopt, std::nullopt, IDOK);
    try {
        fake.Verify();
        FAIL() << "no throw";
    } catch (const UnexpectedUiCall& e) {
        EXPECT_NE(std::string(e.what()).find("never shown"), std::string::npos);
    }
}

TEST(UiFake, ModalHandlerActsOnTheDialog) {
    FakeUi fake;
    // The handler takes the user's place: it may change the dialog, and its return value becomes
    // the result of ExecModal.
    fake.ExpectModal([](QDialog& d) {
        d.setObjectName("filled");
        return int(QDialog::Accepted);
    });
    QDialog dialog;
    EXPECT_EQ(fake.ExecModal(dialog), QDialog::Accepted);
    EXPECT_EQ(dialog.objectName(), "filled");
    fake.Verify();
}

// Cancelling returns the start folder and ignores the scripted path, so "/ignored/" never reaches
// the caller. Both calls are recorded as browse starts.
TEST(UiFake, BrowseAnswersOrCancels) {
    FakeUi fake;
    fake.ExpectBrowse("/chosen/", true).ExpectBrowse("/ignored/", false);
    bool accepted = false;
    EXPECT_EQ(fake.BrowseForFolder("/start/", accepted), "/chosen/");
    EXPECT_TRUE(accepted);
    EXPECT_EQ(fake.BrowseForFolder("/start/", accepted), "/start/");
    EXPECT_FALSE(accepted);
    EXPECT_EQ(fake.browseStarts().size(), 2u);
}

TEST(UiFake, ColourFontAndFileDialogsAnswerFromTheScript) {
    FakeUi fake;
    // The calls below must follow the order of this chain, since the different dialog kinds share
    // one script.
    fake.ExpectColor(0x0000FF, true)
        .ExpectColor(0x00FF00, false)
        .ExpectFont([](FontChoice& f) {
            f.name = "Liberation Serif";
            f.bold = true;
            return true;
        })
        .ExpectFont([](FontChoice& f) {
            f.name = "changed but cancelled";
            return false;
        })
        .ExpectOpenFile("/tmp/a.bmp", 2)
        .ExpectSaveFile("");
    bool accepted = false;
    ColorRequest color;
    color.initial = 0x123456;
    EXPECT_EQ(fake.ChooseColor(color, accepted), 0x0000FFu);
    EXPECT_TRUE(accepted);
    // A cancelled colour choice gives back the initial colour of the request, not the scripted
    // 0x00FF00.
    EXPECT_EQ(fake.ChooseColor(color, accepted), 0x123456u);
    EXPECT_FALSE(accepted);
    FontChoice font;
    font.name = "Arial";
    EXPECT_TRUE(fake.ChooseFont(nullptr, font));
    EXPECT_EQ(font.name, "Liberation Serif");
    EXPECT_TRUE(font.bold);
    // The handler changes the name before it cancels, yet the caller's font keeps the previously
    // accepted values.
    EXPECT_FALSE(fake.ChooseFont(nullptr, font));
    EXPECT_EQ(font.name, "Liberation Serif");
    int index = 1;
    FileDialogRequest open;
    open.title = "Open";
    open.filter = "Bitmap|*.bmp|JPEG|*.jpg";
    EXPECT_EQ(fake.ChooseOpenFile(open, &index), "/tmp/a.bmp");
    EXPECT_EQ(index, 2);
    // An empty path stands for a cancelled file dialog and leaves the filter index at 2.
    EXPECT_EQ(fake.ChooseSaveFile(FileDialogRequest{}, &index), "");
    EXPECT_EQ(index, 2);
    ASSERT_EQ(fake.fileRequests().size(), 2u);
    EXPECT_EQ(fake.fileRequests()[0].filter, "Bitmap|*.bmp|JPEG|*.jpg");
    fake.Verify();
    // The script is used up by now, so one more call throws.
    EXPECT_THROW(fake.ChooseColor({}, accepted), UnexpectedUiCall);
}

TEST(UiFake, KeepsAClipboardOfItsOwn) {
    FakeUi fake;
    EXPECT_EQ(fake.Clipboard(), nullptr);
    auto data = std::make_unique<QMimeData>();
    data->setText("hello");
    // The fake takes ownership of the data; until then its clipboard is a null pointer, not an
    // empty object.
    fake.SetClipboard(std::move(data));
    ASSERT_NE(fake.Clipboard(), nullptr);
    EXPECT_EQ(fake.Clipboard()->text(), QStringLiteral("hello"));
}

} // namespace
} // namespace lm::ui
