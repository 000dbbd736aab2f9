/*
 * Expands an object's coded text into the text to show, item by item, with field values taken from
 * the card data, and tests whether a text is a whole number.
 */
#include "engine/RenderObjectsValues.h"

#include "engine/FieldValues.h"
#include "engine/LayoutReadingCardData.h"
#include "platform/text/CaseRules.h"
#include "platform/text/NumberText.h"

#include <algorithm>

namespace lm {

// The digits are checked before the conversion, so "+5", " 5", "-" and an empty text are refused
// whatever TryStrToInt would accept.
bool IsWholeNumberText(const AnsiString& text, std::int32_t& out) {
    const std::size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
    if (text.size() <= start ||
        !std::all_of(text.begin() + static_cast<std::ptrdiff_t>(start), text.end(),
                     [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    return TryStrToInt(text, out);
}

// The first ten characters are skipped, and a tail without a closing exclamation mark is dropped.
AnsiString ExpandObjectSpecialText(const AnsiString& text) {
    // Items: ft"text"!  kd"field"!  kd<format>"field"!  (anything else adds nothing)
    AnsiString rest = text.size() > 10 ? text.substr(10) : AnsiString();
    AnsiString result;
    for (std::size_t p = rest.find('!'); p != AnsiString::npos; p = rest.find('!')) {
        const AnsiString head = AsciiLower(rest.substr(0, 2));
        auto between = [&](std::size_t from) {
            // Leaves out the closing quote before the mark. In ft"abc"! p is 7 and from is 3,
            // giving three characters; the test keeps the unsigned length from wrapping.
            return p >= from + 1 ? rest.substr(from, p - 1 - from) : AnsiString();
        };
        if (head == "ft") {
            result += between(3);
        } else if (head == "kd" && rest.size() > 2 && rest[2] == '"') {
            result += LookupCardData(between(3));
        } else if (head == "kd") {
            const std::size_t quote = rest.find('"');
            // The quote must belong to this item, not a later one. kd0.00"sum"! gives format 0.00
            // and field sum.
            if (quote != AnsiString::npos && quote < p) {
                const AnsiString format = rest.substr(2, quote - 2);
                result += FormatFieldValue(format, LookupCardData(between(quote + 1)));
            }
        }
        rest = rest.substr(p + 1);
    }
    return result;
}

} // namespace lm
