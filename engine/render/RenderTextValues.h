#pragma once
// The texts a text record shows: fixed texts, data values, memo lines and the condition of
// a leading text, with the card data of the rendering.
#include "platform/text/AnsiString.h"

#include <vector>

namespace lm {

struct RenderContext;

// The value of a card data field of the rendering (empty when it is missing).
AnsiString CardValue(const RenderContext& ctx, const AnsiString& name);

// True when the record's dbl is empty or names a field whose value is not empty.
bool HasDataCondition(const RenderContext& ctx, const AnsiString& record);

// A fixed text with its placeholders in braces expanded against the rendering's extra
// data list, when there is one (outside preview); otherwise unchanged.
AnsiString FixedTextValue(const RenderContext& ctx, const AnsiString& text);

// One text to draw and the memo line it is drawn on.
struct TextPiece {
    int lineNumber = 0;
    AnsiString text;
    friend bool operator==(const TextPiece&, const TextPiece&) = default;
};

// The texts a "ftx" or "dtx" record draws in the rendering's mode: its fixed text, its
// stored reference (preview), its formatted data value, or the lines of a memo field (an
// empty memo value leaves its line empty). Empty texts are left out.
std::vector<TextPiece> TextPieces(const RenderContext& ctx, const AnsiString& record);

// The text a text record shows whatever the mode: the fixed text, the formatted data value
// or the memo lines joined with CR LF; empty for other types.
AnsiString RecordText(const RenderContext& ctx, const AnsiString& record);

// The text that is drawn for Text of a record: outside preview a special text expanded
// with the card data, then the check-digit function applied.
AnsiString ExpandedText(const RenderContext& ctx, const AnsiString& text);

} // namespace lm
