#pragma once
// GIF files (GIF89a, one image, LZW-coded) of pictures with few colours.
#include "platform/gfx/Bitmap.h"

#include <cstdint>
#include <vector>

namespace lm::padrt {

// The picture as a GIF file. Its colours make the palette (up to 256, in order of first
// appearance); a picture with more colours keeps the first 255 and maps the others to the
// nearest of them. Throws gfx::ImageError for an empty picture or one wider or higher than
// 65535 pixels.
std::vector<std::uint8_t> EncodeGif(const gfx::Bitmap& picture);

} // namespace lm::padrt
