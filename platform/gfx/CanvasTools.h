#pragma once
// The drawing tools a canvas keeps between calls: pen, brush and font, with the rules of the
// original platform's canvas (a brush given a colour becomes solid; a font height below zero is
// the em height, above zero the cell height; escapement in tenths of a degree).
#include "platform/gfx/CanvasTypes.h"
#include "platform/text/AnsiString.h"

#include <cstdint>

class QFont;
class QPen;
class QBrush;

namespace lm::gfx {

class Pen {
public:
    gfx::Color Color() const { return color_; }
    void SetColor(gfx::Color c) { color_ = c; }
    // Width 0 draws one pixel wide.
    int Width() const { return width_; }
    void SetWidth(int w) { width_ = w < 0 ? 0 : w; }
    PenStyle Style() const { return style_; }
    void SetStyle(PenStyle s) { style_ = s; }
    PenMode Mode() const { return mode_; }
    void SetMode(PenMode m) { mode_ = m; }
    friend bool operator==(const Pen&, const Pen&) = default;

private:
    gfx::Color color_ = kBlack;
    int width_ = 1;
    PenStyle style_ = PenStyle::Solid;
    PenMode mode_ = PenMode::Copy;
};

class Brush {
public:
    Brush();
    Brush(const Brush& o);
    Brush& operator=(const Brush& o);

    gfx::Color Color() const { return color_; }
    // A clear brush given a colour becomes solid.
    void SetColor(gfx::Color c);
    BrushStyle Style() const { return style_; }
    void SetStyle(BrushStyle s);
    // Changes whenever the brush changes; the canvas re-derives its text background from it.
    std::uint64_t Stamp() const { return stamp_; }
    bool operator==(const Brush& o) const { return color_ == o.color_ && style_ == o.style_; }

private:
    void Touch();
    gfx::Color color_ = kWhite;
    BrushStyle style_ = BrushStyle::Solid;
    std::uint64_t stamp_ = 0;
};

class Font {
public:
    const AnsiString& Name() const { return name_; }
    void SetName(const AnsiString& n) { name_ = n; }
    // Pixels: below zero the em height (characters without internal leading), above zero the
    // cell height (ascent + descent), 0 a default height.
    int Height() const { return height_; }
    void SetHeight(int h) { height_ = h; }
    // Points at PixelsPerInch; stored as a negative height.
    int Size() const;
    void SetSize(int points);
    int PixelsPerInch() const { return pixelsPerInch_; }
    void SetPixelsPerInch(int ppi) { pixelsPerInch_ = ppi > 0 ? ppi : 96; }
    unsigned Style() const { return style_; }
    void SetStyle(unsigned s) { style_ = s; }
    bool Bold() const { return style_ & FontBold; }
    bool Italic() const { return style_ & FontItalic; }
    bool Underline() const { return style_ & FontUnderline; }
    bool StrikeOut() const { return style_ & FontStrikeOut; }
    // Text colour.
    gfx::Color Color() const { return color_; }
    void SetColor(gfx::Color c) { color_ = c; }
    // Direction of the text in tenths of a degree, counter-clockwise.
    int Escapement() const { return escapement_; }
    void SetEscapement(int e) { escapement_ = e; }
    int Orientation() const { return orientation_; }
    void SetOrientation(int o) { orientation_ = o; }
    int Charset() const { return charset_; }
    void SetCharset(int c) { charset_ = c; }
    friend bool operator==(const Font&, const Font&) = default;

private:
    AnsiString name_ = "Arial";
    int height_ = -11; // 8 points at 96 dpi
    int pixelsPerInch_ = 96;
    unsigned style_ = 0;
    gfx::Color color_ = kBlack;
    int escapement_ = 0;
    int orientation_ = 0;
    int charset_ = 1; // DEFAULT_CHARSET
};

// Qt forms of the tools. Fonts never antialias and never kern (GDI text output).
QFont ToQFont(const Font& font, int characterExtra);
QPen ToQPen(const Pen& pen);
QBrush ToQBrush(const Brush& brush);
// Colour value to and from Qt's ARGB.
unsigned ToQRgb(Color c);
Color FromQRgb(unsigned rgb);

} // namespace lm::gfx
