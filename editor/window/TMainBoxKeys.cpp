// The keys of the editor window that belong to the boxes of its tool bars: Enter sends the
// focus back to the card, Del stays in the box.
#include "editor/window/TMain.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace lm::editor {

namespace {

bool IsBox(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) != nullptr ||
           qobject_cast<const QComboBox*>(w) != nullptr ||
           qobject_cast<const QAbstractSpinBox*>(w) != nullptr ||
           qobject_cast<const QTextEdit*>(w) != nullptr ||
           qobject_cast<const QPlainTextEdit*>(w) != nullptr;
}

} // namespace

QWidget* TMain::FocusedBox() const {
    QWidget* focused = QApplication::focusWidget();
    if (focused == nullptr || focused == eTrap || !isAncestorOf(focused))
        return nullptr;
    // The edit inside a combo or spin box stands for its box.
    for (QWidget* w = focused; w != nullptr && w != this; w = w->parentWidget())
        if (IsBox(w))
            return w;
    return nullptr;
}

void TMain::eLeftKeyDown() {
    // Leaving the box applies what it holds (eLeftExit and the pages' box handlers).
    eTrap->setFocus();
}

void TMain::keyPressEvent(QKeyEvent* event) {
    // A box passes an Enter it does not use up to here, before the default button.
    if (event == boxEnter_) {
        boxEnter_ = nullptr;
        event->accept();
        eLeftKeyDown();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace lm::editor
