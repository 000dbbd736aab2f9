#pragma once
// A canvas on an image in memory: a Bitmap (24-bit, or 1-bit drawn through a colour work copy
// and quantised back) or a QImage of any paintable format, or Format_Mono. Pixels can be read
// back. The bitmap or image must outlive the canvas; it may be resized between calls outside a
// batch. Inside a batch a one-bit result is quantised only where an operation combines with
// the pixels under it and when the batch ends, which gives the same pixels as quantising after
// every operation.
#include "platform/gfx/Canvas.h"

#include <QPainter>
#include <optional>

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

    // Solid fills, pictures and the one-pixel outlines of rectangles without a fill are
    // written straight into the pixels.
    void FillRect(const Rect& r) override;
    void Rectangle(const Rect& r) override;
    using Canvas::Rectangle;
    void StretchBlt(const Rect& dest, const QImage& src, const Rect& srcRect,
                    gfx::CopyMode mode) override;
    bool TransparentBlt(const Rect& dest, const QImage& src, const Rect& srcRect,
                        Color key) override;
    bool AlphaBlend(const Rect& dest, const QImage& src, const Rect& srcRect,
                    std::uint8_t sourceConstantAlpha) override;
    using Canvas::AlphaBlend;

    void BeginBatch() override;
    void EndBatch() override;

protected:
    RasterCanvas(Bitmap* bitmap, QImage* image, int dpi, bool quantise);
    QPainter* BeginPaint(Under under) override;
    void EndPaint(QPainter* painter) override;
    QImage* PixelTarget() override;
    // True when every result is reduced to black and white.
    bool OneBit() const;

private:
    QImage& Target() const;
    // No painter open on a 32-bit RGB image drawn without quantising: pixels written as words.
    bool PlainRgb32() const;
    // The image being drawn: the colour work copy while a 1-bit target is painted.
    const QImage& Current() const;
    bool InsideClip(int dx, int dy) const;
    // Reduces what was drawn since the last time to black and white (on a 1-bit target to its
    // palette's colours), so that the drawing surface holds what the device would.
    void Quantise();
    // A colour read from the drawing surface as Quantise would leave it.
    QRgb Quantised(QRgb c) const;
    // Quantises and, for a 1-bit target, stores the work copy back into it.
    void Store();
    // True when results are kept back until the batch ends.
    bool Deferred() const;
    void StartWorkCopy();
    // The image an operation writes straight into (24-bit BGR or the RGB32 work copy), made
    // ready as BeginPaint would; null when the operation must go through a painter.
    QImage* BeginDirect(Under under);
    // As EndPaint, after BeginDirect.
    void EndDirect();
    // The image Target is drawn on: itself, or for a 1-bit target the work copy (stored and
    // started anew when the target was resized).
    QImage& Surface(QImage& target);
    // Marks the drawing surface as drawn on and, outside a deferring batch, stores it.
    void Drawn();
    // The outline of R written into a 32-bit image as the painter would draw it; false when
    // the painter must draw it.
    bool PutOutline(const Rect& r);
    // Src's rectangle copied unscaled from a 32-bit image into the visible part Visible of
    // Dest on a 32-bit image; false when it is not that case.
    bool CopyUnscaled(const Rect& dest, const QImage& src, const Rect& srcRect,
                      const Rect& visible);
    enum class Put { Copy, Keyed, Blend };
    // Src's rectangle scaled into Dest straight into the pixels: copied, without the pixels of
    // colour Key, or blended with Alpha over what is there. Null when the canvas's painter
    // must do it; else the result of the operation.
    std::optional<bool> PutPicture(const Rect& dest, const QImage& src, const Rect& srcRect,
                                   Put put, Color key, std::uint8_t alpha);

    Bitmap* bitmap_;
    QImage* image_;
    int dpiX_;
    int dpiY_;
    bool quantise_;
    QPainter painter_;
    int depth_ = 0;
    int batch_ = 0;
    // A 1-bit target is drawn on through work_ (RGB32), which is ahead of it until Store.
    QImage work_;
    // The drawing surface may hold colours other than the quantised ones.
    bool unquantised_ = false;
    // The work copy's colours of the target's black and white, and whether they quantise to
    // themselves (then results can be kept back inside a batch).
    QRgb blackRgb_ = 0;
    QRgb whiteRgb_ = 0;
    bool stable_ = false;
};

// Nearest of black and white.
Color QuantiseToBlackWhite(Color c);

} // namespace lm::gfx
