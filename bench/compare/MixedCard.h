#pragma once
// A card of 85.6 x 54 mm with N mixed objects (texts, rotated and shrunk texts, memos,
// barcodes, DataMatrix, shapes, JPEG pictures, one with transparency) as a layout file, and the
// same primitives drawn in one plain QPainter pass.
#include <QPainter>

#include <cstdint>
#include <filesystem>
#include <map>
#include <vector>

namespace lm::bench {

inline constexpr double kMixedCardWidthMm = 85.6;
inline constexpr double kMixedCardHeightMm = 54;

// The layout file of N objects in a temporary folder, with its card data and one JPEG per
// picture object; the folder is the host folder of the rendering (LM_HOST_DIR, set by every call).
std::filesystem::path MixedCardLayout(int n);

// The JPEG bytes of every picture object of a card of N objects, by object index.
std::map<int, std::vector<std::uint8_t>> MixedCardJpegs(int n);

// The card's primitives onto Painter at PixelsPerMm: texts (the turned ones bold and red, by a
// rotation, so that a PDF embeds the layout's two fonts), the bars of a barcode as filled
// rectangles, DataMatrix modules, rectangles and ellipses, and the JPEGs decoded and scaled
// into their boxes.
void DrawMixedCard(QPainter& painter, int n, double pixelsPerMm,
                   const std::map<int, std::vector<std::uint8_t>>& jpegs);

} // namespace lm::bench
