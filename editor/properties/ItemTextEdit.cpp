#include "editor/properties/ItemTextEdit.h"

#include "editor/dialogs/DataFieldEditing.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>

namespace lm::editor {

ItemTextEdit::ItemTextEdit(QWidget* parent) : QTextEdit(parent) {
    setAcceptRichText(false);
    setTabChangesFocus(true);
}

void ItemTextEdit::keyPressEvent(QKeyEvent* event) {
    // Taken here, so that it reaches no default button of the window either.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void ItemTextEdit::insertFromMimeData(const QMimeData* source) {
    if (source == nullptr || !source->hasText())
        return;
    textCursor().insertText(OneItemText(source->text()));
    ensureCursorVisible();
}

} // namespace lm::editor
