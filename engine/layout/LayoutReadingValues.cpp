/*
 * Cuts one value out of a tab-separated record and, for positions and sizes, applies the render
 * scale; the short overload takes that scale from ReadingState.
 */
#include "engine/layout/LayoutReadingValues.h"

#include "engine/layout/LayoutReadingState.h"
#include "platform/text/NumberText.h"

namespace lm {
namespace {

bool IsScaledKey(const AnsiString& key) {
    return key == "top" || key == "lft" || key == "wid" || key == "hei" || key == "fsz";
}

} // namespace

AnsiString GetLayoutValue(const AnsiString& key, const AnsiString& record, double scalePercent) {
    if (key.empty()) {
        return {};
    }
    // A leading TAB lets the first item match the same TAB + key search as the others.
    AnsiString anchored = record.starts_with(TAB) ? record : TAB + record;
    std::size_t at = anchored.find(TAB + key);
    if (at == AnsiString::npos) {
        return {};
    }
    std::size_t start = at + 1 + key.size();
    std::size_t end = anchored.find(TAB, start);
    AnsiString value = anchored.substr(start, end == AnsiString::npos ? end : end - start);
    if (!IsScaledKey(key)) {
        return value;
    }
    // Both decimal separators are accepted: "lft12,5" at scale 200 is read as 12.5 and gives 25.
    // An empty value skips the parsing and stays 0.
    double number = 0;
    if (!value.empty()) {
        AnsiString dotted = value;
        for (char& c : dotted) {
            if (c == ',') {
                c = '.';
            }
        }
        if (!TryStrToFloat(dotted, '.', number)) {
            throw LayoutValueError("'" + value + "' is not a valid number (" + key + ")");
        }
    }
    return FloatToStr(number * scalePercent / 100);
}

AnsiString GetLayoutValue(const AnsiString& key, const AnsiString& record) {
    return GetLayoutValue(key, record, ReadingState().scalePercent);
}

} // namespace lm
