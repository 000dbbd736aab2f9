/*
 * Scales a card to one side of the target and centres it on the other, in whole device pixels.
 */
#include "engine/render/RendererPlacement.h"

#include "platform/text/Rounding.h"

namespace lm {

std::optional<CardPlacement> FitCard(double cardWidthMm, double cardHeightMm, int availableWidth,
                                     int availableHeight, double ppmX, double ppmY) {
    const double w = RoundHalfEven(cardWidthMm * ppmX);
    const double h = RoundHalfEven(cardHeightMm * ppmY);
    // The negated tests also refuse NaN, and nothing below divides by zero.
    if (!(w > 0) || !(h > 0) || !(ppmX > 0) || !(ppmY > 0))
        return std::nullopt;
    CardPlacement p;
    if (w / h > 1) {
        // For example 1000 x 500 pixels into 800 x 600 gives f = 0.8, so 80 percent.
        const double f = availableWidth / w;
        p.scalePercent = RoundHalfEven(f * 100);
        p.verticalOffsetMm = (availableHeight - h * f) / 2 / ppmY;
    } else {
        const double f = availableHeight / h;
        p.scalePercent = RoundHalfEven(f * 100);
        p.horizontalOffsetMm = (availableWidth - w * f) / 2 / ppmX;
    }
    return p;
}

} // namespace lm
