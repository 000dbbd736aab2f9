/*
 * Finds a colour by linear search in a fixed table; the position is the result, so reordering
 * entries changes what callers get.
 */
#include "engine/images/BitmapOpsColors.h"

namespace lm {

const std::array<gfx::Color, 16> StdColors = {
    0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0x808080,
    0xC0C0C0, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF,
};

int IndexOfStdColor(gfx::Color color) {
    for (size_t i = 0; i < StdColors.size(); ++i)
        if (StdColors[i] == color)
            return static_cast<int>(i);
    return -1;
}

} // namespace lm
