#pragma once
// ISO dates in texts: "yyyy-mm-dd", "yyyy-mm-dd hh:nn" and "yyyy-mm-dd hh:nn:ss".
#include "platform/text/AnsiString.h"

namespace lm {

// Date-time value (days since 30 December 1899, the fraction the time of day) of Text,
// trimmed of blanks. Texts of 10, 16 or 19 characters are read by position (separators
// are not looked at); when the date parts are not all non-zero numbers, or the time parts
// are not numbers, the text is read in the locale's date and time formats instead.
// 0 for any other length, a failed reading or numbers that make no valid date or time.
double ParseIsoDateTime(const AnsiString& text);

} // namespace lm
