#include "platform/ui/IndeterminateToolButton.h"

#include <QPainter>

namespace lm::ui {

IndeterminateToolButton::IndeterminateToolButton(QWidget* parent) : QToolButton(parent) {
    setCheckable(true);
    setAutoRaise(true);
}

void IndeterminateToolButton::SetIndeterminate(bool indeterminate) {
    if (indeterminate_ == indeterminate)
        return;
    indeterminate_ = indeterminate;
    update();
}

void IndeterminateToolButton::paintEvent(QPaintEvent* event) {
    QToolButton::paintEvent(event);
    if (!indeterminate_)
        return;
    // A dotted grey wash over the face, as the platform draws a mixed state.
    QPainter painter(this);
    painter.fillRect(rect().adjusted(2, 2, -2, -2),
                     QBrush(QColor(128, 128, 128, 110), Qt::Dense5Pattern));
}

} // namespace lm::ui
