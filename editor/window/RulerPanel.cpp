/*
 * Holds one ruler with three position markers and a mouse marker, and keeps them aligned.
 * Positions are counted from the ruler's origin and remembered, so PlaceRuler can put the markers
 * right again after a new origin or a resize.
 */
#include "editor/window/RulerPanel.h"

#include <QGuiApplication>
#include <QPalette>
#include <memory>

namespace lm::editor {

RulerPanel::RulerPanel(TLinjalxSida side, int thickness, QWidget* parent)
    : ui::GraphicContainer(parent) {
    ruler_ = Add(std::make_unique<TLinjalx>());
    // The side must be set before Horizontal() is asked, since that reads it from the ruler.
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
    for (RulerMarker*& m : markers_)
        m = Add(std::make_unique<RulerMarker>(Horizontal(), false));
    mouse_ = Add(std::make_unique<RulerMarker>(Horizontal(), true));
    // Comes last because it places the markers too, so they must all exist.
    PlaceRuler(0);
}

bool RulerPanel::Horizontal() const {
    return ruler_->Sida() == lsTop || ruler_->Sida() == lsBottom;
}

void RulerPanel::PlaceRuler(int origin) {
    origin_ = origin;
    const bool horizontal = Horizontal();
    const int extent = horizontal ? width() - origin : height() - origin;
    // An origin beyond the panel's end gives length 0: width 300 with origin 320 would be -20.
    const int length = extent > 0 ? extent : 0;
    const int left = horizontal ? origin : 0;
    const int top = horizontal ? 0 : origin;
    const int w = horizontal ? length : width();
    const int h = horizontal ? height() : length;
    if (ruler_->Left() != left || ruler_->Top() != top || ruler_->Width() != w ||
        ruler_->Height() != h)
        ruler_->SetBounds(left, top, w, h);
    PlaceMarkers();
    update();
}

void RulerPanel::PlaceMarker(RulerMarker& marker, int position) {
    // On the card's side of the ruler, its tip at the position.
    const int at = origin_ + position - marker.Tip();
    if (Horizontal())
        marker.SetBounds(at, height() - marker.Height(), marker.Width(), marker.Height());
    else
        marker.SetBounds(width() - marker.Width(), at, marker.Width(), marker.Height());
}

// Hidden markers are moved as well, so they are in place when shown.
void RulerPanel::PlaceMarkers() {
    for (int i = 0; i < 3; ++i)
        PlaceMarker(*markers_[i], positions_[i]);
    PlaceMarker(*mouse_, mousePosition_);
}

void RulerPanel::ShowPositionMarkers(int start, int length) {
    positions_[0] = start;
    // Whole-number division: start 10 and length 25 give markers at 10, 22 and 35.
    positions_[1] = start + length / 2;
    positions_[2] = start + length;
    for (int i = 0; i < 3; ++i) {
        PlaceMarker(*markers_[i], positions_[i]);
        markers_[i]->SetVisible(true);
    }
}

void RulerPanel::HidePositionMarkers() {
    for (RulerMarker* m : markers_)
        m->SetVisible(false);
}

void RulerPanel::ShowMouseMarker(int position) {
    mousePosition_ = position;
    PlaceMarker(*mouse_, position);
    mouse_->SetVisible(true);
}

void RulerPanel::HideMouseMarker() {
    mouse_->SetVisible(false);
}

// The origin stays; only the ruler's length and the markers follow the new size.
void RulerPanel::resizeEvent(QResizeEvent* event) {
    ui::GraphicContainer::resizeEvent(event);
    PlaceRuler(origin_);
}

} // namespace lm::editor
