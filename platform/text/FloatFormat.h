#pragma once
// Number pictures: "0.00", "#.##", "#,##0.00", "0.00E+00", sections "pos;neg;zero",
// literals in quotes.
#include "platform/text/AnsiString.h"

namespace lm {

// The value is first rounded to 15 significant digits, then to the picture's decimals with
// halves away from zero (0.125 with "0.00" gives "0.13"). "0" is a digit that is always
// written, "#" one that is written only when significant; "," anywhere turns on thousands
// grouping; the first "." marks the decimal point, which is written only when a decimal
// digit follows. A value that rounds to zero uses the zero section, else the first one, and
// never gets a minus sign. An empty picture gives FloatToStr. Separators from the locale.
AnsiString FormatFloat(const AnsiString& format, double v);
AnsiString FormatFloat(const AnsiString& format, double v, char decimalSep, char thousandSep);
// The general picture writer FormatFloat uses for every picture that is not plain (see
// FloatFormatPlain.h); the same text for plain ones.
AnsiString FormatFloatPicture(const AnsiString& format, double v, char decimalSep,
                              char thousandSep);

} // namespace lm
