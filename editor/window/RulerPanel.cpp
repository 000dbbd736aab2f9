#include "editor/window/RulerPanel.h"

#include <QGuiApplication>
#include <QPalette>
#include <memory>

namespace lm::editor {

RulerPanel::RulerPanel(TLinjalxSida side, int thickness, QWidget* parent)
    : ui::GraphicContainer(parent) {
    ruler_ = Add(std::make_unique<TLinjalx>());
    ruler_->SetSida(side);
    gfx::Font font;
    font.SetName("Arial");
    font.SetSize(7);
    font.SetColor(gfx::FromQRgb(QGuiApplication::palette().color(QPalette::WindowText).rgb()));
    ruler_->SetFont(font);
    SetColor(gfx::FromQRgb(QGuiApplication::palette().color(QPalette::Button).rgb()));
    if (side == lsTop || side == lsBottom)
        setFixedHeight(thickness);
    else
        setFixedWidth(thickness);
    PlaceRuler(0);
}

void RulerPanel::PlaceRuler(int origin) {
    origin_ = origin;
    const bool horizontal = ruler_->Sida() == lsTop || ruler_->Sida() == lsBottom;
    const int extent = horizontal ? width() - origin : height() - origin;
    const int length = extent > 0 ? extent : 0;
    const int left = horizontal ? origin : 0;
    const int top = horizontal ? 0 : origin;
    const int w = horizontal ? length : width();
    const int h = horizontal ? height() : length;
    if (ruler_->Left() != left || ruler_->Top() != top || ruler_->Width() != w ||
        ruler_->Height() != h)
        ruler_->SetBounds(left, top, w, h);
    update();
}

void RulerPanel::resizeEvent(QResizeEvent* event) {
    ui::GraphicContainer::resizeEvent(event);
    PlaceRuler(origin_);
}

} // namespace lm::editor
