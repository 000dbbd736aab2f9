/*
 * Turns the text fields of a layout record into typed drawing settings and into the canvas's font.
 * A bad colour or font style throws through ParseRequiredNumber, while a bad angle, spacing or
 * opacity falls back to a default. ReadTextSettings leaves the canvas alone and SetFontFromRecord
 * changes its font, which TextAscent then measures, so the font has to be set first.
 */
#include "engine/render/RenderTextFonts.h"

#include "engine/common/StringHelpers.h"
#include "engine/layout/LayoutReadingValues.h"
#include "engine/render/RenderContext.h"
#include "platform/text/CaseRules.h"
#include "platform/text/NumberText.h"
#include "platform/text/Rounding.h"

#include <algorithm>
#include <array>

namespace lm {

namespace {

// Standard colours of the platform's system colour indexes 0 to 30.
constexpr std::array<gfx::Color, 31> kSystemColors = {
    gfx::RgbColor(200, 200, 200), // scroll bar
    gfx::RgbColor(0, 0, 0),       // background
    gfx::RgbColor(153, 180, 209), // active caption
    gfx::RgbColor(191, 205, 219), // inactive caption
    gfx::RgbColor(240, 240, 240), // menu
    gfx::RgbColor(255, 255, 255), // window
    gfx::RgbColor(100, 100, 100), // window frame
    gfx::RgbColor(0, 0, 0),       // menu text
    gfx::RgbColor(0, 0, 0),       // window text
    gfx::RgbColor(0, 0, 0),       // caption text
    gfx::RgbColor(180, 180, 180), // active border
    gfx::RgbColor(244, 247, 252), // inactive border
    gfx::RgbColor(171, 171, 171), // application workspace
    gfx::RgbColor(0, 120, 215),   // highlight
    gfx::RgbColor(255, 255, 255), // highlight text
    gfx::RgbColor(240, 240, 240), // button face
    gfx::RgbColor(160, 160, 160), // button shadow
    gfx::RgbColor(109, 109, 109), // grey text
    gfx::RgbColor(0, 0, 0),       // button text
    gfx::RgbColor(0, 0, 0),       // inactive caption text
    gfx::RgbColor(255, 255, 255), // button highlight
    gfx::RgbColor(105, 105, 105), // 3D dark shadow
    gfx::RgbColor(227, 227, 227), // 3D light
    gfx::RgbColor(0, 0, 0),       // info text
    gfx::RgbColor(255, 255, 225), // info background
    gfx::RgbColor(0, 0, 0),       // (unused)
    gfx::RgbColor(0, 102, 204),   // hot light
    gfx::RgbColor(185, 209, 234), // gradient active caption
    gfx::RgbColor(215, 228, 242), // gradient inactive caption
    gfx::RgbColor(0, 120, 215),   // menu highlight
    gfx::RgbColor(240, 240, 240), // menu bar
};

// The key serves only the error message, where it tells which field of the record held the bad
// value.
int ParseRequiredNumber(const AnsiString& key, const AnsiString& value) {
    const std::optional<int> n = WholeNumberOf(value);
    if (!n)
        throw RenderValueError("'" + value + "' is not a valid integer value (" + key + ")");
    return *n;
}

} // namespace

std::optional<int> WholeNumberOf(const AnsiString& text) {
    const std::size_t digits = !text.empty() && text[0] == '-' ? 1 : 0;
    // A lone "-" has no digits and fails on its size. Blanks, a plus sign or a decimal point fail
    // the digit test, so "+5" and "5.0" are not numbers here.
    if (text.size() <= digits ||
        !std::all_of(text.begin() + static_cast<std::ptrdiff_t>(digits), text.end(),
                     [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    std::int32_t n = 0;
    // A row of digits too large for 32 bits counts as no number, so callers use their default or
    // throw.
    if (!TryStrToInt(text, n))
        return std::nullopt;
    return n;
}

int TextAngle(const AnsiString& record) {
    int angle = WholeNumberOf(GetLayoutValue("ang", record, 100)).value_or(0);
    // One step takes off as many turns as needed: 450 becomes 90 and 630 becomes 270, but 271
    // becomes -89. Angles up to 270, negative ones included, stay as they are.
    if (angle > 270)
        angle -= (angle - 271) / 360 * 360 + 360;
    return angle;
}

gfx::Color ColorFromValue(std::int32_t value) {
    if (value < 0) {
        // The low byte is the index: -2147483643 is 0x80000005 and gives entry 5, white. -1 gives
        // 255, which is past the table and so black.
        const std::uint32_t index = static_cast<std::uint32_t>(value) & 0xFFu;
        return index < kSystemColors.size() ? kSystemColors[index] : gfx::kBlack;
    }
    // The top byte is dropped, so 0x020000FF becomes 0x0000FF, plain red.
    return static_cast<gfx::Color>(value) & 0xFFFFFFu;
}

int TextOpacity(const RenderContext& ctx, const AnsiString& record) {
    // The number is not limited to 0 to 100; a value of 150 is passed on as it is.
    return WholeNumberOf(ctx.Value("opa", record)).value_or(100);
}

TextSettings ReadTextSettings(const RenderContext& ctx, const AnsiString& record) {
    TextSettings s;
    s.angle = TextAngle(record);
    // Case does not matter, and an absent or unknown word leaves the default, left here and top
    // for val below.
    const AnsiString ali = AsciiLower(ctx.Value("ali", record));
    if (ali == "center")
        s.hAlign = TextHAlign::Center;
    else if (ali == "right")
        s.hAlign = TextHAlign::Right;
    const AnsiString val = AsciiLower(ctx.Value("val", record));
    if (val == "center")
        s.vAlign = TextVAlign::Center;
    else if (val == "bottom")
        s.vAlign = TextVAlign::Bottom;
    const AnsiString col = ctx.Value("col", record);
    // An absent colour stays black, but one that is present must be a number.
    if (!col.empty())
        s.color = ColorFromValue(ParseRequiredNumber("col", col));
    s.spacing = WholeNumberOf(ctx.Value("fxs", record)).value_or(0);
    s.opacity = TextOpacity(ctx, record);
    s.wordWrap = ctx.Value("wwp", record) == "1";
    s.autoSize = ctx.Value("afs", record) == "1";
    return s;
}

int RecordFontHeight(const RenderContext& ctx, const AnsiString& record) {
    const AnsiString fsp = ctx.Value("fsp", record);
    double pixels = 0;
    // Points depend on scale and resolution: 12 points at 100 percent and 300 dpi give 12 * 300 /
    // 72 = 50 pixels, returned as -50.
    if (!fsp.empty())
        pixels = StrToFloatAnySep(fsp) * ctx.ScalePercent() / 100 * ctx.dpiY / 72;
    else
        pixels = ctx.Number("fsz", record) * ctx.pixelsPerMmY;
    return -RoundToInt(pixels);
}

void SetFontFromRecord(const RenderContext& ctx, const AnsiString& record, gfx::Canvas& canvas) {
    // An absent style is plain, as the editor reads it.
    const AnsiString fst = ctx.Value("fst", record);
    // Parsed before the font is touched, so a bad style throws with the canvas's font unchanged.
    const int style = fst.empty() ? 0 : ParseRequiredNumber("fst", fst);
    gfx::Font& font = canvas.Font();
    const AnsiString name = ctx.Value("fnm", record);
    // Without a name the canvas keeps the one set by whatever was drawn or measured before.
    if (!name.empty())
        font.SetName(name);
    font.SetHeight(RecordFontHeight(ctx, record));
    // Styles other than 1 to 3 are set to plain explicitly, which clears bold or italic left from
    // an earlier text.
    switch (style) {
    case 1:
        font.SetStyle(gfx::FontBold);
        break;
    case 2:
        font.SetStyle(gfx::FontItalic);
        break;
    case 3:
        font.SetStyle(gfx::FontBold | gfx::FontItalic);
        break;
    default:
        font.SetStyle(0);
        break;
    }
}

int TextAscent(const gfx::Canvas& canvas) {
    return canvas.GetTextMetrics().Ascent;
}

} // namespace lm
