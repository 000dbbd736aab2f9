/*
 * Draws digit pairs as Interleaved 2 of 5: a start of four narrow elements, five bars interleaved
 * with five spaces per pair, then the stop pattern.
 */
#include "engine/barcodes/BarcodeInterleaved2of5.h"

#include "engine/common/StringHelpers.h"

namespace lm {

namespace {

constexpr const char* kDigitPatterns[10] = {"00110", "10001", "01001", "11000", "00101",
                                            "10100", "01100", "00011", "10010", "01010"};

} // namespace

const char* Interleaved2of5Pattern(int d) {
    return d >= 0 && d <= 9 ? kDigitPatterns[d] : nullptr;
}

void DrawInterleaved2of5(const AnsiString& text, BarcodeBars& bars) {
    // The table lookups below index by digit minus '0', so this test must come first.
    if (!IsDigitsOnly(text))
        return;
    const AnsiString digits = text.size() % 2 ? "0" + text : text;
    // A digit has two wide and three narrow elements, 2*7 + 3*2 = 20 units. "123" becomes "0123"
    // and gets 120 units: 8 leading, 8 start, 80 digits, 11 stop, 13 left blank.
    const double u = bars.Length() / ((digits.size() + 2.0) * 20);
    const double narrow = 2 * u, wide = 7 * u;
    bars.SetPosition(8 * u);
    for (int i = 0; i < 2; ++i) {
        bars.Bar(narrow);
        bars.Space(narrow);
    }
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2) {
        const char* barPattern = kDigitPatterns[digits[i] - '0'];
        const char* spacePattern = kDigitPatterns[digits[i + 1] - '0'];
        for (int k = 0; k < 5; ++k) {
            bars.Bar(barPattern[k] == '1' ? wide : narrow);
            bars.Space(spacePattern[k] == '1' ? wide : narrow);
        }
    }
    bars.Bar(wide);
    bars.Space(narrow);
    bars.Bar(narrow);
}

} // namespace lm
