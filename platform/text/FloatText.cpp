/*
 * Turns doubles into strings of decimal digits and lays those digits out as fixed, general or
 * exponent text. Each layout function answers non-finite values first, then takes a DecimalNumber
 * from DecimalOf and places the sign, point and zeros itself. Stored digits carry no trailing
 * zeros, so the layouts fill the missing places with '0' as they write. Nothing here reads the
 * locale; the separators come from the caller.
 */
#include "platform/text/FloatText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace lm {
namespace {

constexpr int kGeneralDigits = 15;

// When no digit is left the number becomes plain zero, sign included. So -0.001 rounded to two
// decimals is written "0.00", not "-0.00".
void StripTrailingZeros(DecimalNumber& n) {
    while (!n.digits.empty() && n.digits.back() == '0')
        n.digits.pop_back();
    if (n.digits.empty()) {
        n.exponent = 0;
        n.negative = false;
    }
}

AnsiString ExponentText(int exponent, int minDigits, bool plusSign) {
    AnsiString out = "E";
    if (exponent < 0)
        out += '-';
    else if (plusSign)
        out += '+';
    AnsiString digits = std::to_string(std::abs(exponent));
    if (static_cast<int>(digits.size()) < minDigits)
        digits.insert(0, static_cast<std::size_t>(minDigits) - digits.size(), '0');
    return out + digits;
}

// Digits of N from place Exponent-1 down to Count digits, zero-filled.
std::string DigitsPadded(const DecimalNumber& n, std::size_t count) {
    std::string out = n.digits.substr(0, count);
    out.resize(count, '0');
    return out;
}

void AppendGrouped(AnsiString& out, const std::string& intDigits, char thousandSep) {
    const std::size_t len = intDigits.size();
    for (std::size_t i = 0; i < len; ++i) {
        out += intDigits[i];
        // A separator follows the digits at places 4, 7, 10 and so on: 1234567 is cut after the 1
        // and after the 4.
        const std::size_t place = len - i; // 1 = units
        if (thousandSep != 0 && place > 1 && place % 3 == 1)
            out += thousandSep;
    }
}

} // namespace

DecimalNumber DecimalOf(double v, int significant) {
    DecimalNumber n;
    // NaN and infinity also come back as zero, so callers have to test for them first.
    if (!std::isfinite(v) || v == 0.0)
        return n;
    significant = std::clamp(significant, 1, 17);
    char buf[64];
    // Scientific form has one digit before the point, hence one digit less after it.
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v),
                                   std::chars_format::scientific, significant - 1);
    const std::string_view text(buf, static_cast<std::size_t>(res.ptr - buf));
    const std::size_t e = text.find('e');
    for (char c : text.substr(0, e)) {
        if (c >= '0' && c <= '9')
            n.digits += c;
    }
    int exp10 = 0;
    // from_chars takes a '-' but not a leading '+', so the plus is skipped.
    std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(),
                    exp10);
    // Scientific form has the point after the first digit, DecimalNumber before it: 1234.5 is
    // 1.2345e+03 here and becomes digits "12345" with exponent 4.
    n.exponent = exp10 + 1;
    n.negative = v < 0;
    StripTrailingZeros(n);
    return n;
}

void RoundToDecimals(DecimalNumber& n, int decimals) {
    if (n.IsZero())
        return;
    // The number of leading digits that survive. 0.125 has digits "125" and exponent 0, so two
    // decimals keep "12", and the 5 after it rounds that up to "13".
    const long keep = static_cast<long>(n.exponent) + decimals;
    if (keep >= static_cast<long>(n.digits.size()))
        return;
    // Below 0 even the first dropped place is an implied zero, so the result is zero. At exactly 0
    // the first digit still decides: 0.6 to no decimals becomes 1.
    if (keep < 0) {
        n = DecimalNumber{};
        return;
    }
    const bool up = n.digits[static_cast<std::size_t>(keep)] >= '5';
    n.digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        std::size_t i = n.digits.size();
        while (i > 0 && n.digits[i - 1] == '9') {
            n.digits[i - 1] = '0';
            --i;
        }
        // Every kept digit was a 9, or none was kept, so the carry needs a new leading place: 9.99
        // to one decimal goes from "99" to "100" and the exponent from 1 to 2.
        if (i == 0) {
            n.digits.insert(n.digits.begin(), '1');
            ++n.exponent;
        } else {
            ++n.digits[i - 1];
        }
    }
    StripTrailingZeros(n);
}

void RoundToSignificant(DecimalNumber& n, int significant) {
    if (!n.IsZero())
        RoundToDecimals(n, significant - n.exponent);
}

AnsiString NonFiniteText(double v) {
    if (std::isnan(v))
        return "NAN";
    return v < 0 ? "-INF" : "INF";
}

AnsiString FloatToTextGeneral(double v, int precision, int minExpDigits, char decimalSep) {
    if (!std::isfinite(v))
        return NonFiniteText(v);
    precision = std::clamp(precision, 1, 17);
    const DecimalNumber n = DecimalOf(v, precision);
    if (n.IsZero())
        return "0";
    AnsiString out = n.negative ? "-" : "";
    // Exponent is the count of integer digits. At precision 15, 1e15 has 16 of them and takes the
    // exponent form; 0.00001 has exponent -4 and is still written out.
    if (n.exponent > precision || n.exponent < -4) {
        out += n.digits[0];
        if (n.digits.size() > 1) {
            out += decimalSep;
            out += n.digits.substr(1);
        }
        return out + ExponentText(n.exponent - 1, minExpDigits, minExpDigits > 0);
    }
    if (n.exponent <= 0) {
        out += '0';
        out += decimalSep;
        // The zeros between the point and the first digit: 0.05 has exponent -1 and gets one.
        out.append(static_cast<std::size_t>(-n.exponent), '0');
        return out + n.digits;
    }
    const auto intLen = static_cast<std::size_t>(n.exponent);
    out += DigitsPadded(n, intLen);
    if (n.digits.size() > intLen) {
        out += decimalSep;
        out += n.digits.substr(intLen);
    }
    return out;
}

AnsiString FloatToTextExponent(double v, int precision, int minExpDigits, char decimalSep) {
    if (!std::isfinite(v))
        return NonFiniteText(v);
    precision = std::clamp(precision, 1, 17);
    // At most 15 digits come from the value; a larger precision is filled up with zeros.
    DecimalNumber n = DecimalOf(v, std::min(precision, kGeneralDigits));
    RoundToSignificant(n, precision);
    const std::string digits = DigitsPadded(n, static_cast<std::size_t>(precision));
    AnsiString out = n.negative ? "-" : "";
    out += digits[0];
    if (precision > 1) {
        out += decimalSep;
        out += digits.substr(1);
    }
    // Zero has exponent 0, and taking 1 from it would write E-001.
    return out + ExponentText(n.IsZero() ? 0 : n.exponent - 1, minExpDigits, true);
}

AnsiString FloatToTextFixed(double v, int decimals, char decimalSep, char thousandSep) {
    if (!std::isfinite(v))
        return NonFiniteText(v);
    decimals = std::clamp(decimals, 0, 18);
    // Rounding goes through 15 digits first, so that binary noise does not decide a half: 1.005 is
    // stored slightly below that, but gives digits "1005" and with two decimals "1.01".
    DecimalNumber n = DecimalOf(v, kGeneralDigits);
    if (n.exponent > kGeneralDigits)
        return FloatToTextExponent(v, kGeneralDigits, 3, decimalSep);
    RoundToDecimals(n, decimals);
    std::string intDigits =
        n.exponent > 0 ? DigitsPadded(n, static_cast<std::size_t>(n.exponent)) : "0";
    std::string frac;
    for (int place = 1; place <= decimals; ++place) {
        // Where this decimal place sits in the digits. For 0.05, place 1 gives index -1 and is
        // written '0', place 2 gives index 0, the 5.
        const long index = static_cast<long>(n.exponent) + place - 1;
        frac += (index >= 0 && index < static_cast<long>(n.digits.size()))
                    ? n.digits[static_cast<std::size_t>(index)]
                    : '0';
    }
    AnsiString out = n.negative ? "-" : "";
    AppendGrouped(out, intDigits, thousandSep);
    if (decimals > 0) {
        out += decimalSep;
        out += frac;
    }
    return out;
}

} // namespace lm
