/*
 * Picks a filter and its support from the table by index and hands both to ResampleStretch, which
 * does the work.
 */
#include "engine/images/ResampleBitmap.h"

#include "engine/images/ResampleFilters.h"
#include "engine/images/ResampleStretch.h"

namespace lm {

bool ResampleBitmap(const gfx::Bitmap& Source, gfx::Bitmap& Dest, int FilterIndex, int Threads) {
    if (FilterIndex == -1)
        FilterIndex = 5;
    const auto& filters = ResampleFilters();
    // Checked after -1 has been replaced, so other negative indexes fail here.
    if (FilterIndex < 0 || FilterIndex >= static_cast<int>(filters.size()))
        return false;
    const auto& f = filters[static_cast<size_t>(FilterIndex)];
    ResampleStretch(Source, Dest, f.function, f.support, Threads);
    return true;
}

} // namespace lm
