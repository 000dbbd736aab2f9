/*
 * Computes each pixel from its position and a fixed-seed generator, so calls with the same size
 * give the same picture.
 */
#include "TestPictures.h"

namespace lm::bench {

gfx::Bitmap PhotoPicture(int w, int h) {
    gfx::Bitmap bmp(w, h);
    std::uint32_t seed = 12345;
    for (int y = 0; y < h; ++y) {
        std::uint8_t* row = bmp.ScanLine(y);
        for (int x = 0; x < w; ++x) {
            seed = seed * 1664525u + 1013904223u;
            // The top four bits give 0 to 15; a gradient value of 254 plus 15 wraps to 13.
            const int noise = static_cast<int>(seed >> 28);
            const bool edge = ((x / 97) + (y / 61)) & 1;
            row[3 * x] = static_cast<std::uint8_t>((x * 255 / w + noise) & 255);
            row[3 * x + 1] = static_cast<std::uint8_t>((y * 255 / h + noise) & 255);
            row[3 * x + 2] = static_cast<std::uint8_t>(edge ? 230 - noise : 20 + noise);
        }
    }
    return bmp;
}

} // namespace lm::bench
