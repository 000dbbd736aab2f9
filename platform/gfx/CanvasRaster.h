#pragma once
// A canvas on an image in memory: a Bitmap (24-bit, or 1-bit drawn through a colour work copy
// and quantised back) or a QImage of any paintable format, or Format_Mono. Pixels can be read
// back. The bitmap or image must outlive the canvas; it may be resized between calls.
#include "platform/gfx/Canvas.h"

#include <QPainter>

namespace lm::gfx {

class RasterCanvas : public Canvas {
public:
    explicit RasterCanvas(Bitmap& bitmap, int dpi = 96);
    explicit RasterCanvas(QImage& image, int dpi = 96);
    ~RasterCanvas() override;

    void SetDpi(int dpiX, int dpiY);

    gfx::Size DeviceSize() const override;
    int GetDeviceCaps(DeviceCap cap) const override;
    bool IsRaster() const override { return true; }
    QImage Grab(const Rect& r) const override;
    Color Pixel(int x, int y) const override;
    void SetPixel(int x, int y, Color c) override;
    // The image drawn on when it is 24-bit BGR and drawn without quantising, else null.
    const QImage* Plain24BitImage() const;

protected:
    RasterCanvas(Bitmap* bitmap, QImage* image, int dpi, bool quantise);
    QPainter* BeginPaint() override;
    void EndPaint(QPainter* painter) override;
    // True when every result is reduced to black and white.
    bool OneBit() const;

private:
    QImage& Target() const;
    // The image being drawn: the work copy while a 1-bit target is painted.
    const QImage& Current() const;
    bool InsideClip(int dx, int dy) const;
    void StoreOneBit();

    Bitmap* bitmap_;
    QImage* image_;
    int dpiX_;
    int dpiY_;
    bool quantise_;
    QPainter painter_;
    QImage work_;
    int depth_ = 0;
};

// Nearest of black and white.
Color QuantiseToBlackWhite(Color c);

} // namespace lm::gfx
