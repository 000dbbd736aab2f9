/*
 * Finds a picture's kind by comparing the file's first bytes with a table of signatures; the first
 * match wins. The extension plays no part, so a caller can check one against the other.
 */
#include "engine/images/ImageFileType.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <vector>

namespace lm {

namespace {

struct Pattern {
    std::vector<std::uint8_t> bytes;
    const char* kind;
};

const std::array<Pattern, 5>& Patterns() {
    static const std::array<Pattern, 5> table = {{
        {{0x42, 0x4D}, "bmp"},
        {{0xFF, 0xD8, 0xFF, 0xE0}, "jpg"},
        {{0x25, 0x50, 0x44, 0x46, 0x2D, 0x31}, "pdf"},
        {{0x49, 0x49, 0x2A, 0x00}, "tif"},
        {{0x4D, 0x4D, 0x00, 0x2A}, "tif"},
    }};
    return table;
}

} // namespace

AnsiString DetectImageFileType(const std::filesystem::path& FileName) {
    std::ifstream in(FileName, std::ios::binary);
    if (!in)
        return {};
    // A signature longer than these eight bytes could not match, since got never exceeds the
    // buffer.
    std::array<char, 8> head{};
    in.read(head.data(), head.size());
    const auto got = static_cast<size_t>(in.gcount());
    for (const auto& p : Patterns()) {
        // A file of three bytes can still match the two-byte "bmp" entry, but not a longer one.
        if (got < p.bytes.size())
            continue;
        bool equal = true;
        for (size_t i = 0; i < p.bytes.size(); ++i)
            equal = equal && static_cast<std::uint8_t>(head[i]) == p.bytes[i];
        if (equal)
            return p.kind;
    }
    return {};
}

} // namespace lm
