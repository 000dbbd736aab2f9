#pragma once
// Colours written as six hex digits, red first ("FF0000" is red). A colour value holds red in
// its lowest byte, then green, then blue (0x00BBGGRR).
#include "platform/text/AnsiString.h"

#include <cstdint>

namespace lm {

// True when Text, after one leading "$", is exactly six hex digits (either case); the pairs
// give red, green and blue. On failure the outputs are left as they were.
bool ParseHexRGB(const AnsiString& text, uint8_t& red, uint8_t& green, uint8_t& blue);
// The colour of ParseHexRGB, or -1 when the text is not one.
int32_t HexToColor(const AnsiString& text);
// Six upper-case hex digits from the three low bytes, red first.
AnsiString ColorToHex(int32_t color);

} // namespace lm
