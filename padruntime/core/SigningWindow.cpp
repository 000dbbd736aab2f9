#include "padruntime/core/SigningWindow.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTabletEvent>
#include <QTouchEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace lm::padrt {

SigningArea::SigningArea(QWidget* parent) : QWidget(parent) {
    setObjectName("paSign");
    setAttribute(Qt::WA_AcceptTouchEvents);
    setAttribute(Qt::WA_StaticContents);
    setCursor(Qt::CrossCursor);
    setMinimumSize(320, 240);
}

QSize SigningArea::sizeHint() const {
    return QSize(640, 480);
}

void SigningArea::SetBackground(const QImage& picture, const QRectF& placement) {
    background_ = picture;
    // A one-bit picture is the pad's stored form, every pixel inverted; the pad's screen shows
    // it inverted back.
    if (background_.depth() == 1)
        background_.invertPixels();
    placement_ = placement;
    update();
}

void SigningArea::SetInk(const QColor& color, int width) {
    ink_ = color;
    inkWidth_ = std::max(1, width);
    update();
}

// Dropping penDown_ as well means that a pen still held down adds nothing more until the next
// PenDown starts a new stroke.
void SigningArea::Clear() {
    strokes_.strokes.clear();
    penDown_ = false;
    update();
}

// Positions outside the widget are clamped to its edge, since a drag can leave it. On a widget 640
// wide with an area of 320, x 700 becomes 640 and then 320. The lower limit of 1 keeps the
// division valid for a widget without size.
StrokePoint SigningArea::ToSurface(const QPointF& position) const {
    const double w = std::max(1, width());
    const double h = std::max(1, height());
    return {std::clamp(position.x(), 0.0, w) * strokes_.areaWidth / w,
            std::clamp(position.y(), 0.0, h) * strokes_.areaHeight / h};
}

QPointF SigningArea::ToWidget(const StrokePoint& point) const {
    return {point.x * width() / strokes_.areaWidth, point.y * height() / strokes_.areaHeight};
}

// The new stroke gets its first point at once, so a tap without movement counts as a stroke and
// PenMove can read the last point without testing for an empty stroke.
void SigningArea::PenDown(const QPointF& position) {
    strokes_.strokes.push_back({ToSurface(position)});
    penDown_ = true;
    update();
}

void SigningArea::PenMove(const QPointF& position) {
    if (!penDown_ || strokes_.strokes.empty())
        return;
    const StrokePoint point = ToSurface(position);
    // A move that gives the same surface point again, for example along the edge after clamping,
    // adds nothing.
    if (strokes_.strokes.back().back() == point)
        return;
    strokes_.strokes.back().push_back(point);
    update();
}

void SigningArea::PenUp() {
    penDown_ = false;
}

void SigningArea::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (!background_.isNull()) {
        // The placement is in surface units like the strokes, so both go through the same scaling
        // and the picture stays aligned with the ink.
        const double sx = width() / strokes_.areaWidth;
        const double sy = height() / strokes_.areaHeight;
        const QRectF target(placement_.x() * sx, placement_.y() * sy, placement_.width() * sx,
                            placement_.height() * sy);
        painter.drawImage(target, background_);
    }
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(ink_);
    // The ink width counts in surface units and follows the horizontal scale: width 2 on a widget
    // 640 wide with an area of 320 is drawn 4 pixels wide.
    pen.setWidthF(inkWidth_ * width() / strokes_.areaWidth);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    for (const Stroke& stroke : strokes_.strokes) {
        QPolygonF line;
        for (const StrokePoint& p : stroke)
            line << ToWidget(p);
        if (line.size() == 1)
            painter.drawPoint(line.front());
        else
            painter.drawPolyline(line);
    }
}

void SigningArea::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        PenDown(event->position());
}

void SigningArea::mouseMoveEvent(QMouseEvent* event) {
    // In a move event button() is NoButton; the buttons held down are found in buttons().
    if (event->buttons() & Qt::LeftButton)
        PenMove(event->position());
}

void SigningArea::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        PenUp();
}

void SigningArea::tabletEvent(QTabletEvent* event) {
    switch (event->type()) {
    case QEvent::TabletPress:
        PenDown(event->position());
        break;
    case QEvent::TabletMove:
        // A tablet also reports moves while the pen hovers; those have no pressure and must not
        // draw.
        if (event->pressure() > 0)
            PenMove(event->position());
        break;
    case QEvent::TabletRelease:
        PenUp();
        break;
    default:
        break;
    }
    // Qt sends a mouse event in place of a tablet event that is not accepted, which would feed the
    // same movement in twice.
    event->accept();
}

bool SigningArea::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd: {
        auto* touch = static_cast<QTouchEvent*>(event);
        if (touch->points().isEmpty())
            return true;
        // Only the first touch point draws; further fingers are ignored.
        const QEventPoint& point = touch->points().front();
        if (event->type() == QEvent::TouchBegin)
            PenDown(point.position());
        else if (event->type() == QEvent::TouchUpdate)
            PenMove(point.position());
        else
            PenUp();
        // Qt delivers the updates and the end of a touch only to a widget that accepted its
        // beginning.
        event->accept();
        return true;
    }
    default:
        return QWidget::event(event);
    }
}

SigningWindow::SigningWindow(QWidget* parent) : QDialog(parent) {
    setObjectName("SigningWindow");
    setWindowTitle("vEza stand-in pad");
    setModal(true);
    area_ = new SigningArea(this);
    btOK_ = new QPushButton("OK", this);
    btOK_->setObjectName("btOK");
    btClear_ = new QPushButton("Clear", this);
    btClear_->setObjectName("btClear");
    btCancel_ = new QPushButton("Cancel", this);
    btCancel_->setObjectName("btCancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btOK_);
    buttons->addWidget(btClear_);
    buttons->addWidget(btCancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(area_, 1);
    layout->addLayout(buttons);
    connect(btOK_, &QPushButton::clicked, this, &SigningWindow::btOKClick);
    connect(btClear_, &QPushButton::clicked, this, &SigningWindow::btClearClick);
    connect(btCancel_, &QPushButton::clicked, this, &SigningWindow::btCancelClick);
}

void SigningWindow::btOKClick() {
    accept();
}

void SigningWindow::btClearClick() {
    area_->Clear();
}

void SigningWindow::btCancelClick() {
    reject();
}

// Reads the dialog's result code, so it is meant to be called after exec() has returned. OK on an
// empty area counts as no signature, just like Cancel.
std::optional<StrokeSet> SigningWindow::Result() const {
    if (result() != QDialog::Accepted || area_->Strokes().Empty())
        return std::nullopt;
    return area_->Strokes();
}

} // namespace lm::padrt
