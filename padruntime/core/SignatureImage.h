#pragma once
// The signature as a picture: strokes scaled from the pad surface to the image size, drawn
// with the ink width and colour on white (no smoothing, so ink pixels have the ink colour).
#include "padruntime/core/StrokeData.h"
#include "platform/gfx/Bitmap.h"

#include <cstdint>
#include <vector>

namespace lm::padrt {

// Throws gfx::ImageError for a size below 1 x 1 or above the bitmap limit.
gfx::Bitmap RenderSignature(const StrokeSet& strokes, int width, int height, int inkWidth,
                            gfx::Color ink);

enum class SignatureFormat { Bmp = 0, Jpeg = 1, Gif = 2 };

// The picture as a file: 24-bit BMP, JPEG at Quality, or GIF. Throws gfx::ImageError.
std::vector<std::uint8_t> EncodeSignature(const gfx::Bitmap& picture, SignatureFormat format,
                                          int quality);

} // namespace lm::padrt
