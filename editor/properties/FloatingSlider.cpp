/*
 * Shows one slider panel under whichever tool button asked for it and reports when the user leaves
 * it. Open takes place and value from the button; a focus watch on the slider then calls exited,
 * and Hide raises a flag so that its own focus change is not reported.
 */
#include "editor/properties/FloatingSlider.h"

#include "editor/properties/PropertyPageControls.h"
#include "platform/ui/EventHooks.h"

#include <QFocusEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QSlider>
#include <QToolButton>

#include <algorithm>

namespace lm::editor {

namespace {

// Focus-out events that leave the focus where it was: the window went inactive or a menu
// opened. The original platform's exit event fires only when another control takes it.
bool MovedToAnotherControl(const QFocusEvent& event) {
    return event.reason() != Qt::ActiveWindowFocusReason && event.reason() != Qt::PopupFocusReason;
}

} // namespace

FloatingSlider::FloatingSlider(QWidget* window) : window_(window) {
    paFloating = new QFrame(window);
    paFloating->setObjectName(QStringLiteral("paFloating"));
    // A raised bevel around the track bar.
    paFloating->setFrameStyle(QFrame::Panel | QFrame::Raised);
    paFloating->setLineWidth(2);
    paFloating->setAutoFillBackground(true);
    auto* row = new QHBoxLayout(paFloating);
    row->setContentsMargins(4, 2, 4, 2);
    tbFloating = new QSlider(Qt::Horizontal, paFloating);
    tbFloating->setObjectName(QStringLiteral("tbFloating"));
    tbFloating->setTickPosition(QSlider::TicksBelow);
    tbFloating->setRange(0, 255);
    tbFloating->setTickInterval(16);
    tbFloating->setFocusPolicy(Qt::StrongFocus);
    row->addWidget(tbFloating);
    paFloating->setMinimumSize(180, 36);
    paFloating->resize(paFloating->minimumSizeHint().expandedTo(paFloating->minimumSize()));
    paFloating->hide();
    exitWatch_ = ui::OnEvent(tbFloating, QEvent::FocusOut, [this](QEvent& event) {
        if (!hiding_ && exited && MovedToAnotherControl(static_cast<QFocusEvent&>(event)))
            exited();
    });
}

FloatingSlider::~FloatingSlider() {
    // The watch's callback uses this object, so it must not outlive it. If the window has already
    // destroyed the watch, the QPointer is null and the delete does nothing.
    delete exitWatch_.data();
}

QPoint FloatingSlider::PlaceUnder(const QRect& button, int panelWidth, int windowWidth) {
    int left = button.left() - (panelWidth - button.width());
    // A button at 300, 24 wide, with a panel of 180 gives 300 - 156 = 144; a button at 100 would
    // give -56 and is held at 0. The outer max also makes a panel wider than the window start at
    // 0.
    left = std::max(0, std::min(left, windowWidth - panelWidth));
    return {left, button.top() + button.height()};
}

void FloatingSlider::Open(QToolButton* button, int minimum, int maximum, int frequency) {
    served_ = button;
    const QRect place(button->mapTo(window_, QPoint(0, 0)), button->size());
    paFloating->move(PlaceUnder(place, paFloating->width(), window_->width()));
    // The range must be set before the value, because QSlider clamps a value to its current range.
    tbFloating->setRange(minimum, maximum);
    tbFloating->setTickInterval(frequency);
    tbFloating->setValue(ButtonTag(button));
    paFloating->show();
    paFloating->raise();
    // The focus comes after showing: the exit is noticed only as a loss of focus, so the slider
    // has to hold it first.
    tbFloating->setFocus(Qt::OtherFocusReason);
}

void FloatingSlider::Hide(QWidget* focusTo) {
    hiding_ = true;
    // The focus is moved before the panel is hidden; otherwise Qt would choose the next focus
    // widget itself.
    if (focusTo != nullptr && tbFloating->hasFocus())
        focusTo->setFocus(Qt::OtherFocusReason);
    paFloating->hide();
    hiding_ = false;
    served_ = nullptr;
}

bool FloatingSlider::IsOpen() const {
    // isHidden tells the panel's own state, so the answer does not depend on the window being on
    // screen.
    return !paFloating->isHidden();
}

} // namespace lm::editor
