#pragma once
// The settings a text record gives its drawing: font, colour, angle, alignments, spacing,
// opacity, word wrap and automatic size.
#include "platform/gfx/Canvas.h"
#include "platform/text/AnsiString.h"

#include <optional>

namespace lm {

struct RenderContext;

enum class TextHAlign { Left, Center, Right };
enum class TextVAlign { Top, Center, Bottom };

struct TextSettings {
    int angle = 0;
    TextHAlign hAlign = TextHAlign::Left;
    TextVAlign vAlign = TextVAlign::Top;
    gfx::Color color = gfx::kBlack;
    int spacing = 0;   // percent of the text height between characters
    int opacity = 100; // percent
    bool wordWrap = false;
    bool autoSize = false;
};

// A decimal integer with an optional minus sign, nothing else; nullopt otherwise.
std::optional<int> WholeNumberOf(const AnsiString& text);

// The record's ang as a whole number (0 when it is not one), reduced by 360 while above 270.
int TextAngle(const AnsiString& record);

// A colour value: 0x00BBGGRR, or negative for a system colour (its standard colour).
gfx::Color ColorFromValue(std::int32_t value);

// The record's opa as a percentage (100 when it is not a whole number).
int TextOpacity(const RenderContext& ctx, const AnsiString& record);

// Everything but the font. Throws RenderValueError for a col that is neither empty nor a
// decimal number.
TextSettings ReadTextSettings(const RenderContext& ctx, const AnsiString& record);

// The (negative) font height of a record in device pixels: from fsp (points) when present,
// else from fsz (scaled millimetres); 0 for the platform's default height.
int RecordFontHeight(const RenderContext& ctx, const AnsiString& record);

// Name (when fnm is not empty), height and style of Canvas's font from Record; the colour
// stays. Throws RenderValueError for a fst that is not a decimal number.
void SetFontFromRecord(const RenderContext& ctx, const AnsiString& record, gfx::Canvas& canvas);

// The ascent of Canvas's current font in pixels.
int TextAscent(const gfx::Canvas& canvas);

} // namespace lm
