#pragma once
// Fitting a card into the target and centring it.
#include <optional>

namespace lm {

struct CardPlacement {
    double scalePercent = 100;     // whole percent
    double horizontalOffsetMm = 0; // card offsets in millimetres (not scaled)
    double verticalOffsetMm = 0;
};

// A card of CardWidthMm x CardHeightMm fitted into AvailableWidth x AvailableHeight device
// pixels at PpmX / PpmY pixels per millimetre. A card wider than high is fitted to the
// width and centred vertically, any other to the height and centred horizontally; the free
// space is halved and turned into millimetres with the same pixels per millimetre, so the
// card is centred at every resolution. nullopt when the card has no size in pixels.
std::optional<CardPlacement> FitCard(double cardWidthMm, double cardHeightMm, int availableWidth,
                                     int availableHeight, double ppmX, double ppmY);

} // namespace lm
