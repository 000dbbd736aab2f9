/*
 * Turns ISO-style date text into a date-time number, with 0.0 for failure. The trimmed length
 * selects the form: 10 characters for a date, 16 with hours and minutes, 19 with seconds. Numbers
 * are read at fixed positions without looking at the separators, and text whose numbers cannot be
 * read there goes to the general text parsers instead.
 */
#include "engine/common/IsoDate.h"

#include "platform/text/DateTime.h"
#include "platform/text/NumberText.h"

#include <cstdint>

namespace lm {

namespace {

AnsiString Trimmed(const AnsiString& text) {
    size_t start = 0;
    size_t end = text.size();
    // Removes control characters as well as spaces; the cast keeps bytes above 127 from comparing
    // as negative and being trimmed.
    while (start < end && static_cast<unsigned char>(text[start]) <= ' ')
        ++start;
    while (end > start && static_cast<unsigned char>(text[end - 1]) <= ' ')
        --end;
    return text.substr(start, end - start);
}

// The number in Text at Pos (0-based) of Count characters; false when unreadable.
bool NumberAt(const AnsiString& text, size_t pos, size_t count, int& out) {
    int32_t value = 0;
    if (!TryStrToInt(text.substr(pos, count), value))
        return false;
    out = value;
    return true;
}

} // namespace

double ParseIsoDateTime(const AnsiString& text) {
    const AnsiString t = Trimmed(text);
    const size_t length = t.size();
    if (length != 10 && length != 16 && length != 19)
        return 0.0;

    // Zero marks a part as unreadable, so a year, month or day written as zero is treated the same
    // way.
    int year = 0, month = 0, day = 0;
    if (!NumberAt(t, 0, 4, year))
        year = 0;
    if (!NumberAt(t, 5, 2, month))
        month = 0;
    if (!NumberAt(t, 8, 2, day))
        day = 0;
    const bool dateParts = year != 0 && month != 0 && day != 0;

    double value = 0.0;
    if (length == 10) {
        // "12/31/2024" also has 10 characters, but its first four, "12/3", are no number, so the
        // general parser gets the whole text.
        if (!dateParts)
            return TryStrToDate(t, value) ? value : 0.0;
        return TryEncodeDate(year, month, day, value) ? value : 0.0;
    }

    int hour = 99, minute = 99, second = 0;
    bool timeParts = NumberAt(t, 11, 2, hour) && NumberAt(t, 14, 2, minute);
    if (length == 19)
        timeParts = NumberAt(t, 17, 2, second) && timeParts;
    if (!dateParts || !timeParts)
        return TryStrToDateTime(t, value) ? value : 0.0;

    double date = 0.0;
    double time = 0.0;
    // Readable numbers that do not form a date or time end here with 0.0; the general parser is
    // not tried for them.
    if (!TryEncodeDate(year, month, day, date) || !TryEncodeTime(hour, minute, second, 0, time))
        return 0.0;
    return ComposeDateTime(date, time);
}

} // namespace lm
