/*
 * Converts integers, hex and floating-point numbers to and from text. The parsers return false for
 * bad text and write the result only on success. Both integer parsers share ParseInteger, which
 * takes the width in bits, while TryStrToFloat rewrites the number in C locale form and leaves the
 * arithmetic to strtod_l. Overloads without a separator argument use the current decimal
 * separator.
 */
#include "platform/text/NumberText.h"

#include "platform/text/FloatText.h"
#include "platform/text/HexDigits.h"
#include "platform/text/Locale.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>

namespace lm {
namespace {

// Parses into a value of Bits bits (32 or 64).
bool ParseInteger(const AnsiString& text, int bits, std::int64_t& out) {
    std::size_t i = 0;
    bool negative = false;
    // The sign comes before a hex prefix, so "-$10" is -16. Blanks are refused here, while the
    // float parser trims them.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    bool hex = false;
    if (i < text.size() && text[i] == '$') {
        hex = true;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' &&
               (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    // Catches empty text, a lone sign and a prefix without digits.
    if (i == text.size())
        return false;
    std::uint64_t value = 0;
    if (hex) {
        const std::uint64_t maxBits =
            bits == 64 ? std::numeric_limits<std::uint64_t>::max() : 0xFFFFFFFFull;
        for (; i < text.size(); ++i) {
            const int d = HexDigitValue(text[i]);
            // A value above maxBits >> 4 would lose its top bits in the shift. Leading zeros do no
            // harm, as the value is tested and not the length.
            if (d < 0 || value > (maxBits >> 4))
                return false;
            value = (value << 4) | static_cast<std::uint64_t>(d);
        }
        // Hex text gives a bit pattern, not a magnitude: "$FFFFFFFF" is -1 in 32 bits but
        // 4294967295 in 64.
        std::int64_t bitsValue = bits == 64
                                     ? static_cast<std::int64_t>(value)
                                     : static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
        if (negative) {
            // Negated as unsigned, because negating the lowest signed value would overflow;
            // "-$80000000" stays -2147483648.
            const std::uint64_t neg = 0 - static_cast<std::uint64_t>(bitsValue);
            bitsValue = bits == 64 ? static_cast<std::int64_t>(neg)
                                   : static_cast<std::int32_t>(static_cast<std::uint32_t>(neg));
        }
        out = bitsValue;
        return true;
    }
    // The negative side reaches one further: 2147483648 is allowed after a minus, 2147483647
    // without.
    const std::uint64_t limit =
        (bits == 64 ? (std::uint64_t{1} << 63) : (std::uint64_t{1} << 31)) - (negative ? 0 : 1);
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return false;
        const auto d = static_cast<std::uint64_t>(c - '0');
        // Tests value * 10 + d against the limit without computing it. For 2147483648 without a
        // sign, the last step compares 214748364 with 214748363 and fails.
        if (value > (limit - d) / 10)
            return false;
        value = value * 10 + d;
    }
    out = negative ? static_cast<std::int64_t>(0 - value) : static_cast<std::int64_t>(value);
    return true;
}

locale_t CLocale() {
    static const locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return loc;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

bool TryStrToInt(const AnsiString& text, std::int32_t& out) {
    std::int64_t v = 0;
    if (!ParseInteger(text, 32, v))
        return false;
    out = static_cast<std::int32_t>(v);
    return true;
}

bool TryStrToInt64(const AnsiString& text, std::int64_t& out) {
    return ParseInteger(text, 64, out);
}

bool TryStrToFloat(const AnsiString& text, double& out) {
    return TryStrToFloat(text, DecimalSeparator(), out);
}

bool TryStrToFloat(const AnsiString& text, char decimalSep, double& out) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && text[begin] == ' ')
        ++begin;
    while (end > begin && text[end - 1] == ' ')
        --end;
    std::string c; // the number in the C locale's form
    std::size_t i = begin;
    if (i < end && (text[i] == '+' || text[i] == '-'))
        c += text[i++];
    int mantissaDigits = 0;
    for (; i < end && IsDigit(text[i]); ++i, ++mantissaDigits)
        c += text[i];
    // Only the given separator counts, so under ',' the text "1.5" stops at the point and is
    // refused below. Grouped digits fail the same way.
    if (i < end && text[i] == decimalSep) {
        c += '.';
        for (++i; i < end && IsDigit(text[i]); ++i, ++mantissaDigits)
            c += text[i];
    }
    // Digits on one side of the separator are enough: "5," and ",5" pass, "," does not.
    if (mantissaDigits == 0)
        return false;
    if (i < end && (text[i] == 'e' || text[i] == 'E')) {
        c += 'e';
        ++i;
        if (i < end && (text[i] == '+' || text[i] == '-'))
            c += text[i++];
        int expDigits = 0;
        for (; i < end && IsDigit(text[i]); ++i, ++expDigits)
            c += text[i];
        if (expDigits == 0)
            return false;
    }
    if (i != end)
        return false;
    errno = 0;
    const double v = strtod_l(c.c_str(), nullptr, CLocale());
    // Overflow such as 1E999 is refused. ERANGE can also mean a result too close to zero, and that
    // one is accepted.
    if (errno == ERANGE && std::isinf(v))
        return false;
    out = v;
    return true;
}

AnsiString IntToStr(std::int64_t v) {
    return std::to_string(v);
}

AnsiString IntToHex(std::uint64_t v, int digits) {
    static const char hex[] = "0123456789ABCDEF";
    AnsiString out;
    // The body runs before the test, so 0 still gives one digit.
    do {
        out.insert(out.begin(), hex[v & 0xF]);
        v >>= 4;
    } while (v != 0);
    if (static_cast<int>(out.size()) < digits)
        out.insert(0, static_cast<std::size_t>(digits) - out.size(), '0');
    return out;
}

AnsiString FloatToStr(double v) {
    return FloatToStr(v, DecimalSeparator());
}

AnsiString FloatToStr(double v, char decimalSep) {
    // Fifteen digits hide binary noise, so 0.1 + 0.2 gives "0.3". With 0 exponent digits there is
    // no plus or padding: 1e20 gives "1E20".
    return FloatToTextGeneral(v, 15, 0, decimalSep);
}

} // namespace lm
