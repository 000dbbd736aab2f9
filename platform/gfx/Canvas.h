#pragma once
// A drawing surface with the semantics of the original platform's canvas over QPainter: pen,
// brush and font are kept between calls, coordinates are device pixels moved by an origin,
// rectangles and ellipses leave out their right and bottom edges, lines leave out their end
// point, and nothing is antialiased. Implementations: RasterCanvas (an image or bitmap),
// OneBitCanvas (quantised to black and white), PrinterCanvas (QPrinter / PDF) and
// RecordingCanvas (for tests).
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/CanvasTools.h"
#include "platform/gfx/CanvasTypes.h"
#include "platform/text/AnsiString.h"

#include <QImage>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>

class QPainter;
class QPolygon;

namespace lm::gfx {

class TextMeasures;

class Canvas {
public:
    Canvas();
    virtual ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // --- Tools and state ---
    gfx::Pen& Pen() { return pen_; }
    const gfx::Pen& Pen() const { return pen_; }
    gfx::Brush& Brush() { return brush_; }
    const gfx::Brush& Brush() const { return brush_; }
    gfx::Font& Font() { return font_; }
    const gfx::Font& Font() const { return font_; }
    void SetTextColor(Color c) { font_.SetColor(c); }

    // Text background. A solid brush makes it opaque in the brush colour, any other brush
    // transparent; SetBkMode / SetBkColor override that until the brush changes again.
    void SetBkMode(gfx::BkMode mode);
    gfx::BkMode BkMode() const;
    void SetBkColor(Color c);
    Color BkColor() const;

    // Extra pixels after every character of a text.
    void SetTextCharacterExtra(int extra) { charExtra_ = extra; }
    int TextCharacterExtra() const { return charExtra_; }

    gfx::CopyMode CopyMode() const { return copyMode_; }
    void SetCopyMode(gfx::CopyMode m) { copyMode_ = m; }

    Point PenPos() const { return penPos_; }
    void SetPenPos(Point p) { penPos_ = p; }

    // Device position of the logical point (0, 0); every coordinate is moved by it.
    Point Origin() const { return origin_; }
    void SetOrigin(Point p) { origin_ = p; }

    // Clipping rectangle in logical coordinates (fixed to the device when set).
    void SetClipRect(const Rect& r);
    void ClearClipRect() { clip_.reset(); }
    bool HasClipRect() const { return clip_.has_value(); }
    // The clipping rectangle, or the whole surface, in logical coordinates.
    Rect ClipRect() const;

    // --- Device ---
    // Size of the drawing surface in device pixels.
    virtual gfx::Size DeviceSize() const = 0;
    virtual int GetDeviceCaps(DeviceCap cap) const = 0;
    // True when pixels can be read back (Pixel, Grab).
    virtual bool IsRaster() const { return false; }

    // --- Lines and shapes ---
    virtual void MoveTo(int x, int y);
    // Line from the pen position to (x, y), without (x, y) itself; the pen moves there.
    virtual void LineTo(int x, int y);
    virtual void Rectangle(const Rect& r);
    void Rectangle(int l, int t, int r, int b) { Rectangle(Rect{l, t, r, b}); }
    // Fills with the brush, no outline.
    virtual void FillRect(const Rect& r);
    // One-pixel frame in the brush colour.
    virtual void FrameRect(const Rect& r);
    virtual void Ellipse(const Rect& r);
    void Ellipse(int l, int t, int r, int b) { Ellipse(Rect{l, t, r, b}); }
    virtual void RoundRect(const Rect& r, int cornerWidth, int cornerHeight);
    virtual void Polygon(std::span<const Point> points);
    virtual void Polyline(std::span<const Point> points);

    // --- Text ---
    // Text with the top-left of its cell at (x, y), turned about that point by the font's
    // escapement; the pen moves to (x + text width, y).
    virtual void TextOut(int x, int y, const AnsiString& text);
    // As TextOut, clipped to Clip, which is first filled with the text background when the
    // brush is not clear.
    virtual void TextRect(const Rect& clip, int x, int y, const AnsiString& text);
    // Formatted text in a rectangle (DrawTextFlag values); returns the text's height. With
    // DtCalcRect nothing is drawn and Rect's right and bottom receive the text's extent.
    virtual int DrawText(const AnsiString& text, Rect& rect, unsigned flags);
    // Width with the extra character spacing, height of the cell; the escapement is ignored.
    gfx::Size TextExtent(const AnsiString& text) const;
    int TextWidth(const AnsiString& text) const { return TextExtent(text).Width; }
    int TextHeight(const AnsiString& text) const { return TextExtent(text).Height; }
    TextMetrics GetTextMetrics() const;

    // --- Pictures ---
    // At (x, y); a transparent bitmap leaves its transparent colour out.
    void Draw(int x, int y, const Bitmap& bitmap);
    // Stretched into Dest, nearest neighbour, with CopyMode (or keyed when transparent).
    void StretchDraw(const Rect& dest, const Bitmap& bitmap);
    // Src's rectangle stretched (nearest neighbour) into Dest with a raster operation.
    virtual void StretchBlt(const Rect& dest, const QImage& src, const Rect& srcRect,
                            gfx::CopyMode mode);
    // As StretchBlt, leaving out the source pixels of colour Key. False for a source rectangle
    // outside the source.
    virtual bool TransparentBlt(const Rect& dest, const QImage& src, const Rect& srcRect,
                                Color key);
    // Source over destination with one constant alpha (0 keeps the destination, 255 copies).
    // False for empty rectangles or a source rectangle outside the source.
    virtual bool AlphaBlend(const Rect& dest, const QImage& src, const Rect& srcRect,
                            std::uint8_t sourceConstantAlpha);
    bool AlphaBlend(const Rect& dest, const Canvas& src, const Rect& srcRect,
                    std::uint8_t sourceConstantAlpha);
    // Src's rectangle (read back, so a raster source) into Dest with CopyMode.
    virtual void CopyRect(const Rect& dest, const Canvas& src, const Rect& srcRect);

    // --- Pixels (raster canvases) ---
    // A copy of a logical rectangle in Format_RGB32 (parts off the surface black); a null image
    // when pixels cannot be read.
    virtual QImage Grab(const Rect& r) const;
    // ClrInvalid outside the surface or the clip, and on canvases without read-back.
    virtual Color Pixel(int x, int y) const;
    virtual void SetPixel(int x, int y, Color c);

    // Runs Paint with a painter set up as for the canvas's own drawing (origin, clip, no
    // antialiasing); false when there is no painter. For pictures Qt draws itself.
    virtual bool PaintNative(const std::function<void(QPainter&)>& paint);

    // A batch of drawing operations (they nest). Inside one a canvas may keep its results back
    // from the device until the outermost batch ends (a one-bit raster then quantises once);
    // reading through the canvas stays exact, but the device itself must be neither read nor
    // changed directly meanwhile.
    virtual void BeginBatch() {}
    virtual void EndBatch() {}

    // Measures fonts and text widths with Cache (a control's, kept between its paints) until
    // the loan ends; the results are the same as measuring afresh.
    class MeasuresLoan {
    public:
        MeasuresLoan(Canvas& canvas, TextMeasures& cache)
            : canvas_(canvas), previous_(canvas.loaned_) {
            canvas_.loaned_ = &cache;
        }
        ~MeasuresLoan() { canvas_.loaned_ = previous_; }
        MeasuresLoan(const MeasuresLoan&) = delete;
        MeasuresLoan& operator=(const MeasuresLoan&) = delete;

    private:
        Canvas& canvas_;
        TextMeasures* previous_;
    };

protected:
    // What an operation does to the pixels under it: covers them with colours of its own, so
    // their old values do not matter, or combines with them (raster operations, blends).
    enum class Under { Covered, Combined };
    // A painter on the device with no transform and no clip, or null; ended with EndPaint.
    virtual QPainter* BeginPaint(Under under) = 0;
    virtual void EndPaint(QPainter* painter) = 0;
    // The 32-bit RGB image kept text and one-pixel lines are written into without a painter,
    // or null.
    virtual QImage* PixelTarget() { return nullptr; }
    // Device rectangle R of a 32-bit image filled with Colour, the words a painter writes for
    // an opaque colour.
    static void FillRgb32(QImage& image, const Rect& r, QRgb colour);
    // Raster canvases scale pictures themselves (exact nearest neighbour); others let the
    // device scale.
    virtual bool ScalesPictures() const { return IsRaster(); }
    // While kept, fonts and text widths are measured once (the fonts must not change
    // meanwhile); off again, they are dropped.
    void KeepTextMeasures(bool keep);

    class Scope;
    // Logical to device.
    Rect ToDevice(const Rect& r) const { return r.Offset(origin_.X, origin_.Y); }
    // Visible part of a logical rectangle, in logical coordinates.
    Rect VisiblePart(const Rect& r) const { return r.Intersect(ClipRect()); }

private:
    Under UnderPen() const;
    void DrawShape(const std::function<void(QPainter&)>& shape, bool fill);
    // Pixels (logical) set in the pen's colour, or combined with it, without a painter; false
    // when a painter must draw them.
    bool PutPenPixels(const QPolygon& pixels);
    void DrawTextAt(QPainter& p, int x, int y, const AnsiString& text, bool opaque);
    // What kept text is written on: nothing, its cell in the background colour, or the whole
    // clip rectangle in it.
    enum class Back { None, Cell, Clip };
    // Text drawn with the top left of its cell at (X, Y) from its kept ink inside Clip
    // (logical) when given; false when a painter must draw it.
    bool PutKeptText(int x, int y, const AnsiString& text, Back back, const Rect* clip);
    // The visible part of the device for text written without a painter, inside Clip.
    Rect InkArea(const QImage& image, const Rect* clip) const;
    void SyncBackground() const;

    gfx::Pen pen_;
    gfx::Brush brush_;
    gfx::Font font_;
    int charExtra_ = 0;
    gfx::CopyMode copyMode_ = gfx::CopyMode::SrcCopy;
    Point penPos_;
    Point origin_;
    std::optional<Rect> clip_; // device coordinates
    mutable gfx::BkMode bkMode_ = gfx::BkMode::Opaque;
    mutable Color bkColor_ = kWhite;
    mutable std::uint64_t bkStamp_ = 0;
    // The measures in use: a control's loan, else the canvas's own while they are kept.
    TextMeasures* Measures() const { return loaned_ != nullptr ? loaned_ : kept_.get(); }
    std::unique_ptr<TextMeasures> kept_;
    TextMeasures* loaned_ = nullptr;
};

// Holds a batch open on a canvas for its lifetime.
class CanvasBatch {
public:
    explicit CanvasBatch(Canvas& canvas) : canvas_(canvas) { canvas_.BeginBatch(); }
    ~CanvasBatch() { canvas_.EndBatch(); }
    CanvasBatch(const CanvasBatch&) = delete;
    CanvasBatch& operator=(const CanvasBatch&) = delete;

private:
    Canvas& canvas_;
};

// A rectangle of Src (any format) scaled by nearest neighbour to DestW x DestH, only the part
// Visible (in destination pixels, relative to the destination's top-left), Format_RGB32.
QImage ScaleNearest(const QImage& src, const Rect& srcRect, int destW, int destH,
                    const Rect& visible);

} // namespace lm::gfx
