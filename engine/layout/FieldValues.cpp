/*
 * Turns raw field values into display text by a short format string, and fills placeholders in
 * longer texts with such values. ExpandPlaceholders cuts each placeholder into name and format,
 * looks the name up in the list and hands value and format to FormatFieldValue. That picks a
 * helper by the look of the format: a date picture, a piece with optional replacement, or a plain
 * count. No state is kept between calls, and a format that fits none of these leaves the value as
 * it is.
 */
#include "engine/layout/FieldValues.h"

#include "engine/common/IsoDate.h"
#include "engine/common/StringHelpers.h"
#include "engine/common/TabRecords.h"
#include "platform/text/CaseRules.h"
#include "platform/text/DateTime.h"
#include "platform/text/LocaleCase.h"
#include "platform/text/NumberText.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace lm {
namespace {

// Widens to 64 bits so that Magnitude can negate even -2147483648 without overflow.
bool ReadInt(const AnsiString& text, std::int64_t& out) {
    std::int32_t v = 0;
    if (!TryStrToInt(text, v)) {
        return false;
    }
    out = v;
    return true;
}

std::size_t Magnitude(std::int64_t v) {
    return static_cast<std::size_t>(v < 0 ? -v : v);
}

// Value padded on the left to Width with "0" (empty or integer values) or blanks.
AnsiString PadLeft(const AnsiString& value, std::size_t width) {
    width = std::min(width, MaxFieldWidth);
    if (value.size() >= width) {
        return value;
    }
    // An empty value is filled like a number: width 3 turns "" into "000" and "7" into "007",
    // while "ab" at width 4 gets two blanks in front.
    char fill = value.empty() || IsInteger(value) ? '0' : ' ';
    return AnsiString(width - value.size(), fill) + value;
}

bool HasCapitals(const AnsiString& text) {
    return text != AsciiLower(text);
}

// One of the four name checks: long/short, capitalised/upper.
struct NameCheck {
    const char* pattern;
    const char* longer; // the long pattern a short one must not be the start of
    const char* token;
    bool upper;
};

// Puts back the capitals that were lost when FormatDate lowered the picture. The month or day name
// is formatted again on its own, then replaced throughout the result by its recased form, so "D
// MMMM" gives the month in upper case. When several checks match, the last one in the table
// decides.
void Recase(AnsiString& result, const AnsiString& picture, double date,
            const NameCheck (&checks)[4]) {
    AnsiString name;
    AnsiString replacement;
    for (const NameCheck& check : checks) {
        std::size_t at = picture.find(check.pattern);
        if (at == AnsiString::npos) {
            continue;
        }
        // "MMM" is also found at the start of "MMMM". The same position for both means the long
        // name is wanted, so the short check does not apply.
        if (check.longer != nullptr && at == picture.find(check.longer)) {
            continue;
        }
        name = FormatDateTime(check.token, date);
        replacement = check.upper ? UpperCaseLocale(name) : CapitalizeLocale(name);
    }
    if (!name.empty() && !replacement.empty()) {
        result = ReplaceAll(name, replacement, result);
    }
}

AnsiString FormatDate(const AnsiString& format, const AnsiString& value) {
    double date = ParseIsoDateTime(value);
    // A value that parses to 0 gives empty text instead of a formatted zero date.
    if (date == 0) {
        return {};
    }
    AnsiString picture = format.substr(format.find('|') + 1);
    // FormatDateTime takes "dddddd" as the system's long date. It has no capitals, so the recasing
    // below is skipped.
    if (AsciiLower(picture) == "long") {
        picture = "dddddd";
    }
    AnsiString lower = AsciiLower(picture);
    AnsiString result;
    try {
        result = FormatDateTime(lower, date);
    } catch (...) {
        // A picture that makes FormatDateTime throw ends as empty text, so the caller gets no
        // exception from it.
        return {};
    }
    if (result.empty() || !HasCapitals(picture)) {
        return result;
    }
    static const NameCheck months[4] = {{"Mmmm", nullptr, "mmmm", false},
                                        {"MMMM", nullptr, "mmmm", true},
                                        {"Mmm", "Mmmm", "mmm", false},
                                        {"MMM", "MMMM", "mmm", true}};
    static const NameCheck days[4] = {{"Dddd", nullptr, "dddd", false},
                                      {"DDDD", nullptr, "dddd", true},
                                      {"Ddd", "Dddd", "ddd", false},
                                      {"DDD", "DDDD", "ddd", true}};
    Recase(result, picture, date, months);
    Recase(result, picture, date, days);
    return result;
}

// Reads "A,B&X,Y" as start, length and replacement. On "ABCDEF", "2,3" gives "BCD", "3,0" runs to
// the end as "CDEF", and "0,4" takes the last four characters. With start 0 a shorter value is
// padded, so "0,4" makes "0012" of "12".
AnsiString FormatPiece(const AnsiString& format, const AnsiString& value) {
    std::size_t comma = format.find(',');
    AnsiString a = format.substr(0, comma);
    AnsiString b = format.substr(comma + 1);
    AnsiString x;
    AnsiString y;
    std::size_t amp = b.find('&');
    if (amp != AnsiString::npos) {
        AnsiString xy = b.substr(amp + 1);
        b.resize(amp);
        std::size_t c = xy.find(',');
        // Without a comma after "&", X stays empty and no replacement takes place.
        if (c != AnsiString::npos) {
            x = xy.substr(0, c);
            y = xy.substr(c + 1);
        }
    }
    if (a == "*") {
        a = "0";
    }
    if (b == "*") {
        b = "0";
    }
    std::int64_t start = 0;
    std::int64_t length = 0;
    if (!ReadInt(a, start) || !ReadInt(b, length)) {
        return value;
    }
    bool negative = start < 0 || length < 0;
    std::size_t from = Magnitude(start);
    std::size_t count = Magnitude(length);
    if (from == 0 && count == 0) {
        return value;
    }
    AnsiString result;
    if (from > 0) {
        // A minus on either number counts from the end: for "-2,3", "ABCDEF" is reversed to
        // "FEDCBA", "EDC" is cut out and turned back into "CDE".
        AnsiString source = negative ? ReverseString(value) : value;
        // A start past the end leaves the result empty; substr would throw for a position beyond
        // the size.
        if (from <= source.size()) {
            result = count == 0 ? source.substr(from - 1) : source.substr(from - 1, count);
        }
        if (negative) {
            result = ReverseString(result);
        }
    } else if (value.size() < count) {
        result = PadLeft(value, count);
    } else {
        result = value.substr(value.size() - count);
    }
    if (!x.empty()) {
        result = ReplaceAll(x, y, result);
    }
    return result;
}

// "ABCDE" gives "ABC" for 3 and "CDE" for -3. A shorter value is padded on the left for either
// sign, so "7" becomes "007" both times.
AnsiString FormatCount(std::int64_t n, const AnsiString& value) {
    std::size_t width = Magnitude(n);
    if (value.size() <= width) {
        return PadLeft(value, width);
    }
    return n >= 0 ? value.substr(0, width) : value.substr(value.size() - width);
}

} // namespace

AnsiString FormatFieldValue(const AnsiString& format, const AnsiString& value) {
    if (format.empty()) {
        return value;
    }
    // Tested before the comma, because a date picture such as "Date|d, mmmm" may contain one and
    // would otherwise be taken for a piece.
    if (AsciiLower(format.substr(0, 5)) == "date|") {
        return FormatDate(format, value);
    }
    if (format.find(',') != AnsiString::npos) {
        return FormatPiece(format, value);
    }
    std::int64_t n = 0;
    if (ReadInt(format, n)) {
        return FormatCount(n, value);
    }
    return value;
}

AnsiString ExpandPlaceholders(const AnsiString& text, const AnsiString& list) {
    AnsiString result;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t open = text.find('{', pos);
        std::size_t close = open == AnsiString::npos ? open : text.find('}', open + 1);
        if (close == AnsiString::npos) {
            result.append(text, pos, AnsiString::npos);
            break;
        }
        result.append(text, pos, open - pos);
        AnsiString inside = text.substr(open + 1, close - open - 1);
        AnsiString name = inside;
        AnsiString format;
        std::size_t bracket = inside.find('[');
        if (bracket != AnsiString::npos) {
            name = inside.substr(0, bracket);
            std::size_t end = inside.find(']');
            // For "Name[DB]3" the name is "Name" and the format "3"; the text between the brackets
            // is not looked at.
            format = inside.substr(end == AnsiString::npos ? bracket + 1 : end + 1);
        }
        result += FormatFieldValue(format, GetNameValue(name, list));
        pos = close + 1;
    }
    return result;
}

} // namespace lm
