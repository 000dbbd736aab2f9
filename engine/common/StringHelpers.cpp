/*
 * Offers small text operations that return a new value and leave their arguments unchanged.
 * ContainsText folds both texts by the ASCII rule, while TextBefore and TextAfter search through
 * FindLocaleCI under the locale's lower case and cut the original text, so results keep their
 * case. TextBetween chains those two, and the TAB and semicolon conversions as well as
 * StrToFloatAnySep rest on ReplaceChar.
 */
#include "engine/common/StringHelpers.h"

#include "platform/text/CaseRules.h"
#include "platform/text/Locale.h"
#include "platform/text/NumberText.h"

#include <algorithm>

namespace lm {

namespace {

// Position of Separator in Text under the locale's lower case; npos for an empty Separator.
size_t FindLocaleCI(const AnsiString& separator, const AnsiString& text) {
    if (separator.empty())
        return AnsiString::npos;
    // Callers apply this position to the unfolded text, which relies on lower-casing leaving the
    // length unchanged.
    return LowerCaseLocale(text).find(LowerCaseLocale(separator));
}

} // namespace

double StrToFloatAnySep(const AnsiString& text) {
    if (text.empty())
        return 0.0;
    const char sep = DecimalSeparator();
    // Brings the text to the locale's separator before parsing: where that is ",", "1.5" becomes
    // "1,5"; where it is ".", "1,5" becomes "1.5".
    const AnsiString unified = ReplaceChar(sep == ',' ? '.' : ',', sep, text);
    double value = 0.0;
    return TryStrToFloat(unified, sep, value) ? value : 0.0;
}

bool IsDigitsOnly(const AnsiString& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

AnsiString IntToStrZeroPad(int width, int64_t value, bool cut) {
    AnsiString out = std::to_string(value);
    // A negative width would become a huge size_t below. As 0 it pads nothing, and with cut it
    // gives an empty text.
    if (width < 0)
        width = 0;
    const auto w = static_cast<size_t>(width);
    if (out.size() < w)
        out.insert(0, w - out.size(), '0');
    else if (cut && out.size() > w)
        out.resize(w);
    return out;
}

bool SameTextCI(const AnsiString& a, const AnsiString& b) {
    return SameTextLocale(a, b);
}

bool ContainsText(const AnsiString& subText, const AnsiString& text) {
    // Without this test an empty SubText would be found at position 0 of every text.
    if (subText.empty())
        return false;
    return AsciiLower(text).find(AsciiLower(subText)) != AnsiString::npos;
}

AnsiString ReplaceChar(char oldChar, char newChar, const AnsiString& text) {
    AnsiString out(text);
    std::replace(out.begin(), out.end(), oldChar, newChar);
    return out;
}

AnsiString ReplaceFirst(const AnsiString& oldText, const AnsiString& newText,
                        const AnsiString& text) {
    if (oldText.empty())
        return text;
    const size_t pos = text.find(oldText);
    if (pos == AnsiString::npos)
        return text;
    AnsiString out(text);
    out.replace(pos, oldText.size(), newText);
    return out;
}

AnsiString ReplaceAll(const AnsiString& oldText, const AnsiString& newText,
                      const AnsiString& text) {
    // An empty oldText would match without moving start forward, and the loop would never end.
    if (oldText.empty())
        return text;
    AnsiString out;
    size_t start = 0;
    for (size_t pos = text.find(oldText); pos != AnsiString::npos;
         pos = text.find(oldText, start)) {
        out.append(text, start, pos - start);
        out += newText;
        start = pos + oldText.size();
    }
    out.append(text, start, AnsiString::npos);
    return out;
}

AnsiString TabsToSemicolons(const AnsiString& text) {
    return ReplaceChar(TAB, ';', text);
}

AnsiString SemicolonsToTabs(const AnsiString& text) {
    return ReplaceChar(';', TAB, text);
}

AnsiString TextBefore(const AnsiString& separator, const AnsiString& text) {
    const size_t pos = FindLocaleCI(separator, text);
    return pos == AnsiString::npos ? AnsiString{} : text.substr(0, pos);
}

AnsiString TextAfter(const AnsiString& separator, const AnsiString& text) {
    const size_t pos = FindLocaleCI(separator, text);
    return pos == AnsiString::npos ? AnsiString{} : text.substr(pos + separator.size());
}

AnsiString TextBetween(const AnsiString& left, const AnsiString& right, const AnsiString& text) {
    // Right is sought only behind the first Left, so both may be the same: "a=b=c" with "=" twice
    // gives "b". If either is missing the result is empty.
    return TextBefore(right, TextAfter(left, text));
}

AnsiString ReverseString(const AnsiString& text) {
    return AnsiString(text.rbegin(), text.rend());
}

} // namespace lm
