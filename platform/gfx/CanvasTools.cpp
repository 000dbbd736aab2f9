/*
 * Holds the rules for changing a canvas's tools and converts them to Qt objects. Brush changes and
 * copies take a new stamp from one shared counter, so a canvas can notice them by comparing
 * numbers. Font sizes convert between points and pixel heights, and tool colours reach Qt as
 * opaque ARGB through ToQRgb.
 */
#include "platform/gfx/CanvasTools.h"

#include "platform/text/Cp1252.h"
#include "platform/text/Rounding.h"

#include <QBrush>
#include <QFont>
#include <QFontMetricsF>
#include <QPen>
#include <atomic>
#include <cmath>
#include <cstdlib>

namespace lm::gfx {

namespace {

// The atomic increment gives each caller a different number, across threads too, starting at 1.
std::uint64_t NextStamp() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

// a * b / c rounded to the nearest integer, halves away from zero (the platform's MulDiv).
int MulDiv(int a, int b, int c) {
    // The product is formed in 64 bits so it cannot overflow. MulDiv(8, 96, 72) has the product
    // 768, and (1536 + 72) / 144 gives 11. The divisor must be positive; SetPixelsPerInch ensures
    // that for fonts.
    const long long p = static_cast<long long>(a) * b;
    const long long q = (std::llabs(p) * 2 + c) / (2LL * c);
    return static_cast<int>(p < 0 ? -q : q);
}

constexpr int DefaultEmHeight = 12;

} // namespace

Brush::Brush() : stamp_(NextStamp()) {}
// A copy gets its own stamp, yet still compares equal, because == looks at colour and style alone.
Brush::Brush(const Brush& o) : color_(o.color_), style_(o.style_), stamp_(NextStamp()) {}
Brush& Brush::operator=(const Brush& o) {
    color_ = o.color_;
    style_ = o.style_;
    Touch();
    return *this;
}
void Brush::Touch() {
    stamp_ = NextStamp();
}
void Brush::SetColor(gfx::Color c) {
    color_ = c;
    if (style_ == BrushStyle::Clear)
        style_ = BrushStyle::Solid;
    // Setting the same colour again also counts as a change.
    Touch();
}
void Brush::SetStyle(BrushStyle s) {
    style_ = s;
    Touch();
}

int Font::Size() const {
    // Undoes the negative em height: -11 at 96 pixels per inch gives 8 points. A positive cell
    // height therefore comes out as a negative size.
    return -MulDiv(height_, 72, pixelsPerInch_);
}
void Font::SetSize(int points) {
    // The height is fixed with the current PixelsPerInch; changing that later does not rescale it,
    // so set it first.
    height_ = -MulDiv(points, pixelsPerInch_, 72);
}

QFont ToQFont(const Font& font, int characterExtra) {
    QFont f(AnsiToQString(font.Name()));
    f.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::PreferOutline));
    f.setKerning(false);
    f.setBold(font.Bold());
    f.setItalic(font.Italic());
    f.setUnderline(font.Underline());
    f.setStrikeOut(font.StrikeOut());
    // Stays in force when the height is 0.
    int em = DefaultEmHeight;
    if (font.Height() < 0) {
        em = -font.Height();
    } else if (font.Height() > 0) {
        // A cell height: find the em height whose ascent + descent matches it.
        QFont probe(f);
        // Measuring at a large size keeps rounding small. If the cell is 1150 at em 1000, a wanted
        // height of 23 gives em 20.
        probe.setPixelSize(1000);
        const QFontMetricsF m(probe);
        const double cell = m.ascent() + m.descent();
        em = cell > 0 ? RoundToInt(font.Height() * 1000.0 / cell) : 1;
    }
    // Qt needs a pixel size above zero, so a tiny height that rounds to 0 becomes 1.
    f.setPixelSize(em < 1 ? 1 : em);
    if (characterExtra != 0)
        f.setLetterSpacing(QFont::AbsoluteSpacing, characterExtra);
    return f;
}

QPen ToQPen(const Pen& pen) {
    if (pen.Style() == PenStyle::Clear)
        return QPen(Qt::NoPen);
    const int width = pen.Width() < 1 ? 1 : pen.Width();
    QPen p(QColor::fromRgb(ToQRgb(pen.Color())));
    p.setWidth(width);
    p.setCosmetic(false);
    if (width > 1) {
        p.setCapStyle(Qt::RoundCap);
        p.setJoinStyle(Qt::RoundJoin);
    } else {
        // A flat cap leaves the end point out, as the platform's lines do.
        p.setCapStyle(Qt::FlatCap);
        p.setJoinStyle(Qt::MiterJoin);
    }
    // The platform's cosmetic dash patterns, in pixels (Qt counts them in pen widths).
    auto dashes = [&](QList<qreal> pattern) {
        // Qt multiplies the pattern by the pen width, so dividing first keeps the lengths in
        // pixels: at width 3, 18 and 6 become 6 and 2.
        for (auto& v : pattern)
            v /= width;
        p.setDashPattern(pattern);
    };
    switch (pen.Style()) {
    case PenStyle::Dash:
        dashes({18, 6});
        break;
    case PenStyle::Dot:
        dashes({3, 3});
        break;
    case PenStyle::DashDot:
        dashes({9, 6, 3, 6});
        break;
    case PenStyle::DashDotDot:
        dashes({9, 3, 3, 3, 3, 3});
        break;
    // Solid and InsideFrame both stay an unbroken line.
    default:
        break;
    }
    return p;
}

QBrush ToQBrush(const Brush& brush) {
    const QColor c = QColor::fromRgb(ToQRgb(brush.Color()));
    switch (brush.Style()) {
    case BrushStyle::Solid:
        return QBrush(c, Qt::SolidPattern);
    case BrushStyle::Clear:
        return QBrush(Qt::NoBrush);
    case BrushStyle::Horizontal:
        return QBrush(c, Qt::HorPattern);
    case BrushStyle::Vertical:
        return QBrush(c, Qt::VerPattern);
    case BrushStyle::FDiagonal:
        return QBrush(c, Qt::FDiagPattern);
    case BrushStyle::BDiagonal:
        return QBrush(c, Qt::BDiagPattern);
    case BrushStyle::Cross:
        return QBrush(c, Qt::CrossPattern);
    case BrushStyle::DiagCross:
        return QBrush(c, Qt::DiagCrossPattern);
    }
    return QBrush(Qt::NoBrush);
}

unsigned ToQRgb(Color c) {
    // The top byte is full alpha, so converted colours are opaque.
    return 0xFF000000u | (static_cast<unsigned>(RedOf(c)) << 16) |
           (static_cast<unsigned>(GreenOf(c)) << 8) | static_cast<unsigned>(BlueOf(c));
}

Color FromQRgb(unsigned rgb) {
    // The alpha byte is ignored.
    return RgbColor(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                    static_cast<int>(rgb & 0xFF));
}

} // namespace lm::gfx
