#pragma once
// Writing bitmaps as JPEG (into a stream or a file) or as BMP.
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Picture.h"

#include <filesystem>

class QIODevice;

namespace lm {

// Writes Bitmap as a 24-bit JPEG of Quality (1..100) at the stream's position, returns the
// stream's size afterwards and sets its position to 0. Errors are thrown (gfx::ImageError).
int BitmapToJpegStream(const gfx::Bitmap& Bitmap, int Quality, QIODevice& Stream);

// By the extension, compared in lower case: ".jpg" writes a JPEG of Quality (Bitmap is made
// 24-bit first), ".bmp" a BMP file; anything else (".jpeg" too) writes nothing. False for an
// empty bitmap or any failure.
bool SaveBitmapToFile(gfx::Bitmap& Bitmap, const std::filesystem::path& FileName, int Quality);

// SaveBitmapToFile of the image's picture taken as a bitmap (other kinds save nothing); false
// when Image is absent.
bool SaveImageToFile(gfx::Picture* Image, const std::filesystem::path& FileName, int Quality);

} // namespace lm
