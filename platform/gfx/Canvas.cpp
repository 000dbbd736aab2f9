#include "platform/gfx/Canvas.h"

#include "platform/gfx/CanvasScope.h"
#include "platform/gfx/CanvasTextMeasures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <algorithm>
#include <cstdlib>
#include <vector>

namespace lm::gfx {

Canvas::Scope::Scope(Canvas& canvas, Under under)
    : canvas_(canvas), painter_(canvas.BeginPaint(under)) {
    if (!painter_)
        return;
    // Paired with the restore in the destructor, which also undoes any pen, brush or composition
    // mode set during the operation.
    painter_->save();
    painter_->setRenderHint(QPainter::Antialiasing, false);
    painter_->setRenderHint(QPainter::TextAntialiasing, false);
    painter_->setRenderHint(QPainter::SmoothPixmapTransform, false);
    // Must come before translate: clip_ is in device coordinates, and with origin (10, 0) a clip
    // of 0 to 100 would otherwise land on 10 to 110.
    if (canvas.clip_) {
        const Rect& c = *canvas.clip_;
        painter_->setClipRect(QRect(c.Left, c.Top, c.Width(), c.Height()));
    }
    painter_->translate(canvas.origin_.X, canvas.origin_.Y);
    // Hatches line up with the device, not with the origin.
    painter_->setBrushOrigin(-canvas.origin_.X, -canvas.origin_.Y);
}

Canvas::Scope::~Scope() {
    if (!painter_)
        return;
    // The state is restored first, while the painter is still active; EndPaint ends its use.
    painter_->restore();
    canvas_.EndPaint(painter_);
}

QPainter::CompositionMode CompositionOf(PenMode mode) {
    switch (mode) {
    case PenMode::Copy:
        return QPainter::CompositionMode_SourceOver;
    // Ignores the pen colour. Like Xor and NotXor, it undoes itself when the same pixels are drawn
    // a second time.
    case PenMode::Not:
        return QPainter::RasterOp_NotDestination;
    case PenMode::Xor:
        return QPainter::RasterOp_SourceXorDestination;
    case PenMode::NotXor:
        return QPainter::RasterOp_NotSourceXorDestination;
    case PenMode::Mask:
        return QPainter::RasterOp_SourceAndDestination;
    case PenMode::Merge:
        return QPainter::RasterOp_SourceOrDestination;
    }
    return QPainter::CompositionMode_SourceOver;
}

Canvas::Under Canvas::UnderPen() const {
    // Copy writes the pen's own colour, so old pixels do not matter; the other modes compute their
    // result from them.
    return pen_.Mode() == PenMode::Copy ? Under::Covered : Under::Combined;
}

// Defined here together with the destructor because the header only forward-declares TextMeasures,
// and destroying measures_ needs the complete type.
Canvas::Canvas() = default;
Canvas::~Canvas() = default;

void Canvas::KeepTextMeasures(bool keep) {
    if (!keep)
        kept_.reset();
    else if (!kept_)
        kept_ = std::make_unique<TextMeasures>();
}

// Rederives mode and colour when the brush's stamp has changed since the last call. The setters
// call it too: otherwise a brush change still pending would overwrite the new setting at the next
// read.
void Canvas::SyncBackground() const {
    if (bkStamp_ == brush_.Stamp())
        return;
    bkStamp_ = brush_.Stamp();
    if (brush_.Style() == BrushStyle::Solid) {
        bkMode_ = gfx::BkMode::Opaque;
        bkColor_ = brush_.Color();
    } else {
        bkMode_ = gfx::BkMode::Transparent;
        // Flips the low 24 bits, so a brush colour of 0x0000FF gives 0xFFFF00.
        bkColor_ = brush_.Color() ^ 0xFFFFFFu;
    }
}

void Canvas::SetBkMode(gfx::BkMode mode) {
    SyncBackground();
    bkMode_ = mode;
}
gfx::BkMode Canvas::BkMode() const {
    SyncBackground();
    return bkMode_;
}
void Canvas::SetBkColor(Color c) {
    SyncBackground();
    bkColor_ = c;
}
Color Canvas::BkColor() const {
    SyncBackground();
    return bkColor_;
}

void Canvas::SetClipRect(const Rect& r) {
    const gfx::Size s = DeviceSize();
    // Replaces any earlier clip instead of narrowing it. With origin (10, 10), the rectangle (0,
    // 0, 50, 50) is stored as (10, 10, 60, 60); after the origin moves to (20, 20), ClipRect
    // reports it as (-10, -10, 40, 40).
    clip_ = ToDevice(r).Intersect(Rect{0, 0, s.Width, s.Height});
}

Rect Canvas::ClipRect() const {
    const gfx::Size s = DeviceSize();
    const Rect device = clip_ ? *clip_ : Rect{0, 0, s.Width, s.Height};
    return device.Offset(-origin_.X, -origin_.Y);
}

void Canvas::MoveTo(int x, int y) {
    penPos_ = {x, y};
}

namespace {

// On-off lengths of the platform's cosmetic pen styles, in pixels (empty: solid).
std::vector<int> DashLengths(PenStyle style) {
    // Even entries are drawn and odd ones skipped. Each list must have an even length, or the
    // wrap-around in LinePixels would join two drawn runs.
    switch (style) {
    case PenStyle::Dash:
        return {18, 6};
    case PenStyle::Dot:
        return {3, 3};
    case PenStyle::DashDot:
        return {9, 6, 3, 6};
    case PenStyle::DashDotDot:
        return {9, 3, 3, 3, 3, 3};
    default:
        return {};
    }
}

// The pixels of a one-pixel line from A towards B, B itself left out (Bresenham along the
// major axis), with the pen's dash pattern applied.
QPolygon LinePixels(Point a, Point b, PenStyle style) {
    const std::vector<int> dashes = DashLengths(style);
    const int dx = std::abs(b.X - a.X), dy = std::abs(b.Y - a.Y);
    const int sx = a.X < b.X ? 1 : -1, sy = a.Y < b.Y ? 1 : -1;
    const int steps = std::max(dx, dy);
    QPolygon pixels;
    pixels.reserve(steps);
    // From (0, 0) to (4, 2), err starts at 2 and the pixels are (0, 0), (1, 0), (2, 1) and (3, 1);
    // the loop ends on (4, 2) without plotting it.
    int x = a.X, y = a.Y, err = (dx > dy ? dx : -dy) / 2;
    size_t dash = 0;
    // The pattern starts afresh with each call. With Dash, pixels 0 to 17 are drawn, 18 to 23
    // skipped, and 24 starts the next dash.
    int left = dashes.empty() ? 0 : dashes[0];
    for (int i = 0; i < steps; ++i) {
        if (dashes.empty() || dash % 2 == 0)
            pixels << QPoint(x, y);
        if (!dashes.empty() && --left == 0) {
            dash = (dash + 1) % dashes.size();
            left = dashes[dash];
        }
        // Both tests need the value from before this step, since the x move changes err.
        const int e = err;
        if (e > -dx) {
            err -= dy;
            x += sx;
        }
        if (e < dy) {
            err += dx;
            y += sy;
        }
    }
    return pixels;
}

} // namespace

void Canvas::LineTo(int x, int y) {
    const Point from = penPos_;
    penPos_ = {x, y};
    if (from == penPos_ || pen_.Style() == PenStyle::Clear)
        return;
    const bool wide = pen_.Width() > 1 || !IsRaster();
    QPolygon pixels;
    if (!wide) {
        pixels = LinePixels(from, penPos_, pen_.Style());
        if (PutPenPixels(pixels))
            return;
    }
    Scope p(*this, UnderPen());
    if (!p)
        return;
    p->setCompositionMode(CompositionOf(pen_.Mode()));
    if (wide) {
        p->setPen(ToQPen(pen_));
        p->drawLine(from.X, from.Y, x, y);
        return;
    }
    QPen dot(QColor::fromRgb(ToQRgb(pen_.Color())));
    dot.setWidth(1);
    dot.setCapStyle(Qt::SquareCap);
    p->setPen(dot);
    p->drawPoints(pixels);
}

void Canvas::FillRgb32(QImage& image, const Rect& r, QRgb colour) {
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (int y = r.Top; y < r.Bottom; ++y) {
        auto* row = reinterpret_cast<QRgb*>(bits + y * stride);
        std::fill(row + r.Left, row + r.Right, colour);
    }
}

bool Canvas::PutPenPixels(const QPolygon& pixels) {
    QImage* image =
        pen_.Mode() == PenMode::Copy || pen_.Mode() == PenMode::NotXor ? PixelTarget() : nullptr;
    if (image == nullptr)
        return false;
    const Rect area = ToDevice(ClipRect()).Intersect(Rect{0, 0, image->width(), image->height()});
    const bool combined = pen_.Mode() == PenMode::NotXor;
    const QRgb colour = ToQRgb(pen_.Color());
    uchar* bits = image->bits();
    const qsizetype stride = image->bytesPerLine();
    for (const QPoint& at : pixels) {
        const int x = at.x() + origin_.X, y = at.y() + origin_.Y;
        if (!area.Contains(x, y))
            continue;
        QRgb& px = reinterpret_cast<QRgb*>(bits + y * stride)[x];
        px = combined ? ~(colour ^ px) | 0xFF000000u : colour;
    }
    return true;
}

// Shapes are drawn on the path through their first and last pixels (right - 1, bottom - 1):
// a one-pixel pen then covers exactly [left, right) x [top, bottom), and without a pen the
// fill stops one pixel short on the right and at the bottom, as on the original platform.
void Canvas::DrawShape(const std::function<void(QPainter&)>& shape, bool fill) {
    Scope p(*this, UnderPen());
    if (!p)
        return;
    p->setCompositionMode(CompositionOf(pen_.Mode()));
    // The shape function runs twice here, first for the background without an outline, then for
    // hatch and outline, so it must give the same figure each time.
    if (fill && brush_.Style() != BrushStyle::Solid && brush_.Style() != BrushStyle::Clear &&
        BkMode() == gfx::BkMode::Opaque) {
        // Hatch gaps in the background colour.
        p->setPen(Qt::NoPen);
        p->setBrush(QColor::fromRgb(ToQRgb(BkColor())));
        shape(*p);
    }
    p->setPen(ToQPen(pen_));
    p->setBrush(fill ? ToQBrush(brush_) : QBrush(Qt::NoBrush));
    shape(*p);
}

namespace {

// The shape's path rectangle; an inside-frame pen wider than one pixel is moved inwards.
QRect ShapeRect(const Rect& r, const Pen& pen) {
    // Swapped edges are accepted. Left 10 and right 20 give a path width of 9, which a one-pixel
    // pen covers as pixels 10 to 19.
    int l = std::min(r.Left, r.Right), t = std::min(r.Top, r.Bottom);
    int w = std::abs(r.Width()) - 1, h = std::abs(r.Height()) - 1;
    if (pen.Style() == PenStyle::InsideFrame && pen.Width() > 1) {
        // With a pen 5 wide, edges 10 and 20 become a path from 12 to 17, and two pixels of pen on
        // either side fill 10 to 19 again.
        const int inset = pen.Width() / 2;
        l += inset;
        t += inset;
        w -= 2 * inset;
        h -= 2 * inset;
    }
    // A pen too wide for the shape collapses the path to a point or line instead of turning it
    // inside out.
    return QRect(l, t, std::max(w, 0), std::max(h, 0));
}

QPolygon ToQPolygon(std::span<const Point> points) {
    QPolygon poly;
    poly.reserve(static_cast<int>(points.size()));
    for (const Point& pt : points)
        poly << QPoint(pt.X, pt.Y);
    return poly;
}

} // namespace

void Canvas::Rectangle(const Rect& r) {
    // Needed because ShapeRect clamps to zero, which would still draw a one-pixel line for an
    // empty rectangle.
    if (r.Width() == 0 || r.Height() == 0)
        return;
    const QRect q = ShapeRect(r, pen_);
    DrawShape([&](QPainter& p) { p.drawRect(q); }, true);
}

void Canvas::Ellipse(const Rect& r) {
    if (r.Width() == 0 || r.Height() == 0)
        return;
    const QRect q = ShapeRect(r, pen_);
    DrawShape([&](QPainter& p) { p.drawEllipse(q); }, true);
}

void Canvas::RoundRect(const Rect& r, int cornerWidth, int cornerHeight) {
    if (r.Width() == 0 || r.Height() == 0)
        return;
    const QRect q = ShapeRect(r, pen_);
    // The corner sizes are full ellipse diameters and Qt takes radii: 5 becomes 2.5.
    DrawShape([&](QPainter& p) { p.drawRoundedRect(q, cornerWidth / 2.0, cornerHeight / 2.0); },
              true);
}

void Canvas::Polygon(std::span<const Point> points) {
    if (points.size() < 2)
        return;
    const QPolygon poly = ToQPolygon(points);
    DrawShape([&](QPainter& p) { p.drawPolygon(poly, Qt::OddEvenFill); }, true);
}

void Canvas::Polyline(std::span<const Point> points) {
    if (points.size() < 2 || pen_.Style() == PenStyle::Clear)
        return;
    if (pen_.Width() <= 1 && IsRaster()) {
        // Segment by segment, each without its end point, as the platform draws them.
        const Point saved = penPos_;
        penPos_ = points[0];
        // Each joint is plotted once, as the start of the following segment, so Xor does not
        // cancel itself there. The qualified call bypasses LineTo overrides in derived canvases.
        for (size_t i = 1; i < points.size(); ++i)
            Canvas::LineTo(points[i].X, points[i].Y);
        penPos_ = saved;
        return;
    }
    const QPolygon poly = ToQPolygon(points);
    DrawShape([&](QPainter& p) { p.drawPolyline(poly); }, false);
}

void Canvas::FillRect(const Rect& r) {
    if (r.IsEmpty() || brush_.Style() == BrushStyle::Clear)
        return;
    Scope p(*this, Under::Covered);
    if (!p)
        return;
    const QRect q(r.Left, r.Top, r.Width(), r.Height());
    // The background goes down first, so it shows through the gaps of the hatch; in transparent
    // mode the old pixels stay there.
    if (brush_.Style() != BrushStyle::Solid && BkMode() == gfx::BkMode::Opaque)
        p->fillRect(q, QColor::fromRgb(ToQRgb(BkColor())));
    p->fillRect(q, ToQBrush(brush_));
}

void Canvas::FrameRect(const Rect& r) {
    if (r.IsEmpty())
        return;
    Scope p(*this, Under::Covered);
    if (!p)
        return;
    // Uses the brush's colour whatever its style, even when it is clear.
    const QColor c = QColor::fromRgb(ToQRgb(brush_.Color()));
    const int w = r.Width(), h = r.Height();
    p->fillRect(QRect(r.Left, r.Top, w, 1), c);
    p->fillRect(QRect(r.Left, r.Bottom - 1, w, 1), c);
    p->fillRect(QRect(r.Left, r.Top, 1, h), c);
    p->fillRect(QRect(r.Right - 1, r.Top, 1, h), c);
}

bool Canvas::PaintNative(const std::function<void(QPainter&)>& paint) {
    // The painter is valid only during the callback, and state changed there is undone when the
    // scope ends.
    Scope p(*this);
    if (!p)
        return false;
    paint(*p);
    return true;
}

QImage Canvas::Grab(const Rect&) const {
    // The null image tells AlphaBlend and CopyRect that this canvas cannot be read.
    return QImage();
}
Color Canvas::Pixel(int, int) const {
    return ClrInvalid;
}
void Canvas::SetPixel(int, int, Color) {}

} // namespace lm::gfx
