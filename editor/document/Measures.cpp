/*
 * Converts lengths between millimetres, card pixels and points, both as numbers and as text. Two
 * kinds of reading run side by side: StrToFloatAnySep for lenient callers, and StrictMm, which
 * throws MeasureError and is what MeasureInputError turns into a message. Whole pixel results go
 * through RoundToPixels.
 */
#include "editor/document/Measures.h"

#include "engine/common/StringHelpers.h"
#include "engine/common/Translate.h"
#include "platform/text/FloatFormat.h"
#include "platform/text/NumberText.h"
#include "platform/text/Rounding.h"

#include <cmath>

namespace lm::editor {

namespace {

// A zero, negative, infinite or NaN zoom becomes 1, which also keeps PixelsToMm from dividing by
// zero.
double SafeZoom(double zoom) {
    return zoom > 0 && std::isfinite(zoom) ? zoom : 1.0;
}

} // namespace

int FontHeightToPoints(const gfx::Font& font) {
    // A font height of -16 gives 12 points.
    return RoundToInt(-font.Height() * 72.0 / 96.0);
}

AnsiString PixelsTextToPoints(const AnsiString& pixels) {
    return FloatToStr(StrToFloatAnySep(pixels) * 72.0 / 96.0);
}

AnsiString PointsTextToPixels(const AnsiString& points) {
    return FloatToStr(StrToFloatAnySep(points) * 96.0 / 72.0);
}

AnsiString MmTextToPointsText(const AnsiString& mm) {
    return FormatFloat("#.##", StrToFloatAnySep(mm) * PixelsPerMm * 72.0 / 96.0);
}

AnsiString PixelsTextToMmText(const AnsiString& pixels) {
    return FormatFloat("#.##", StrToFloatAnySep(pixels) / PixelsPerMm);
}

AnsiString MmTextToPixelsText(const AnsiString& mm) {
    return FormatFloat("#.##", StrToFloatAnySep(mm) * PixelsPerMm);
}

int MmTextToBasePixels(const AnsiString& mm) {
    return RoundToPixels(StrToFloatAnySep(mm) * PixelsPerMm);
}

AnsiString PixelsToMmText(int pixels, double zoom) {
    return MmText(PixelsToMm(pixels, zoom));
}

double StrictMm(const AnsiString& mm) {
    double value = 0;
    // The point is tried first, then the comma, so both 2.5 and 2,5 read as the same length
    // whatever the locale.
    if (!TryStrToFloat(mm, '.', value) && !TryStrToFloat(mm, ',', value)) {
        throw MeasureError("'" + mm + "' is not a valid floating point value");
    }
    return value;
}

int MmTextToPixels(const AnsiString& mm, double zoom) {
    return MmToPixels(StrictMm(mm), zoom);
}

int MmToZoomedPixels(double mm, double zoom) {
    // Two roundings can differ from the single one in MmToPixels: 0.4 mm at zoom 2 gives 1.6, then
    // 2, then 4 here, but 3.2 and so 3 there.
    return RoundToPixels(RoundHalfEven(mm * PixelsPerMm) * SafeZoom(zoom));
}

int MmToPixels(double mm, double zoom) {
    return RoundToPixels(mm * PixelsPerMm * SafeZoom(zoom));
}

double PixelsToMm(int pixels, double zoom) {
    return pixels / PixelsPerMm / SafeZoom(zoom);
}

AnsiString MmText(double mm) {
    return FormatFloat("0.00", mm);
}

AnsiString MeasureInputError(const AnsiString& text, MeasureRange range) {
    double value = 0;
    try {
        value = StrictMm(text);
    } catch (const MeasureError& e) {
        // The thrown text is itself the message shown for input that is no number.
        return e.what();
    }
    if (range == MeasureRange::Positive && !(value > 0))
        return Translate("The value must be greater than 0.",
                         "V\xE4rdet m\xE5ste vara st\xF6rre \xE4n 0.");
    if (range == MeasureRange::NotNegative && value < 0)
        return Translate("The value must not be negative.", "V\xE4rdet f\xE5r inte vara negativt.");
    if (range == MeasureRange::LineWidth && !(value >= 0 && value <= kMaxLineWidthMm))
        return Translate("The value must be from 0 to 100.",
                         "V\xE4rdet m\xE5ste vara mellan 0 och 100.");
    return AnsiString();
}

} // namespace lm::editor
