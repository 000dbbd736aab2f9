/*
 * Turns the effect text of an image object into bounded numbers and picks the pixel whose colour a
 * keypad position stands for. Reading the parameters and testing for effects both change
 * semicolons to TABs first, so either separator works there, while NormalizePropertyString splits
 * on TAB alone. Damaged or missing values end up as defaults or are clamped, so code using the
 * result can rely on the ranges.
 */
#include "engine/images/ImageEffectsParams.h"

#include "engine/common/Colors.h"
#include "engine/common/StringHelpers.h"
#include "engine/common/TabRecords.h"
#include "platform/text/Rounding.h"

#include <algorithm>
#include <cmath>

namespace lm {

AnsiString NormalizePropertyString(const AnsiString& text) {
    AnsiString out;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(TAB, start);
        AnsiString item =
            text.substr(start, end == AnsiString::npos ? AnsiString::npos : end - start);
        // An item shorter than three characters gets the sign at its end, because an insert
        // position beyond the string is not allowed: "ab" becomes "ab=". Empty items pass
        // unchanged, so the number of TABs stays the same.
        if (!item.empty() && item.find('=') == AnsiString::npos)
            item.insert(std::min<size_t>(3, item.size()), "=");
        out += item;
        if (end == AnsiString::npos)
            break;
        out += TAB;
        start = end + 1;
    }
    return out;
}

bool HasImageEffects(const AnsiString& params) {
    const AnsiString p = SemicolonsToTabs(params);
    return (HasName("trp", p) && GetNameValue("trp", p) != "0") ||
           (HasName("opa", p) && GetNameValue("opa", p) != "0") ||
           (HasName("ImFx", p) && !GetNameValue("ImFx", p).empty());
}

std::optional<std::pair<int, int>> KeypadPixel(int position, int width, int height) {
    if (position < 1 || position > 9 || width <= 0 || height <= 0)
        return std::nullopt;
    // Position 7 gives column 0 and row 2, hence x = 0 and y = 0, the top-left pixel. Row 0 is the
    // bottom one because y grows downwards.
    const int column = (position - 1) % 3; // 0 left, 1 middle, 2 right
    const int row = (position - 1) / 3;    // 0 bottom, 1 middle, 2 top
    const int x = column == 0 ? 0 : column == 1 ? width / 2 : width - 1;
    const int y = row == 0 ? height - 1 : row == 1 ? height / 2 : 0;
    return std::make_pair(x, y);
}

gfx::Color PixelColorAtPosition(int position, const gfx::Bitmap& bitmap) {
    const auto at = KeypadPixel(position, bitmap.Width(), bitmap.Height());
    return at ? bitmap.Pixel(at->first, at->second) : NoPositionColor;
}

ImageEffectParams ImageEffectParams::Read(const AnsiString& params) {
    const AnsiString p = SemicolonsToTabs(params);
    ImageEffectParams e;
    e.Trp = GetNameValueDef("trp", p, "0");
    e.Tpf = static_cast<int>(GetNameValueInt("tpf", p, -1));
    e.Tpt = std::clamp(static_cast<int>(GetNameValueInt("tpt", p, 0)), 0, 255);
    e.Opa = GetNameValueDef("opa", p, "100");
    // Opa keeps the text as written while Opacity is clamped: "opa=150" gives "150" and 100.
    e.Opacity = std::clamp(static_cast<int>(GetNameValueInt("opa", p, 100)), 0, 100);
    e.ImFx = GetNameValue("ImFx", p);
    if (HasName("hei", p))
        e.Hei = StrToFloatAnySep(GetNameValue("hei", p));
    if (HasName("ImFxLineSpace", p))
        e.LineSpace = StrToFloatAnySep(GetNameValue("ImFxLineSpace", p));
    // A negative result marks text that is no colour and is replaced by black before the cast.
    const int32_t color = HexToColor(GetNameValueDef("ImFxLineColor", p, "000000"));
    e.LineColor = color < 0 ? 0x000000 : static_cast<gfx::Color>(color);
    e.LineThreshold =
        std::clamp(static_cast<int>(GetNameValueInt("ImFxLineThreshold", p, 127)), 0, 255);
    return e;
}

int ImageEffectParams::LineSpacingPixels(int height) const {
    // Hei / LineSpace is the number of lines over the object's height: 40 / 1 = 40 lines, so a
    // picture 400 pixels high gets one every 10 pixels.
    const double lines = Hei / LineSpace;
    const double spacing = height / lines;
    // With Hei 0 the division gives infinity or NaN, which must be caught before rounding to an
    // integer.
    if (!std::isfinite(spacing) || spacing >= 255)
        return 255;
    return std::clamp(RoundToInt(spacing), 1, 255);
}

} // namespace lm
