#include "platform/text/FloatFormatPlain.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace lm {
namespace {

constexpr int kSignificant = 15;
constexpr int kMaxFixedExponent = 18;
constexpr int kMaxPlaces = 20;

struct PlainPicture {
    int intPlaces = 0;
    int minInt = 0;
    int fracPlaces = 0;
    int minFrac = 0;
};

bool ScanPlain(std::string_view s, PlainPicture& p) {
    bool point = false;
    int firstIntZero = -1;
    for (const char c : s) {
        if (c == '.') {
            if (point)
                return false;
            point = true;
        } else if (c != '0' && c != '#') {
            return false;
        } else if (!point) {
            if (c == '0' && firstIntZero < 0)
                firstIntZero = p.intPlaces;
            ++p.intPlaces;
        } else {
            ++p.fracPlaces;
            if (c == '0')
                p.minFrac = p.fracPlaces;
        }
    }
    p.minInt = firstIntZero < 0 ? 0 : p.intPlaces - firstIntZero;
    return !s.empty() && p.intPlaces <= kMaxPlaces && p.fracPlaces <= kMaxPlaces;
}

// value = 0.digits x 10^exponent, no trailing zeros; zero has no digits and exponent 0.
struct Digits {
    char d[kSignificant + 2] = {};
    int count = 0;
    int exponent = 0;

    void StripTrailingZeros() {
        while (count > 0 && d[count - 1] == '0')
            --count;
        if (count == 0)
            exponent = 0;
    }
};

// MAGNITUDE (finite, not negative) correctly rounded to 15 significant digits.
Digits DigitsOf(double magnitude) {
    Digits n;
    if (magnitude == 0.0)
        return n;
    char buf[48];
    const auto res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific,
                                   kSignificant - 1);
    const char* p = buf;
    for (; p < res.ptr && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9')
            n.d[n.count++] = *p;
    }
    int exp10 = 0;
    std::from_chars(p + (p[1] == '+' ? 2 : 1), res.ptr, exp10);
    n.exponent = exp10 + 1;
    n.StripTrailingZeros();
    return n;
}

// Rounds to Decimals digits after the point, halves away from zero.
void RoundToDecimals(Digits& n, int decimals) {
    if (n.count == 0)
        return;
    const int keep = n.exponent + decimals;
    if (keep >= n.count)
        return;
    if (keep < 0) {
        n = Digits{};
        return;
    }
    const bool up = n.d[keep] >= '5';
    n.count = keep;
    if (up) {
        int i = n.count;
        while (i > 0 && n.d[i - 1] == '9') {
            n.d[i - 1] = '0';
            --i;
        }
        if (i == 0) {
            std::memmove(n.d + 1, n.d, static_cast<std::size_t>(n.count));
            n.d[0] = '1';
            ++n.count;
            ++n.exponent;
        } else {
            ++n.d[i - 1];
        }
    }
    n.StripTrailingZeros();
}

} // namespace

bool FormatPlainPicture(std::string_view format, double v, char decimalSep, AnsiString& out) {
    PlainPicture pic;
    if (!std::isfinite(v) || !ScanPlain(format, pic))
        return false;
    Digits n = DigitsOf(std::fabs(v));
    if (n.exponent > kMaxFixedExponent)
        return false;
    RoundToDecimals(n, pic.fracPlaces);
    const bool zero = n.count == 0;

    // Integer digits: the digits before the point, zero-filled to the units, then padded in
    // front to the picture's minimum.
    char intDigits[kMaxFixedExponent + kMaxPlaces + 2];
    int intLen = 0;
    const int intCount = n.exponent > 0 ? n.exponent : 0;
    const int minIntPad = pic.minInt > intCount ? pic.minInt - intCount : 0;
    for (int i = 0; i < minIntPad; ++i)
        intDigits[intLen++] = '0';
    for (int i = 0; i < intCount; ++i)
        intDigits[intLen++] = i < n.count ? n.d[i] : '0';

    // Decimals: zeros after the point for a negative exponent, then the remaining digits; cut
    // to the picture's places, trailing zeros dropped down to its minimum, padded to it.
    char frac[kMaxPlaces + kSignificant + 2];
    int fracLen = 0;
    if (n.exponent < 0) {
        for (int i = 0; i < -n.exponent && fracLen < pic.fracPlaces; ++i)
            frac[fracLen++] = '0';
        for (int i = 0; i < n.count && fracLen < pic.fracPlaces; ++i)
            frac[fracLen++] = n.d[i];
    } else {
        for (int i = intCount; i < n.count && fracLen < pic.fracPlaces; ++i)
            frac[fracLen++] = n.d[i];
    }
    while (fracLen > pic.minFrac && frac[fracLen - 1] == '0')
        --fracLen;
    while (fracLen < pic.minFrac)
        frac[fracLen++] = '0';

    char text[1 + sizeof intDigits + 1 + sizeof frac];
    int len = 0;
    if (v < 0 && !zero)
        text[len++] = '-';
    std::memcpy(text + len, intDigits, static_cast<std::size_t>(intLen));
    len += intLen;
    if (fracLen > 0) {
        text[len++] = decimalSep;
        std::memcpy(text + len, frac, static_cast<std::size_t>(fracLen));
        len += fracLen;
    }
    out.assign(text, static_cast<std::size_t>(len));
    return true;
}

} // namespace lm
