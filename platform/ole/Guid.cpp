/*
 * Compares, formats, parses and generates 128-bit identifiers. Formatting and parsing share one
 * fixed 38-character layout, so a change to either must be matched in the other.
 */
#include "platform/ole/Guid.h"

#include "platform/text/HexDigits.h"

#include <cstdio>
#include <cstring>
#include <random>

namespace lm::ole {
namespace {

// Reads Digits hex digits at Text[Pos]; false when any is not a hex digit.
bool ReadHex(const AnsiString& text, std::size_t pos, int digits, std::uint32_t& value) {
    // Does no bounds check of its own; StringToGuid verifies the length before calling. Each digit
    // shifts the earlier ones up by four bits, so "1A" gives 1, then 1 * 16 + 10 = 26.
    value = 0;
    for (int i = 0; i < digits; ++i) {
        const int d = HexDigitValue(text[pos + i]);
        if (d < 0)
            return false;
        value = value << 4 | static_cast<std::uint32_t>(d);
    }
    return true;
}

} // namespace

bool operator==(const GUID& a, const GUID& b) {
    return a.Data1 == b.Data1 && a.Data2 == b.Data2 && a.Data3 == b.Data3 &&
           std::memcmp(a.Data4, b.Data4, sizeof a.Data4) == 0;
}

bool operator<(const GUID& a, const GUID& b) {
    if (a.Data1 != b.Data1)
        return a.Data1 < b.Data1;
    if (a.Data2 != b.Data2)
        return a.Data2 < b.Data2;
    if (a.Data3 != b.Data3)
        return a.Data3 < b.Data3;
    return std::memcmp(a.Data4, b.Data4, sizeof a.Data4) < 0;
}

AnsiString GuidToString(const GUID& g) {
    // The text takes 38 characters and the terminator one more, so 40 is enough.
    char buf[40];
    std::snprintf(buf, sizeof buf, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                  static_cast<unsigned>(g.Data1), g.Data2, g.Data3, g.Data4[0], g.Data4[1],
                  g.Data4[2], g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6], g.Data4[7]);
    return buf;
}

bool StringToGuid(const AnsiString& text, GUID& out) {
    // The length is tested first, which makes the fixed indexes after it valid.
    if (text.size() != 38 || text[0] != '{' || text[37] != '}' || text[9] != '-' ||
        text[14] != '-' || text[19] != '-' || text[24] != '-')
        return false;
    // Filled locally and copied to out only at the end, so a bad digit halfway through leaves out
    // untouched.
    GUID g{};
    std::uint32_t v;
    if (!ReadHex(text, 1, 8, v))
        return false;
    g.Data1 = v;
    if (!ReadHex(text, 10, 4, v))
        return false;
    g.Data2 = static_cast<std::uint16_t>(v);
    if (!ReadHex(text, 15, 4, v))
        return false;
    g.Data3 = static_cast<std::uint16_t>(v);
    // Where each byte's two digits start; the step from 22 to 25 passes the hyphen at 24.
    static constexpr std::size_t kByteAt[8] = {20, 22, 25, 27, 29, 31, 33, 35};
    for (int i = 0; i < 8; ++i) {
        if (!ReadHex(text, kByteAt[i], 2, v))
            return false;
        g.Data4[i] = static_cast<std::uint8_t>(v);
    }
    out = g;
    return true;
}

GUID NewGuid() {
    static thread_local std::random_device device;
    GUID g{};
    g.Data1 = device();
    const std::uint32_t b = device();
    g.Data2 = static_cast<std::uint16_t>(b);
    // The low 12 bits stay random and the top four become the version, 4. A draw of 0xABCD1234
    // gives Data2 0x1234 and Data3 0x4BCD.
    g.Data3 = static_cast<std::uint16_t>((b >> 16 & 0x0FFF) | 0x4000);
    for (int i = 0; i < 8; i += 4) {
        const std::uint32_t r = device();
        std::memcpy(g.Data4 + i, &r, 4);
    }
    // Sets the top two bits to 10, the standard variant, so this byte lies between 0x80 and 0xBF.
    g.Data4[0] = static_cast<std::uint8_t>((g.Data4[0] & 0x3F) | 0x80);
    return g;
}

} // namespace lm::ole
