#include "editor/dialogs/dlgFelSokvag.h"

#include "platform/text/Cp1252.h"
#include "platform/ui/FakeUi.h"
#include "tests/support/TestSupport.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace lm::editor {
namespace {

TEST(AskLogoPath, OnlyAFileThatExistsClosesTheDialog) {
    test::TempFolder folder;
    const AnsiString picked = Utf8ToAnsi(folder.write("ny.bmp", "BM").string());
    const AnsiString missing = Utf8ToAnsi((folder / "saknas.bmp").string());
    ui::FakeUi fake;
    ui::ScopedUi scoped(fake);
    fake.ExpectModal([&](QDialog& dialog) {
        auto& form = dynamic_cast<TdlgFelSokvag&>(dialog);
        EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Felaktig sökväg"));
        EXPECT_EQ(QStringToAnsi(form.laMessage->text()),
                  Utf8ToAnsi("Kan inte hitta logo:\n") + missing +
                      Utf8ToAnsi("\n\nAnge annan sökväg till logon eller avbryt."));
        form.btBrowseClick(); // a file that does not exist: stays open
        EXPECT_EQ(form.result(), 0);
        // The file dialog opens over this dialog, not over whatever window is active.
        EXPECT_EQ(fake.fileRequests().back().owner, &form);
        form.btBrowseClick(); // cancelled
        form.btBrowseClick();
        EXPECT_EQ(form.result(), QDialog::Accepted);
        return form.result();
    });
    fake.ExpectOpenFile(missing).ExpectOpenFile("").ExpectOpenFile(picked);
    EXPECT_EQ(AskLogoPath(missing), picked);
    ASSERT_EQ(fake.fileRequests().size(), 3u);
    EXPECT_EQ(fake.fileRequests()[0].fileName, missing);
    EXPECT_EQ(fake.fileRequests()[0].filter, kLogoPictureFilter);
    fake.Verify();
}

TEST(AskLogoPath, TheBrowseButtonAsksForAFileAndTakesIt) {
    test::TempFolder folder;
    const AnsiString picked = Utf8ToAnsi(folder.write("ny.bmp", "BM").string());
    ui::FakeUi fake;
    ui::ScopedUi scoped(fake);
    fake.ExpectModal([](QDialog& dialog) {
        auto* browse = dialog.findChild<QPushButton*>("btBrowse");
        if (browse == nullptr)
            return int(QDialog::Rejected);
        browse->click();
        return dialog.result();
    });
    fake.ExpectOpenFile(picked);
    EXPECT_EQ(AskLogoPath("C:\\logo\\x.bmp"), picked);
    fake.Verify();
}

TEST(AskLogoPath, CancelGivesNothing) {
    ui::FakeUi fake;
    ui::ScopedUi scoped(fake);
    fake.ExpectModal([](QDialog&) { return QDialog::Rejected; });
    EXPECT_EQ(AskLogoPath("C:\\logo\\x.bmp"), "");
    fake.Verify();
}

} // namespace
} // namespace lm::editor
