#pragma once
// BMP files: a bounds-checked reader and a writer of 1-bit and 24-bit files.
//
// Reader: Windows info headers (40, 52, 56, 108, 124 bytes) and OS/2 core (12) and 2.x (64)
// headers; 1/4/8/16/24/32 bits per pixel; uncompressed, bit fields, RLE8 and RLE4; bottom-up
// and top-down rows. A 1-bit file gives a 1-bit bitmap with its palette, anything else a
// 24-bit bitmap. Every header field is checked; bad, truncated or oversized (> 100
// megapixels) files throw ImageError.
//
// Writer: 14-byte file header, 40-byte info header, palette (1-bit only), bottom-up rows
// padded to 4 bytes; biSizeImage is the pixel data's size, both resolution fields are 0 (not
// given), biClrUsed is 2 for 1-bit files and 0 otherwise.
#include "platform/gfx/Bitmap.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace lm::gfx {

Bitmap ReadBmp(std::span<const std::uint8_t> data);
Bitmap ReadBmpFile(const std::filesystem::path& path);

// The bitmap as a BMP file of its own pixel format. An empty bitmap throws ImageError.
std::vector<std::uint8_t> WriteBmp(const Bitmap& bitmap);
void WriteBmpFile(const Bitmap& bitmap, const std::filesystem::path& path);

} // namespace lm::gfx
