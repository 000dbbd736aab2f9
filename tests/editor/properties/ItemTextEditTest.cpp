// The text box of a record item on the property pages: Enter is taken and changes nothing
// (no default button of the window either), a paste becomes one item.
#include "editor/properties/ItemTextEdit.h"

#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>
#include <gtest/gtest.h>

namespace lm::editor {
namespace {

// Makes the paste handler, protected in QTextEdit, callable, so a paste can be tested without the
// clipboard.
struct Edit : ItemTextEdit {
    using ItemTextEdit::insertFromMimeData;
};

TEST(ItemTextEdit, EnterIsTakenAndChangesNothing) {
    // Qt has separate key codes for the main key and the one on the keypad.
    for (const int key : {int(Qt::Key_Return), int(Qt::Key_Enter)}) {
        Edit edit;
        edit.setPlainText("C:\\{Nr}.jpg");
        edit.moveCursor(QTextCursor::End);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, "\r");
        // A new key event counts as accepted. Without this the check below would pass even if the
        // box had not handled the key.
        press.ignore();
        QCoreApplication::sendEvent(&edit, &press);
        EXPECT_TRUE(press.isAccepted()) << key;
        EXPECT_EQ(edit.toPlainText(), "C:\\{Nr}.jpg") << key;
    }
}

TEST(ItemTextEdit, APasteBecomesOneItemAndOneWithoutTextNothing) {
    Edit edit;
    edit.setPlainText("a");
    edit.moveCursor(QTextCursor::End);
    QMimeData text;
    // The tab and the line break are dropped, not turned into spaces: "a" followed by this paste
    // reads "abcd".
    text.setText("b\tc\r\nd");
    edit.insertFromMimeData(&text);
    EXPECT_EQ(edit.toPlainText(), "abcd");
    QMimeData picture;
    // Mime data with a picture only has no text to insert; it must leave the box as it is, and so
    // must a null pointer.
    picture.setImageData(QImage(2, 2, QImage::Format_RGB32));
    edit.insertFromMimeData(&picture);
    edit.insertFromMimeData(nullptr);
    EXPECT_EQ(edit.toPlainText(), "abcd");
}

TEST(ItemTextEdit, ThePastedTextsEndStaysInView) {
    struct Case {
        const char* what;
        QTextEdit::LineWrapMode wrap;
    };
    const Case cases[] = {{"wrapped", QTextEdit::WidgetWidth}, {"one line", QTextEdit::NoWrap}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Edit edit;
        edit.setLineWrapMode(c.wrap);
        // The 188 characters pasted below do not fit in this box, so it has to scroll down when
        // wrapped and sideways when on one line.
        edit.resize(80, 40);
        edit.show();
        QMimeData text;
        text.setText(QString("C:\\Foton\\").repeated(20) + "{Nr}.jpg");
        edit.insertFromMimeData(&text);
        const QRect cursor = edit.cursorRect();
        EXPECT_TRUE(edit.viewport()->rect().contains(cursor.center()))
            << cursor.x() << "," << cursor.y();
    }
}

} // namespace
} // namespace lm::editor
