// The one-line rich edit of the dialogs: Enter is left to the dialog, pasted text comes in
// plain.
#include "editor/dialogs/SingleLineRichEdit.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>
#include <gtest/gtest.h>

namespace lm::editor {
namespace {

// Makes the protected paste handler public, so a test can hand it mime data without using the
// clipboard.
struct Edit : SingleLineRichEdit {
    using SingleLineRichEdit::insertFromMimeData;
};

TEST(SingleLineRichEdit, EnterIsLeftToTheDialog) {
    for (const int key : {int(Qt::Key_Return), int(Qt::Key_Enter)}) {
        Edit edit;
        edit.setPlainText("ab");
        edit.moveCursor(QTextCursor::End);
        // A key event starts out accepted, so finding it not accepted shows that the edit ignored
        // it. Qt passes ignored keys on to the parent, which is how a dialog gets its Enter.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, "\r");
        QCoreApplication::sendEvent(&edit, &press);
        EXPECT_FALSE(press.isAccepted()) << key;
        EXPECT_EQ(edit.toPlainText(), "ab") << key;
    }
    Edit edit;
    QKeyEvent letter(QEvent::KeyPress, Qt::Key_C, Qt::NoModifier, "c");
    QCoreApplication::sendEvent(&edit, &letter);
    EXPECT_EQ(edit.toPlainText(), "c");
}

TEST(SingleLineRichEdit, PastedRichTextComesInPlain) {
    Edit edit;
    QMimeData data;
    data.setHtml("<b>fet</b>");
    data.setText("fet");
    edit.insertFromMimeData(&data);
    EXPECT_EQ(edit.toPlainText(), "fet");
    QTextCursor cursor(edit.document());
    // charFormat() describes the character before the cursor, so the cursor steps past the first
    // letter before the weight is read.
    cursor.movePosition(QTextCursor::NextCharacter);
    EXPECT_NE(cursor.charFormat().fontWeight(), QFont::Bold);
}

} // namespace
} // namespace lm::editor
