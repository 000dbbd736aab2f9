/*
 * Sets up a text edit that looks and behaves like a one-line field: plain text, fixed height, with
 * Enter passed on.
 */
#include "editor/dialogs/SingleLineRichEdit.h"

#include <QKeyEvent>

namespace lm::editor {

SingleLineRichEdit::SingleLineRichEdit(QWidget* parent) : QTextEdit(parent) {
    setLineWrapMode(QTextEdit::NoWrap);
    setAcceptRichText(false);
    setTabChangesFocus(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize SingleLineRichEdit::sizeHint() const {
    // Frame and document margin count twice, for top and bottom, plus two spare pixels.
    const int margins = 2 * (frameWidth() + static_cast<int>(document()->documentMargin())) + 2;
    return {fontMetrics().averageCharWidth() * 20, fontMetrics().lineSpacing() + margins};
}

QSize SingleLineRichEdit::minimumSizeHint() const {
    return {fontMetrics().averageCharWidth() * 4, sizeHint().height()};
}

void SingleLineRichEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // An ignored key event goes on to the parent widget, where the dialog can press its
        // default button.
        event->ignore();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

} // namespace lm::editor
