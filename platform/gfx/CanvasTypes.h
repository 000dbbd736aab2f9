#pragma once
// Geometry, enumerations and constants shared by every canvas. Rectangles follow GDI: Right and
// Bottom are exclusive.
#include "platform/gfx/Bitmap.h"

#include <algorithm>
#include <cstdint>

namespace lm::gfx {

// Colour value returned where there is none (a pixel outside the drawing surface).
inline constexpr Color ClrInvalid = 0xFFFFFFFFu;

struct Point {
    int X = 0;
    int Y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    int Width = 0;
    int Height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    static constexpr Rect FromSize(int x, int y, int w, int h) { return {x, y, x + w, y + h}; }
    constexpr int Width() const { return Right - Left; }
    constexpr int Height() const { return Bottom - Top; }
    constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    constexpr bool Contains(int x, int y) const {
        return x >= Left && x < Right && y >= Top && y < Bottom;
    }
    constexpr Rect Offset(int dx, int dy) const {
        return {Left + dx, Top + dy, Right + dx, Bottom + dy};
    }
    // Common part; empty (all zero) when the two do not overlap.
    constexpr Rect Intersect(const Rect& o) const {
        Rect r{std::max(Left, o.Left), std::max(Top, o.Top), std::min(Right, o.Right),
               std::min(Bottom, o.Bottom)};
        return r.IsEmpty() ? Rect{} : r;
    }
    constexpr bool Intersects(const Rect& o) const { return !Intersect(o).IsEmpty(); }
    // The smallest rectangle holding both; an empty one adds nothing.
    constexpr Rect United(const Rect& o) const {
        if (IsEmpty())
            return o;
        if (o.IsEmpty())
            return *this;
        return {std::min(Left, o.Left), std::min(Top, o.Top), std::max(Right, o.Right),
                std::max(Bottom, o.Bottom)};
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

enum class PenStyle { Solid, Dash, Dot, DashDot, DashDotDot, Clear, InsideFrame };
// Raster operation of the pen (R2_COPYPEN, R2_NOT, R2_XORPEN, R2_NOTXORPEN, R2_MASKPEN,
// R2_MERGEPEN).
enum class PenMode { Copy, Not, Xor, NotXor, Mask, Merge };
enum class BrushStyle {
    Solid,
    Clear,
    Horizontal,
    Vertical,
    FDiagonal,
    BDiagonal,
    Cross,
    DiagCross
};
enum class BkMode { Transparent, Opaque };
// Raster operation of bitmap transfers.
enum class CopyMode { SrcCopy, SrcAnd, SrcPaint, SrcInvert };

enum FontStyle : unsigned {
    FontBold = 1,
    FontItalic = 2,
    FontUnderline = 4,
    FontStrikeOut = 8,
};

enum class DeviceCap {
    LogPixelsX,
    LogPixelsY,
    BitsPixel,
    Planes,
    NumColors,
    HorzRes,
    VertRes,
    HorzSize, // millimetres
    VertSize,
    PhysicalWidth, // device pixels; 0 on displays and bitmaps
    PhysicalHeight,
    PhysicalOffsetX,
    PhysicalOffsetY,
};

// DrawText flags (the values of the platform's DT_ constants).
enum DrawTextFlag : unsigned {
    DtLeft = 0x0,
    DtCenter = 0x1,
    DtRight = 0x2,
    DtVCenter = 0x4,
    DtBottom = 0x8,
    DtWordBreak = 0x10,
    DtSingleLine = 0x20,
    DtExpandTabs = 0x40,
    DtNoClip = 0x100,
    DtCalcRect = 0x400,
    DtNoPrefix = 0x800,
};

struct TextMetrics {
    int Height = 0; // ascent + descent (the cell height)
    int Ascent = 0;
    int Descent = 0;
    int InternalLeading = 0; // cell height minus em height
    int AveCharWidth = 0;
};

} // namespace lm::gfx
