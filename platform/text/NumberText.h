#pragma once
// Numbers to and from text under the locale's separators. Parsing is strict: the whole text
// must be the number.
#include "platform/text/AnsiString.h"
#include "platform/text/FloatFormat.h"

#include <cstdint>

namespace lm {

// Decimal with an optional sign, or hexadecimal after "$" or "0x" (the bits of the result
// type: "$FFFFFFFF" is -1). No blanks, no other characters; out of range fails. Out is set
// only on success.
bool TryStrToInt(const AnsiString& text, std::int32_t& out);
bool TryStrToInt64(const AnsiString& text, std::int64_t& out);

// [blanks] [sign] digits [sep digits] [e|E [sign] digits] [blanks], at least one digit in
// the mantissa; the separator is the locale's or the one given. "inf", "nan", "12.5abc" and
// an empty text fail, so does a value beyond the double range. Out is set only on success.
bool TryStrToFloat(const AnsiString& text, double& out);
bool TryStrToFloat(const AnsiString& text, char decimalSep, double& out);

AnsiString IntToStr(std::int64_t v);
// Upper-case hex digits of the value's 64 bits, zero-padded to at least Digits.
AnsiString IntToHex(std::uint64_t v, int digits);

// General text: up to 15 significant digits, no trailing zeros, the locale's separator
// (2.82 * 3 gives "8,46", never 8,4599999...).
AnsiString FloatToStr(double v);
AnsiString FloatToStr(double v, char decimalSep);

} // namespace lm
