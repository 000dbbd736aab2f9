/*
 * Draws Code 128 and EAN 128 symbols from a list of codewords. DrawCode128 gets the list from
 * Code128Codewords, divides the available length by the module count to find the size of one
 * module, then walks the pattern table and finally the stop pattern. Positions stay in floating
 * point, and rounding to pixels is left to BarcodeBars::ModuleBar.
 */
#include "engine/barcodes/BarcodeCode128.h"

#include "engine/barcodes/BarcodeCode128Encoding.h"

#include <algorithm>

namespace lm {

namespace {

// Indexed by codeword value, so the order of the rows matters. The six widths of a row add up to
// 11 modules, which kModulesPerCodeword relies on.
constexpr std::array<int, 6> kPatterns[106] = {
    {2, 1, 2, 2, 2, 2}, {2, 2, 2, 1, 2, 2}, {2, 2, 2, 2, 2, 1}, {1, 2, 1, 2, 2, 3},
    {1, 2, 1, 3, 2, 2}, {1, 3, 1, 2, 2, 2}, {1, 2, 2, 2, 1, 3}, {1, 2, 2, 3, 1, 2},
    {1, 3, 2, 2, 1, 2}, {2, 2, 1, 2, 1, 3}, {2, 2, 1, 3, 1, 2}, {2, 3, 1, 2, 1, 2},
    {1, 1, 2, 2, 3, 2}, {1, 2, 2, 1, 3, 2}, {1, 2, 2, 2, 3, 1}, {1, 1, 3, 2, 2, 2},
    {1, 2, 3, 1, 2, 2}, {1, 2, 3, 2, 2, 1}, {2, 2, 3, 2, 1, 1}, {2, 2, 1, 1, 3, 2},
    {2, 2, 1, 2, 3, 1}, {2, 1, 3, 2, 1, 2}, {2, 2, 3, 1, 1, 2}, {3, 1, 2, 1, 3, 1},
    {3, 1, 1, 2, 2, 2}, {3, 2, 1, 1, 2, 2}, {3, 2, 1, 2, 2, 1}, {3, 1, 2, 2, 1, 2},
    {3, 2, 2, 1, 1, 2}, {3, 2, 2, 2, 1, 1}, {2, 1, 2, 1, 2, 3}, {2, 1, 2, 3, 2, 1},
    {2, 3, 2, 1, 2, 1}, {1, 1, 1, 3, 2, 3}, {1, 3, 1, 1, 2, 3}, {1, 3, 1, 3, 2, 1},
    {1, 1, 2, 3, 1, 3}, {1, 3, 2, 1, 1, 3}, {1, 3, 2, 3, 1, 1}, {2, 1, 1, 3, 1, 3},
    {2, 3, 1, 1, 1, 3}, {2, 3, 1, 3, 1, 1}, {1, 1, 2, 1, 3, 3}, {1, 1, 2, 3, 3, 1},
    {1, 3, 2, 1, 3, 1}, {1, 1, 3, 1, 2, 3}, {1, 1, 3, 3, 2, 1}, {1, 3, 3, 1, 2, 1},
    {3, 1, 3, 1, 2, 1}, {2, 1, 1, 3, 3, 1}, {2, 3, 1, 1, 3, 1}, {2, 1, 3, 1, 1, 3},
    {2, 1, 3, 3, 1, 1}, {2, 1, 3, 1, 3, 1}, {3, 1, 1, 1, 2, 3}, {3, 1, 1, 3, 2, 1},
    {3, 3, 1, 1, 2, 1}, {3, 1, 2, 1, 1, 3}, {3, 1, 2, 3, 1, 1}, {3, 3, 2, 1, 1, 1},
    {3, 1, 4, 1, 1, 1}, {2, 2, 1, 4, 1, 1}, {4, 3, 1, 1, 1, 1}, {1, 1, 1, 2, 2, 4},
    {1, 1, 1, 4, 2, 2}, {1, 2, 1, 1, 2, 4}, {1, 2, 1, 4, 2, 1}, {1, 4, 1, 1, 2, 2},
    {1, 4, 1, 2, 2, 1}, {1, 1, 2, 2, 1, 4}, {1, 1, 2, 4, 1, 2}, {1, 2, 2, 1, 1, 4},
    {1, 2, 2, 4, 1, 1}, {1, 4, 2, 1, 1, 2}, {1, 4, 2, 2, 1, 1}, {2, 4, 1, 2, 1, 1},
    {2, 2, 1, 1, 1, 4}, {4, 1, 3, 1, 1, 1}, {2, 4, 1, 1, 1, 2}, {1, 3, 4, 1, 1, 1},
    {1, 1, 1, 2, 4, 2}, {1, 2, 1, 1, 4, 2}, {1, 2, 1, 2, 4, 1}, {1, 1, 4, 2, 1, 2},
    {1, 2, 4, 1, 1, 2}, {1, 2, 4, 2, 1, 1}, {4, 1, 1, 2, 1, 2}, {4, 2, 1, 1, 1, 2},
    {4, 2, 1, 2, 1, 1}, {2, 1, 2, 1, 4, 1}, {2, 1, 4, 1, 2, 1}, {4, 1, 2, 1, 2, 1},
    {1, 1, 1, 1, 4, 3}, {1, 1, 1, 3, 4, 1}, {1, 3, 1, 1, 4, 1}, {1, 1, 4, 1, 1, 3},
    {1, 1, 4, 3, 1, 1}, {4, 1, 1, 1, 1, 3}, {4, 1, 1, 3, 1, 1}, {1, 1, 3, 1, 4, 1},
    {1, 1, 4, 1, 3, 1}, {3, 1, 1, 1, 4, 1}, {4, 1, 1, 1, 3, 1}, {2, 1, 1, 4, 1, 2},
    {2, 1, 1, 2, 1, 4}, {2, 1, 1, 2, 3, 2},
};

constexpr std::array<int, 7> kStop = {2, 3, 3, 1, 1, 1, 2};

constexpr int kModulesPerCodeword = 11;
constexpr int kQuietZone = 11;
// Sum of the seven widths in kStop: 2+3+3+1+1+1+2.
constexpr int kStopModules = 13;

} // namespace

const std::array<int, 6>& Code128Pattern(int v) {
    // A value outside the table is pulled to its nearest end instead of reading past it.
    return kPatterns[std::clamp(v, 0, 105)];
}

const std::array<int, 7>& Code128StopPattern() {
    return kStop;
}

double Code128ModuleCount(const AnsiString& text, std::size_t codewords) {
    // The larger count wins. Ten digits need 7 codewords (start, five pairs, check): drawn is
    // 11+77+13+11 = 112, but byText is 12*11 = 132, so the symbol ends early and leaves extra
    // blank space behind it. A single letter needs 3 codewords: drawn is 68 against 33, so drawn
    // is used.
    const double byText = (text.size() + 2.0) * kModulesPerCodeword;
    const double drawn = kQuietZone + static_cast<double>(codewords) * kModulesPerCodeword +
                         kStopModules + kQuietZone;
    return std::max(byText, drawn);
}

void DrawCode128(const AnsiString& text, bool ean, BarcodeBars& bars) {
    const auto codewords = Code128Codewords(text, ean);
    // Nothing has been painted yet, so DrawBarcode reports false for a text that cannot be
    // encoded.
    if (!codewords)
        return;
    const double u = bars.Length() / Code128ModuleCount(text, codewords->size());
    bars.SetPosition(kQuietZone * u);
    for (int v : *codewords) {
        // Indexed without a clamp: the encoder yields values from 0 to 105 only.
        const auto& pattern = kPatterns[v];
        for (int i = 0; i < 6; i += 2) {
            bars.ModuleBar(pattern[i] * u);
            bars.Space(pattern[i + 1] * u);
        }
    }
    for (std::size_t i = 0; i < kStop.size(); ++i) {
        // Even positions are bars. The pattern has seven elements, so unlike a codeword it also
        // ends with one.
        if (i % 2 == 0)
            bars.ModuleBar(kStop[i] * u);
        else
            bars.Space(kStop[i] * u);
    }
}

} // namespace lm
