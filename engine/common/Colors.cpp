/*
 * Converts between six-digit hex text, red first, and colour integers with red in the lowest byte.
 */
#include "engine/common/Colors.h"

#include "platform/text/HexDigits.h"

namespace lm {

bool ParseHexRGB(const AnsiString& text, uint8_t& red, uint8_t& green, uint8_t& blue) {
    const size_t start = (!text.empty() && text[0] == '$') ? 1 : 0;
    if (text.size() - start != 6)
        return false;
    // Collected here first so that a bad digit in a later pair leaves the caller's outputs
    // untouched.
    uint8_t bytes[3];
    for (int i = 0; i < 3; ++i) {
        const int hi = HexDigitValue(text[start + 2 * i]);
        const int lo = HexDigitValue(text[start + 2 * i + 1]);
        if (hi < 0 || lo < 0)
            return false;
        bytes[i] = static_cast<uint8_t>(hi * 16 + lo);
    }
    red = bytes[0];
    green = bytes[1];
    blue = bytes[2];
    return true;
}

int32_t HexToColor(const AnsiString& text) {
    uint8_t r = 0, g = 0, b = 0;
    if (!ParseHexRGB(text, r, g, b))
        return -1;
    // "FF8000" gives 255 + 128 * 256 = 33023. Valid results stay within 24 bits, so -1 cannot be
    // mistaken for a colour.
    return static_cast<int32_t>(r | (g << 8) | (b << 16));
}

AnsiString ColorToHex(int32_t color) {
    static const char digits[] = "0123456789ABCDEF";
    const auto value = static_cast<uint32_t>(color);
    AnsiString out;
    // Starts at the lowest byte, which is red, and ignores the top byte, so -1 is written as
    // "FFFFFF".
    for (int shift = 0; shift < 24; shift += 8) {
        const unsigned byte = (value >> shift) & 0xFF;
        out += digits[byte >> 4];
        out += digits[byte & 0xF];
    }
    return out;
}

} // namespace lm
