#pragma once
// Codeword selection for Code 128 and EAN 128: code sets A, B and C chosen by the
// minimal-encoding rules, set C only for runs of at least four digits, SHIFT for a single
// character of the other set, and the symbol check character at the end.
#include "platform/text/AnsiString.h"

#include <optional>
#include <vector>

namespace lm {

namespace code128 {
constexpr int Shift = 98;
constexpr int CodeC = 99;
constexpr int CodeB = 100;
constexpr int CodeA = 101;
constexpr int Fnc1 = 102;
constexpr int StartA = 103;
constexpr int StartB = 104;
constexpr int StartC = 105;
// Longest codeword list of one symbol, the check character included.
constexpr std::size_t MaxCodewords = 400;
} // namespace code128

// The codewords of Text from the start character to the check character; with Ean, FNC1
// follows the start character. None for an empty text, a character of 128 or above, or more
// than MaxCodewords codewords.
std::optional<std::vector<int>> Code128Codewords(const AnsiString& text, bool ean);

} // namespace lm
