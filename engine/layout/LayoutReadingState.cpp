/*
 * Provides the one context shared by the reading routines, created on the first call of
 * ReadingState.
 */
#include "engine/layout/LayoutReadingState.h"

namespace lm {

void LayoutReadingState::BeginRendering() {
    layoutLines.clear();
    cardDataList.clear();
    embeddedImages.Clear();
    scalePercent = 100;
}

LayoutReadingState& ReadingState() {
    static LayoutReadingState state;
    return state;
}

} // namespace lm
