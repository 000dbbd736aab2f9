/*
 * Logs the drawing calls made on a raster canvas while still drawing them. Each override builds a
 * local Entry, which stores the arguments, tools and origin in calls_, and then runs the
 * RasterCanvas method while that Entry is alive. The nesting_ counter tells an outer call from one
 * that the base class makes back on the same object, so only the outer one is stored. Log turns
 * the stored calls into text lines.
 */
#include "platform/gfx/CanvasRecording.h"

#include <initializer_list>

namespace lm::gfx {

// Records one call unless it is made from inside another recorded call.
class RecordingCanvas::Entry {
public:
    Entry(RecordingCanvas& c, const char* name, std::initializer_list<int> args,
          const AnsiString& text = {}, int alpha = -1)
        : c_(c) {
        // The counter rises even when nothing is stored, because the destructor lowers it either
        // way. CopyRect comes in at 0 and is stored; a StretchBlt made from inside it comes in at
        // 1, is skipped, and takes the counter to 2 and back to 1.
        if (c_.nesting_++ > 0)
            return;
        CanvasCall call;
        call.Name = name;
        call.Args = args;
        call.Text = text;
        // The tools are copied before the base method runs, so the record shows the state the call
        // started with, whatever is changed later.
        call.Pen = c.Pen();
        call.Brush = c.Brush();
        call.Font = c.Font();
        call.CharacterExtra = c.TextCharacterExtra();
        call.Origin = c.Origin();
        call.Alpha = alpha;
        c_.calls_.push_back(std::move(call));
    }
    ~Entry() { --c_.nesting_; }
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) = delete;

    // Extends the record the constructor has just pushed, so call it before the base method. In a
    // nested call no record was pushed and back() would belong to the outer call, hence the test
    // for 1. Points (1,2) and (3,4) add 1,2,3,4.
    void AddPoints(std::span<const Point> points) {
        if (c_.nesting_ != 1)
            return;
        for (const Point& p : points) {
            c_.calls_.back().Args.push_back(p.X);
            c_.calls_.back().Args.push_back(p.Y);
        }
    }

private:
    RecordingCanvas& c_;
};

std::string CanvasCall::ToString() const {
    std::string s = Name + "(";
    for (size_t i = 0; i < Args.size(); ++i) {
        if (i > 0)
            s += ",";
        s += std::to_string(Args[i]);
    }
    // Text calls show their quotes even when the text is empty, as in TextOut(10,20,""), while a
    // FillRect gets none.
    if (!Text.empty() || Name.find("Text") != std::string::npos) {
        if (!Args.empty())
            s += ",";
        s += "\"" + Text + "\"";
    }
    // -1 marks a call without alpha, so an AlphaBlend with alpha 0 still prints its 0.
    if (Alpha >= 0)
        s += "," + std::to_string(Alpha);
    return s + ")";
}

// Bases are built in the order they are declared, so OwnedImage comes first and the image exists
// when RasterCanvas receives its address. As an ordinary member it would be built too late.
RecordingCanvas::RecordingCanvas(int width, int height, int dpi)
    : detail::OwnedImage{QImage(width, height, QImage::Format_RGB32)},
      RasterCanvas(nullptr, &image, dpi, false) {
    // A new QImage has undefined pixels; this makes the canvas start out white.
    image.fill(0xFFFFFFFFu);
}

std::vector<std::string> RecordingCanvas::Log() const {
    std::vector<std::string> out;
    for (const CanvasCall& c : calls_)
        out.push_back(c.ToString());
    return out;
}

void RecordingCanvas::MoveTo(int x, int y) {
    Entry e(*this, "MoveTo", {x, y});
    RasterCanvas::MoveTo(x, y);
}
void RecordingCanvas::LineTo(int x, int y) {
    Entry e(*this, "LineTo", {x, y});
    RasterCanvas::LineTo(x, y);
}
void RecordingCanvas::Rectangle(const Rect& r) {
    Entry e(*this, "Rectangle", {r.Left, r.Top, r.Right, r.Bottom});
    RasterCanvas::Rectangle(r);
}
void RecordingCanvas::FillRect(const Rect& r) {
    Entry e(*this, "FillRect", {r.Left, r.Top, r.Right, r.Bottom});
    RasterCanvas::FillRect(r);
}
void RecordingCanvas::FrameRect(const Rect& r) {
    Entry e(*this, "FrameRect", {r.Left, r.Top, r.Right, r.Bottom});
    RasterCanvas::FrameRect(r);
}
void RecordingCanvas::Ellipse(const Rect& r) {
    Entry e(*this, "Ellipse", {r.Left, r.Top, r.Right, r.Bottom});
    RasterCanvas::Ellipse(r);
}
void RecordingCanvas::RoundRect(const Rect& r, int cornerWidth, int cornerHeight) {
    Entry e(*this, "RoundRect", {r.Left, r.Top, r.Right, r.Bottom, cornerWidth, cornerHeight});
    RasterCanvas::RoundRect(r, cornerWidth, cornerHeight);
}
void RecordingCanvas::Polygon(std::span<const Point> points) {
    Entry e(*this, "Polygon", {});
    e.AddPoints(points);
    RasterCanvas::Polygon(points);
}
void RecordingCanvas::Polyline(std::span<const Point> points) {
    Entry e(*this, "Polyline", {});
    e.AddPoints(points);
    RasterCanvas::Polyline(points);
}
void RecordingCanvas::TextOut(int x, int y, const AnsiString& text) {
    Entry e(*this, "TextOut", {x, y}, text);
    RasterCanvas::TextOut(x, y, text);
}
void RecordingCanvas::TextRect(const Rect& clip, int x, int y, const AnsiString& text) {
    Entry e(*this, "TextRect", {clip.Left, clip.Top, clip.Right, clip.Bottom, x, y}, text);
    RasterCanvas::TextRect(clip, x, y, text);
}
int RecordingCanvas::DrawText(const AnsiString& text, Rect& rect, unsigned flags) {
    // The rectangle is stored as passed in. With DtCalcRect the base method changes rect
    // afterwards, and the log does not show that.
    Entry e(*this, "DrawText",
            {rect.Left, rect.Top, rect.Right, rect.Bottom, static_cast<int>(flags)}, text);
    return RasterCanvas::DrawText(text, rect, flags);
}
void RecordingCanvas::StretchBlt(const Rect& dest, const QImage& src, const Rect& srcRect,
                                 gfx::CopyMode mode) {
    // The source image is not stored, only the rectangles and the mode's position in its enum, so
    // SrcAnd appears as 1.
    Entry e(*this, "StretchBlt",
            {dest.Left, dest.Top, dest.Right, dest.Bottom, srcRect.Left, srcRect.Top, srcRect.Right,
             srcRect.Bottom, static_cast<int>(mode)});
    RasterCanvas::StretchBlt(dest, src, srcRect, mode);
}
bool RecordingCanvas::TransparentBlt(const Rect& dest, const QImage& src, const Rect& srcRect,
                                     Color key) {
    Entry e(*this, "TransparentBlt",
            {dest.Left, dest.Top, dest.Right, dest.Bottom, srcRect.Left, srcRect.Top, srcRect.Right,
             srcRect.Bottom, static_cast<int>(key)});
    return RasterCanvas::TransparentBlt(dest, src, srcRect, key);
}
bool RecordingCanvas::AlphaBlend(const Rect& dest, const QImage& src, const Rect& srcRect,
                                 std::uint8_t alpha) {
    // Alpha goes into its own field and not into Args, so ToString prints it after the eight
    // coordinates.
    Entry e(*this, "AlphaBlend",
            {dest.Left, dest.Top, dest.Right, dest.Bottom, srcRect.Left, srcRect.Top, srcRect.Right,
             srcRect.Bottom},
            {}, alpha);
    return RasterCanvas::AlphaBlend(dest, src, srcRect, alpha);
}
void RecordingCanvas::CopyRect(const Rect& dest, const Canvas& src, const Rect& srcRect) {
    Entry e(*this, "CopyRect",
            {dest.Left, dest.Top, dest.Right, dest.Bottom, srcRect.Left, srcRect.Top, srcRect.Right,
             srcRect.Bottom});
    RasterCanvas::CopyRect(dest, src, srcRect);
}
void RecordingCanvas::SetPixel(int x, int y, Color c) {
    Entry e(*this, "SetPixel", {x, y, static_cast<int>(c)});
    RasterCanvas::SetPixel(x, y, c);
}
bool RecordingCanvas::PaintNative(const std::function<void(QPainter&)>& paint) {
    // What the callback paints through the QPainter leaves no records; the log holds just
    // PaintNative(), even when the result is false.
    Entry e(*this, "PaintNative", {});
    return RasterCanvas::PaintNative(paint);
}

} // namespace lm::gfx
