/*
 * Draws Plessey symbols bit by bit. DrawPlessey scales its units by UnitCount, then sends the
 * start digit and the text's digits through one lambda and adds the fixed closing pattern.
 */
#include "engine/barcodes/BarcodePlessey.h"

#include <algorithm>

namespace lm {

namespace {

constexpr int kUnitsPerDigit = 44;
constexpr int kLeadingUnits = 8;
constexpr int kClosingUnits = 67;
constexpr int kStartDigit = 0xB;

// At least the units drawn and a trailing quiet zone as wide as the leading one.
double UnitCount(std::size_t length) {
    const double n = static_cast<double>(length);
    const double drawn = kLeadingUnits + kUnitsPerDigit * (n + 1) + kClosingUnits;
    // The first count is larger up to 15 characters (792 against 787); from 16 on (828 against
    // 831) the drawn width decides.
    return std::max((n + 7) * 36, drawn + kLeadingUnits);
}

} // namespace

int PlesseyDigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return 0;
}

void DrawPlessey(const AnsiString& text, BarcodeBars& bars) {
    const double u = bars.Length() / UnitCount(text.size());
    const double narrow = 2 * u, wide = 7 * u;
    bars.SetPosition(kLeadingUnits * u);
    auto digit = [&](int value) {
        // A bit takes 11 units whatever its value, 7+2+2 or 2+7+2, hence 44 per digit. The start
        // digit 0xB goes out as 1, 1, 0, 1.
        for (int bit = 0; bit < 4; ++bit) {
            const bool one = (value >> bit) & 1;
            bars.Bar(one ? wide : narrow);
            bars.Space(one ? narrow : wide);
            bars.Space(narrow);
        }
    };
    digit(kStartDigit);
    for (char c : text)
        digit(PlesseyDigitValue(c));
    // Closing pattern; its first two wide bars form one bar.
    bars.Bar(2 * wide);
    // With the bar above, these elements add up to kClosingUnits, so changing one means changing
    // the constant.
    bars.Space(wide);
    bars.Space(narrow);
    bars.Bar(narrow);
    bars.Space(wide);
    bars.Space(narrow);
    bars.Bar(narrow);
    bars.Space(narrow);
    bars.Space(narrow);
    bars.Bar(wide);
    bars.Space(narrow);
    bars.Space(narrow);
    bars.Bar(wide);
    bars.Space(wide);
    bars.Space(narrow);
}

} // namespace lm
