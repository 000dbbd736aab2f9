/*
 * Uses a spin box for its arrows only: it holds no value and turns each step into a call of the
 * owner's handler.
 */
#include "editor/dialogs/UpDownButtons.h"

#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionSpinBox>

namespace lm::editor {

UpDownButtons::UpDownButtons(QWidget* parent) : QAbstractSpinBox(parent) {
    setFrame(false);
    lineEdit()->setReadOnly(true);
    lineEdit()->setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void UpDownButtons::stepBy(int steps) {
    // Calling an empty std::function would throw, so without a handler steps are dropped.
    if (!OnChangingEx || steps == 0)
        return;
    const UpDownDirection direction = steps > 0 ? UpDownDirection::Up : UpDownDirection::Down;
    // One call per step: stepBy(-3) reports Down three times.
    for (int i = 0; i < (steps > 0 ? steps : -steps); ++i)
        OnChangingEx(direction);
}

QAbstractSpinBox::StepEnabled UpDownButtons::stepEnabled() const {
    // There is no range here, so both arrows stay enabled.
    return StepUpEnabled | StepDownEnabled;
}

QSize UpDownButtons::sizeHint() const {
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    const QRect up =
        style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, this);
    // The base height keeps the control as tall as a normal spin box.
    return {std::max(up.width(), 16) + 2, QAbstractSpinBox::sizeHint().height()};
}

QSize UpDownButtons::minimumSizeHint() const {
    return sizeHint();
}

} // namespace lm::editor
