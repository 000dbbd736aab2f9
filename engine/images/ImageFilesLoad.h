#pragma once
// Loading picture files into bitmaps and picture holders, with a retry by content when the
// extension does not match it. Failures are reported as false, never thrown.
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Picture.h"

#include <filesystem>
#include <functional>

namespace lm {

// Receives the percent done (0..100) of a picture's loading.
using PictureProgress = std::function<void(int percent)>;

// Loads a .bmp, .jpg/.jpeg, .ico, .wmf or .emf file into Bitmap: bitmap files keep their pixel
// format, the rest arrive as 24-bit (metafiles and icons drawn at their own size). When that
// fails and the first bytes say "bmp" or "jpg" unlike the extension, loads it as that.
bool LoadPictureToBitmap(const std::filesystem::path& FileName, gfx::Bitmap& Bitmap,
                         const PictureProgress& Progress = {});

// LoadPictureToBitmap into a new 24-bit bitmap, assigned to the picture (an image control's
// picture) on success.
bool LoadImageFromFile(gfx::Picture& Image, const std::filesystem::path& FileName);
bool LoadPictureFromFile(gfx::Picture& Picture, const std::filesystem::path& FileName);

// As LoadImageFromFile, except that .wmf and .emf files stay metafiles. When such a file
// cannot be read as a metafile, the picture loads it by its own rules: the result is then
// false and a failure of that load is thrown (gfx::ImageError).
bool LoadImageKeepMetafile(gfx::Picture& Image, const std::filesystem::path& FileName);

} // namespace lm
