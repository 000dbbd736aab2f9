#pragma once
// JPEG coding through libjpeg(-turbo). libjpeg's errors become ImageError exceptions.
#include "platform/gfx/Bitmap.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace lm::gfx {

// The bitmap as a baseline JFIF file, 24-bit colour, libjpeg's default coding parameters and
// the given quality (clamped to 1..100; at 100 every quantisation entry is 1). A 1-bit bitmap
// is coded from its palette colours. An empty bitmap throws ImageError.
std::vector<std::uint8_t> EncodeJpeg(const Bitmap& bitmap, int quality);

// A 24-bit bitmap of the picture (greyscale pictures as grey). Refuses data that is not JPEG,
// sizes over 100 megapixels, CMYK pictures and more than 1000 progressive scans.
Bitmap DecodeJpeg(std::span<const std::uint8_t> data);

struct JpegInfo {
    int width = 0;
    int height = 0;
    int components = 0;
    // The quantisation tables defined in the file, entries in natural (row-major) order.
    std::vector<std::array<std::uint16_t, 64>> quantTables;
};

// Reads the header only; throws ImageError like DecodeJpeg.
JpegInfo ReadJpegInfo(std::span<const std::uint8_t> data);

} // namespace lm::gfx
