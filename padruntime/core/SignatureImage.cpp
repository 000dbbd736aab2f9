/*
 * Turns recorded pen strokes into picture bytes in two separate steps. RenderSignature stretches
 * the strokes from their own surface onto a white 24-bit bitmap, and EncodeSignature packs such a
 * bitmap as BMP, JPEG or GIF. Neither keeps any state, so one rendered picture can be encoded more
 * than once.
 */
#include "padruntime/core/SignatureImage.h"

#include "padruntime/core/GifEncoder.h"
#include "platform/gfx/BmpCodec.h"
#include "platform/gfx/JpegCodec.h"

#include <QPainter>
#include <QPen>
#include <QPolygonF>

#include <algorithm>

namespace lm::padrt {

gfx::Bitmap RenderSignature(const StrokeSet& strokes, int width, int height, int inkWidth,
                            gfx::Color ink) {
    if (width < 1 || height < 1)
        throw gfx::ImageError("signature image size must be at least 1 x 1");
    gfx::CheckBitmapSize(width, height);
    gfx::Bitmap picture(width, height, gfx::PixelFormat::Bpp24);
    picture.Fill(gfx::kWhite);
    // The axes scale separately, so the strokes fill an image of another shape by stretching. With
    // an area 320 wide and an image 640 wide, sx is 2 and a point at x 12.5 lands at 25.
    const double sx = width / strokes.areaWidth;
    const double sy = height / strokes.areaHeight;
    QPainter painter(&picture.Image());
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(QColor(gfx::RedOf(ink), gfx::GreenOf(ink), gfx::BlueOf(ink)));
    pen.setWidth(std::max(1, inkWidth));
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    for (const Stroke& stroke : strokes.strokes) {
        QPolygonF line;
        for (const StrokePoint& p : stroke)
            line << QPointF(p.x * sx, p.y * sy);
        // A polyline of one point draws nothing, so a mere tap needs drawPoint to show.
        if (line.size() == 1)
            painter.drawPoint(line.front());
        else
            painter.drawPolyline(line);
    }
    return picture;
}

std::vector<std::uint8_t> EncodeSignature(const gfx::Bitmap& picture, SignatureFormat format,
                                          int quality) {
    switch (format) {
    case SignatureFormat::Bmp:
        return gfx::WriteBmp(picture);
    case SignatureFormat::Jpeg:
        return gfx::EncodeJpeg(picture, quality);
    case SignatureFormat::Gif:
        return EncodeGif(picture);
    }
    throw gfx::ImageError("unknown signature image format");
}

} // namespace lm::padrt
