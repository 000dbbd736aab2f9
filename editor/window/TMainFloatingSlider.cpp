// TMain's floating slider of the tolerance and opacity buttons: it opens under its button and
// sets the button's tag, which the image settings then apply. One opening is one undo entry.
#include "editor/card/Selection.h"
#include "editor/card/TExShapeAtt.h"
#include "editor/history/UndoHistory.h"
#include "editor/properties/FloatingSlider.h"
#include "editor/properties/PropertyBar.h"
#include "editor/window/TMain.h"
#include "engine/images/ImageEffects.h"
#include "platform/ui/GraphicContainer.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSlider>
#include <QToolBar>
#include <QToolButton>

namespace lm::editor {

void TMain::CreateFloatingSlider() {
    floatingSlider_ = std::make_unique<FloatingSlider>(this);
    paFloating = floatingSlider_->paFloating;
    tbFloating = floatingSlider_->tbFloating;
    connect(tbFloating, &QSlider::valueChanged, this, [this] { tbFloatingChange(); });
    floatingSlider_->exited = [this] { tbFloatingExit(); };
    PropertyPageControls& c = propertyBar_->Controls();
    connect(c.btTolerance, &QToolButton::clicked, this, [this] { btToleranceClick(); });
    connect(btOpacity, &QToolButton::clicked, this, [this] { btOpacityClick(); });
    Hook(c.laTolerance, QEvent::MouseButtonRelease, [this](QEvent& event) {
        const auto& mouse = static_cast<QMouseEvent&>(event);
        QLabel* label = propertyBar_->Controls().laTolerance;
        if (mouse.button() == Qt::LeftButton && label->isEnabled() &&
            label->rect().contains(mouse.position().toPoint()))
            laToleranceClick();
    });
    // Presses that no control of the bar takes reach the bar itself.
    for (QToolBar* bar : {ToolBar1, c.tbImage})
        Hook(bar, QEvent::MouseButtonPress, [this](QEvent&) { ToolBar1Click(); });
}

QToolButton* TMain::FloatingSliderButton() const {
    return floatingSlider_->Served();
}

void TMain::ShowFloatingSlider(QToolButton* button, int maximum, int frequency, int minimum) {
    if (floatingSlider_->IsOpen()) {
        // The open slider closes through its exit as the card takes the focus.
        if (tbFloating->hasFocus())
            pCard->setFocus(Qt::OtherFocusReason);
        if (floatingSlider_->IsOpen())
            tbFloatingExit();
    }
    PropertyBar::Updating guard(*propertyBar_);
    history_->BeginRun();
    floatingSlider_->Open(button, minimum, maximum, frequency);
}

void TMain::btToleranceClick() {
    ShowFloatingSlider(propertyBar_->Controls().btTolerance, 255, 16, 0);
}

void TMain::laToleranceClick() {
    btToleranceClick();
}

void TMain::btOpacityClick() {
    if (LayoutObject* current = FCurrentObject()) {
        // What lies under the object, without its frame, for blending every step.
        TExShapeAtt* frame = selection_->FrameOfObject(current);
        const bool shown = frame != nullptr && frame->Visible();
        if (shown)
            frame->SetVisible(false);
        CacheBackgroundUnder(current->Control());
        if (shown)
            frame->SetVisible(true);
    }
    ShowFloatingSlider(btOpacity, 100, 10, 1);
}

void TMain::tbFloatingChange() {
    QToolButton* button = floatingSlider_ ? floatingSlider_->Served() : nullptr;
    if (destroyed_ || FUpdating() || button == nullptr)
        return;
    SetButtonTag(button, tbFloating->value());
    if (button == propertyBar_->Controls().btTolerance)
        cbTransparentColorChange(button);
    else if (button == btOpacity)
        ApplyOpacity();
}

void TMain::tbFloatingExit() {
    if (destroyed_ || !floatingSlider_->IsOpen())
        return;
    const bool opacity = floatingSlider_->Served() == btOpacity;
    // Keys go back to the card rather than to the next box of the bar.
    floatingSlider_->Hide(eTrap);
    if (opacity)
        FreeBackgroundCache();
    history_->EndRun();
}

void TMain::ToolBar1Click() {
    if (floatingSlider_->IsOpen())
        tbFloatingExit();
}

} // namespace lm::editor
