/*
 * Converts millimetre steps to pixels and snaps by subtracting the remainder: with step 4, 11
 * gives 8 and -11 gives -8.
 */
#include "editor/card/Snapping.h"

#include "platform/text/Rounding.h"

namespace lm::editor {

int GridPixelStep(double stepMm, double zoom) {
    // Written as a negation so that NaN also counts as off.
    if (!(stepMm > 0))
        return 0;
    const int s = RoundToInt(stepMm * 4 * zoom);
    return s > 0 ? s : 0;
}

int SnapCoordinate(int p, double stepMm, double zoom) {
    return SnapToGrid(GridPixelStep(stepMm, zoom), p);
}

int SnapToGrid(int step, int p) {
    return step < 1 ? p : p - p % step;
}

} // namespace lm::editor
