/*
 * Paints a panel in the order fill, bevel, caption, each over the one before. The setters compare
 * first and call update only on a change, which schedules paintEvent instead of drawing at once.
 * Mouse enter and leave go to optional handlers, whether the panel is transparent or not.
 */
#include "engine/controls/TQorPanel.h"

#include "platform/gfx/CanvasTools.h"
#include "platform/text/Cp1252.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

namespace lm {

TQorPanel::TQorPanel(QWidget* parent)
    : QWidget(parent),
      color_(gfx::FromQRgb(QGuiApplication::palette().color(QPalette::Button).rgb())) {
    // The background is never erased: the panel paints it itself unless it is transparent,
    // and then the parent's drawing stays visible under it.
    setAutoFillBackground(false);
}

void TQorPanel::SetTransparent(bool transparent) {
    if (transparent == transparent_)
        return;
    transparent_ = transparent;
    update();
}

void TQorPanel::SetCaption(const AnsiString& caption) {
    if (caption == caption_)
        return;
    caption_ = caption;
    update();
}

void TQorPanel::SetColor(gfx::Color color) {
    if (color == color_)
        return;
    color_ = color;
    update();
}

void TQorPanel::SetBevelOuter(TPanelBevel bevel) {
    if (bevel == bevelOuter_)
        return;
    bevelOuter_ = bevel;
    update();
}

void TQorPanel::paintEvent(QPaintEvent*) {
    if (transparent_)
        return;
    QPainter p(this);
    const QRect r = rect();
    p.fillRect(r, QColor::fromRgb(gfx::ToQRgb(color_)));
    // A bevel needs two pixels each way to have separate light and dark edges. Its colours come
    // from the widget's palette at each painting, while color_ was read from the application's
    // palette at construction.
    if (bevelOuter_ != bvNone && r.width() > 1 && r.height() > 1) {
        const QColor light = palette().color(QPalette::Light);
        const QColor dark = palette().color(QPalette::Dark);
        const QColor& topLeft = bevelOuter_ == bvRaised ? light : dark;
        const QColor& bottomRight = bevelOuter_ == bvRaised ? dark : light;
        // The top and left strips stop one pixel short, so the top-right and bottom-left corners
        // take the other colour: on a 10 by 10 panel they cover 0 to 8, the bottom and right
        // strips 0 to 9.
        p.fillRect(QRect(r.left(), r.top(), r.width() - 1, 1), topLeft);
        p.fillRect(QRect(r.left(), r.top(), 1, r.height() - 1), topLeft);
        p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
        p.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottomRight);
    }
    if (!caption_.empty()) {
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(r, Qt::AlignCenter, AnsiToQString(caption_));
    }
}

void TQorPanel::enterEvent(QEnterEvent*) {
    if (OnMouseEnter)
        OnMouseEnter(this);
}

void TQorPanel::leaveEvent(QEvent*) {
    if (OnMouseLeave)
        OnMouseLeave(this);
}

} // namespace lm
