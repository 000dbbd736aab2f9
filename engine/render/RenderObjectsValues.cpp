/*
 * Checks whole-number texts and expands special texts for drawing code, with field values taken
 * from LookupCardData.
 */
#include "engine/render/RenderObjectsValues.h"

#include "engine/layout/LayoutReadingCardData.h"
#include "engine/render/RenderTextFunctions.h"
#include "platform/text/NumberText.h"

#include <algorithm>

namespace lm {

bool IsWholeNumberText(const AnsiString& text, std::int32_t& out) {
    const std::size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
    // The size test rejects "" and "-", which all_of would accept as an empty range.
    if (text.size() <= start ||
        !std::all_of(text.begin() + static_cast<std::ptrdiff_t>(start), text.end(),
                     [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    // Digits alone can still exceed 32 bits, as 99999999999 does.
    return TryStrToInt(text, out);
}

AnsiString ExpandObjectSpecialText(const AnsiString& text) {
    return ExpandSpecialText(text, [](const AnsiString& name) { return LookupCardData(name); });
}

} // namespace lm
