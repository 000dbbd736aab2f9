#pragma once
// Linear barcodes stretched to a rectangle: only the bars, in black, at a quarter turn. No
// human-readable text and no check character other than Code 128's own.
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/text/AnsiString.h"

namespace lm {

// Symbology of a linear barcode; any other value draws nothing.
using BarcodeKind = int;
constexpr BarcodeKind BarcodeCode39 = 0;
constexpr BarcodeKind BarcodeInterleaved2of5 = 1;
constexpr BarcodeKind BarcodeEan128 = 2;
constexpr BarcodeKind BarcodeCode128 = 3;
constexpr BarcodeKind BarcodePlessey = 4;

// Draws Text into the rectangle (Left, Top, Width, Height) at Angle 0, 90, 180 or 270 degrees
// clockwise (any other angle as 0). An empty text draws nothing. Pen colour and style and
// brush colour and style are kept; the pen width is left at 1. False when no bar was painted:
// an empty text or rectangle, an unknown kind, or a text whose bars are all narrower than a
// pixel in the rectangle.
bool DrawBarcode(const AnsiString& text, BarcodeKind kind, int top, int left, int width, int height,
                 int angle, gfx::Canvas& canvas);
// DrawBarcode over the whole bitmap; the bitmap is not cleared first.
bool DrawBarcodeToBitmap(const AnsiString& text, BarcodeKind kind, int angle, gfx::Bitmap& bitmap);

} // namespace lm
