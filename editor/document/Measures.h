#pragma once
// Lengths on the editor's card: records hold millimetres, the card shows 4 pixels per
// millimetre times the zoom factor (0.5, 1, 2 or 4), fonts are sized in points at 96 dpi.
// Text arguments are read with either decimal separator (an empty text is 0) unless stated;
// results are written with the locale's separator.
#include "platform/gfx/CanvasTools.h"
#include "platform/text/AnsiString.h"

#include <stdexcept>

namespace lm::editor {

inline constexpr double PixelsPerMm = 4.0;

// A measure that is not a number.
class MeasureError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// nearest(-Height x 72 / 96): the font's whole point size.
int FontHeightToPoints(const gfx::Font& font);
// Value x 72 / 96 as general number text.
AnsiString PixelsTextToPoints(const AnsiString& pixels);
// Value x 96 / 72 as general number text.
AnsiString PointsTextToPixels(const AnsiString& points);
// Value x 4 x 72 / 96, "#.##".
AnsiString MmTextToPointsText(const AnsiString& mm);
// Value / 4, "#.##" (0 gives an empty text, 0.5 gives ".5").
AnsiString PixelsTextToMmText(const AnsiString& pixels);
// Value x 4, "#.##".
AnsiString MmTextToPixelsText(const AnsiString& mm);
// nearest(value x 4): pixels at zoom 1. Every pixel value below is held to
// +-kMaxPixelCoordinate (RoundToPixels), so that huge measures cannot overflow.
int MmTextToBasePixels(const AnsiString& mm);

// Pixels / 4 / Zoom, "0.00". A zoom of 0 or below counts as 1.
AnsiString PixelsToMmText(int pixels, double zoom);
// nearest(mm x 4 x Zoom). Strict: a text that is not a number (either separator) throws
// MeasureError; so does an empty text.
int MmTextToPixels(const AnsiString& mm, double zoom);
// The strict number of a measure text (either separator); throws MeasureError.
double StrictMm(const AnsiString& mm);
// nearest(nearest(mm x 4) x Zoom): a stored length on the card at Zoom, as a zoom change
// places it (rounded to whole pixels at zoom 1 first).
int MmToZoomedPixels(double mm, double zoom);
// nearest(mm x 4 x Zoom).
int MmToPixels(double mm, double zoom);
// Pixels / 4 / Zoom.
double PixelsToMm(int pixels, double zoom);
// "0.00" of a length in millimetres.
AnsiString MmText(double mm);

// The widest line the shape page's line-width box takes, in millimetres (its range message
// names it).
inline constexpr double kMaxLineWidthMm = 100;

enum class MeasureRange {
    Positive,    // a length or size above 0
    NotNegative, // 0 or more (margins, line widths of a sheet)
    LineWidth,   // 0 to kMaxLineWidthMm (the shape page's line width)
};

// Empty when Text is a measure (StrictMm) in Range; else why not: the conversion's own
// message for a text that is no number (an empty one included).
AnsiString MeasureInputError(const AnsiString& text, MeasureRange range);

} // namespace lm::editor
