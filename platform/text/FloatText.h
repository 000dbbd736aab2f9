#pragma once
// Decimal digits of floating-point values and the fixed, general and exponent number texts
// built from them. Separators are passed in; the locale-aware wrappers live in NumberText.h.
#include "platform/text/AnsiString.h"

#include <string>

namespace lm {

// value = 0.d1d2d3... x 10^exponent; no trailing zeros in digits; zero has no digits.
struct DecimalNumber {
    bool negative = false;
    std::string digits;
    int exponent = 0;
    bool IsZero() const { return digits.empty(); }
};

// A finite value rounded (correctly, from its binary value) to Significant digits (1..17).
DecimalNumber DecimalOf(double v, int significant);
// Rounds to Decimals digits after the point (may be negative), halves away from zero.
void RoundToDecimals(DecimalNumber& n, int decimals);
// Rounds to Significant digits, halves away from zero.
void RoundToSignificant(DecimalNumber& n, int significant);

// "NAN", "INF", "-INF".
AnsiString NonFiniteText(double v);

// Shortest text with up to Precision significant digits: fixed notation while the integer
// part has at most Precision digits and the value is at least 0.00001, else d.dddE-x with at
// least MinExpDigits exponent digits (a "+" is written only when MinExpDigits > 0).
AnsiString FloatToTextGeneral(double v, int precision, int minExpDigits, char decimalSep);
// d.ddd...E+xxx with Precision digits and at least MinExpDigits exponent digits.
AnsiString FloatToTextExponent(double v, int precision, int minExpDigits, char decimalSep);
// Exactly Decimals digits after the point, thousands grouped when ThousandSep is not 0.
// Values with more than 15 integer digits fall back to the exponent form.
AnsiString FloatToTextFixed(double v, int decimals, char decimalSep, char thousandSep);

} // namespace lm
