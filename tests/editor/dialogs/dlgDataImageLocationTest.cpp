/*
 * Checks the dialog that edits a data image path as three controls: a folder, a name that may hold
 * field references, and an extension from a list. Fill() splits a path over the controls and
 * Path() joins them again. EditDataImagePath() runs the same dialog modally and changes the
 * caller's path only on OK. Forms, folder browsing and message boxes are answered by a FakeUi,
 * whose expectations are queued before the action that needs them.
 */
#include "editor/dialogs/dlgDataImageLocation.h"

#include "editor/dialogs/dlgEditField.h"
#include "platform/text/Cp1252.h"
#include "platform/ui/FakeUi.h"
#include "platform/ui/MessageBoxFlags.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QTextCursor>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace lm::editor {
namespace {

// The list has a tab after its last name too, so this one holds two fields.
const AnsiString kFields = "Nr[DB]\tNamn[DB]\t";

TEST(dlgDataImageLocation, PathsSplitAndJoinAgain) {
    struct Case {
        const char* path;
        const char* folder;
        const char* name;
        int ext;
    };
    // The folder stops before the first "{", so "C:\B\{Kat[DB]}\{Nr[DB]}.bmp" gives "C:\B\" and
    // the inner backslash stays in the name. An extension outside the list, such as ".png", stays
    // in the name with index 0, and a path that is only a folder goes whole into the name.
    const Case cases[] = {
        {"C:\\Bilder\\{Nr[DB]}.jpg", "C:\\Bilder\\", "{Nr[DB]}", 2},
        {"{Nr[DB]}.png", "", "{Nr[DB]}.png", 0},
        {"/srv/bilder/{Nr[DB]}.JPEG", "/srv/bilder/", "{Nr[DB]}", 3},
        {"C:\\Bilder\\", "", "C:\\Bilder\\", 0},
        {"C:\\B\\{Kat[DB]}\\{Nr[DB]}.bmp", "C:\\B\\", "{Kat[DB]}\\{Nr[DB]}", 1},
        {"", "", "", 0},
        {"bild.wmf", "", "bild", 5},
    };
    for (const Case& c : cases) {
        TdlgDataImageLocation dialog;
        dialog.Fill(c.path, kFields);
        EXPECT_EQ(QStringToAnsi(dialog.edDir->text()), c.folder) << c.path;
        EXPECT_EQ(QStringToAnsi(dialog.rePhotoData->toPlainText()), c.name) << c.path;
        EXPECT_EQ(dialog.cbExt->currentIndex(), c.ext) << c.path;
        // OK without changes gives the path back (the extension as the list writes it).
        AnsiString expected = c.path;
        // The extension is recognised in any case but comes back in lower case, so ".JPEG" becomes
        // ".jpeg".
        if (c.ext == 3)
            expected = "/srv/bilder/{Nr[DB]}.jpeg";
        EXPECT_EQ(dialog.Path(), expected) << c.path;
    }
}

TEST(EditDataImagePath, FolderJoinsDirectlyAndCancelKeepsThePath) {
    ui::FakeUi fake;
    ui::ScopedUi scoped(fake);
    AnsiString path = "C:\\Bilder\\{Nr[DB]}.jpg";
    fake.ExpectModal([](QDialog& dialog) {
        auto& form = dynamic_cast<TdlgDataImageLocation&>(dialog);
        EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Databild - sökväg"));
        form.edDir->setText("D:\\Foto");
        form.cbExt->setCurrentIndex(0);
        return QDialog::Rejected;
    });
    EXPECT_FALSE(EditDataImagePath(path, kFields));
    EXPECT_EQ(path, "C:\\Bilder\\{Nr[DB]}.jpg");
    fake.ExpectModal([](QDialog& dialog) {
        auto& form = dynamic_cast<TdlgDataImageLocation&>(dialog);
        form.edDir->setText("D:\\Foto");
        form.cbExt->setCurrentIndex(0);
        return QDialog::Accepted;
    });
    EXPECT_TRUE(EditDataImagePath(path, kFields));
    // No separator is added: "D:\Foto", "{Nr[DB]}" and no extension join to "D:\Foto{Nr[DB]}".
    EXPECT_EQ(path, "D:\\Foto{Nr[DB]}");
    fake.Verify();
}

TEST(dlgDataImageLocation, BrowseFieldsAndRefusal) {
    ui::FakeUi fake;
    ui::ScopedUi scoped(fake);
    TdlgDataImageLocation dialog;
    dialog.Fill("/bilder/{Nr[DB]}.jpg", kFields);
    fake.ExpectBrowse("/foto/", true).ExpectBrowse("", false);
    dialog.btBrowseClick();
    EXPECT_EQ(dialog.edDir->text(), "/foto/");
    dialog.btBrowseClick();
    EXPECT_EQ(dialog.edDir->text(), "/foto/");
    EXPECT_EQ(fake.browseStarts().size(), 2u);

    // The field menu replaces the reference at the caret.
    const QList<QAction*> items = dialog.pmFields->actions();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[1]->text(), "Namn[DB]");
    QTextCursor cursor = dialog.rePhotoData->textCursor();
    // Position 2 lies inside "{Nr[DB]}", so the whole reference is replaced instead of a second
    // one being nested in it.
    cursor.setPosition(2);
    dialog.rePhotoData->setTextCursor(cursor);
    items[1]->trigger();
    EXPECT_EQ(dialog.Path(), "/foto/{Namn[DB]}.jpg");

    fake.ExpectModal([](QDialog& form) {
        EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Ändra datafält"));
        dynamic_cast<TdlgEditField&>(form).cbFields->setCurrentIndex(0);
        return QDialog::Accepted;
    });
    // The caret is inside the reference again, so the button opens the field dialog for changing,
    // not for inserting.
    cursor.setPosition(3);
    dialog.rePhotoData->setTextCursor(cursor);
    dialog.btInsertFieldClick();
    EXPECT_EQ(dialog.Path(), "/foto/{Nr[DB]}.jpg");

    int accepted = 0;
    QObject::connect(&dialog, &QDialog::accepted, [&accepted] { ++accepted; });
    // A tab in the folder brings up a message box and keeps the dialog open.
    dialog.edDir->setText("/a\tb/");
    fake.ExpectMessageBox(std::nullopt, std::nullopt, std::nullopt, ui::IDOK);
    dialog.btOKClick();
    EXPECT_EQ(accepted, 0);
    dialog.edDir->setText("/ab/");
    dialog.btOKClick();
    EXPECT_EQ(accepted, 1);
    fake.Verify();
}

} // namespace
} // namespace lm::editor
