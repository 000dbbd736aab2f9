#pragma once
// A raster canvas of its own image that also records every drawing call with the tools in
// force at the time, for tests. Calls made by other calls (CopyRect's StretchBlt) are not
// recorded twice.
#include "platform/gfx/CanvasRaster.h"

#include <string>
#include <vector>

namespace lm::gfx {

struct CanvasCall {
    std::string Name;      // "LineTo", "Rectangle", "TextOut", ...
    std::vector<int> Args; // coordinates in call order (rectangles as left, top, right, bottom)
    AnsiString Text;       // text of text calls
    gfx::Pen Pen;
    gfx::Brush Brush;
    gfx::Font Font;
    int CharacterExtra = 0;
    gfx::Point Origin;
    int Alpha = -1; // AlphaBlend's constant alpha
    // Name(args) with the text quoted last, e.g. TextOut(10,20,"abc").
    std::string ToString() const;
};

namespace detail {
struct OwnedImage {
    QImage image;
};
} // namespace detail

class RecordingCanvas : private detail::OwnedImage, public RasterCanvas {
public:
    explicit RecordingCanvas(int width = 640, int height = 480, int dpi = 96);

    const std::vector<CanvasCall>& Calls() const { return calls_; }
    // The calls as ToString lines.
    std::vector<std::string> Log() const;
    void ClearCalls() { calls_.clear(); }
    QImage& Image() { return image; }

    using Canvas::AlphaBlend;
    using Canvas::Ellipse;
    using Canvas::Rectangle;

    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Rectangle(const Rect& r) override;
    void FillRect(const Rect& r) override;
    void FrameRect(const Rect& r) override;
    void Ellipse(const Rect& r) override;
    void RoundRect(const Rect& r, int cornerWidth, int cornerHeight) override;
    void Polygon(std::span<const Point> points) override;
    void Polyline(std::span<const Point> points) override;
    void TextOut(int x, int y, const AnsiString& text) override;
    void TextRect(const Rect& clip, int x, int y, const AnsiString& text) override;
    int DrawText(const AnsiString& text, Rect& rect, unsigned flags) override;
    void StretchBlt(const Rect& dest, const QImage& src, const Rect& srcRect,
                    gfx::CopyMode mode) override;
    bool TransparentBlt(const Rect& dest, const QImage& src, const Rect& srcRect,
                        Color key) override;
    bool AlphaBlend(const Rect& dest, const QImage& src, const Rect& srcRect,
                    std::uint8_t sourceConstantAlpha) override;
    void CopyRect(const Rect& dest, const Canvas& src, const Rect& srcRect) override;
    void SetPixel(int x, int y, Color c) override;
    bool PaintNative(const std::function<void(QPainter&)>& paint) override;

private:
    class Entry;
    std::vector<CanvasCall> calls_;
    int nesting_ = 0;
};

} // namespace lm::gfx
