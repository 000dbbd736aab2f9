#include "platform/gfx/CanvasOutlines.h"

#include <QImage>
#include <QPainter>
#include <map>
#include <tuple>

namespace lm::gfx {

namespace {

// Sizes kept at most; past it the cache starts again.
constexpr std::size_t kMaxOutlines = 4096;

std::vector<QPoint> DrawnPixels(int w, int h, PenStyle style, bool combined) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(0xFFFFFFFFu);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, false);
        Pen pen;
        pen.SetStyle(style);
        pen.SetWidth(1);
        pen.SetColor(kBlack);
        p.setPen(ToQPen(pen));
        p.setBrush(Qt::NoBrush);
        // A black pen inverts what it reaches twice back to white.
        p.setCompositionMode(combined ? QPainter::RasterOp_NotSourceXorDestination
                                      : QPainter::CompositionMode_SourceOver);
        p.drawRect(QRect(0, 0, w - 1, h - 1));
    }
    // A one-pixel pen on that path reaches the rectangle's edges only.
    std::vector<QPoint> pixels;
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        const bool edge = y == 0 || y == h - 1;
        for (int x = 0; x < w; x = edge || x == w - 1 ? x + 1 : w - 1)
            if ((row[x] & 0xFFFFFFu) != 0xFFFFFFu)
                pixels.emplace_back(x, y);
    }
    return pixels;
}

} // namespace

const std::vector<QPoint>& OutlinePixels(int w, int h, PenStyle style, bool combined) {
    thread_local std::map<std::tuple<int, int, PenStyle, bool>, std::vector<QPoint>> cache;
    const auto key = std::make_tuple(w, h, style, combined);
    if (const auto it = cache.find(key); it != cache.end())
        return it->second;
    if (cache.size() >= kMaxOutlines)
        cache.clear();
    return cache.emplace(key, DrawnPixels(w, h, style, combined)).first->second;
}

} // namespace lm::gfx
