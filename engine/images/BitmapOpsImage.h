#pragma once
// Bitmap operations on image controls: quarter turns, rasterising a metafile picture, and
// loading a metafile fitted into the control with its aspect kept.
#include "platform/text/AnsiString.h"
#include "platform/ui/GraphicImage.h"

#include <functional>
#include <memory>
#include <string>

namespace lm {

// Turns the picture into a 24-bit bitmap (a vector picture drawn at its own size) and rotates
// it clockwise when Angle is exactly 90, 180 or 270.
void RotateImage(int angle, ui::ImageControl& image);

// The picture stretched into a new 24-bit bitmap of Width x Height (0: the control's width or
// height), with the colour of its bottom-left pixel transparent; the control becomes
// transparent. Nothing happens for an empty size.
void RasteriseMetafileImage(int width, int height, ui::ImageControl& image);

// Makes Picture a transparent 24-bit bitmap that fits the control (or the control with width
// and height exchanged, SwapSides) with the picture's aspect kept; stretching is switched off.
// False for pictures or controls without size.
bool FitMetafileToImage(ui::ImageControl& image, const ui::VectorPicture& picture, bool swapSides);

// Reads a metafile from its bytes; null when they are not one. The default reads WMF,
// placeable WMF and EMF (MetafilePicture); tests may install another.
using MetafileReader = std::function<std::shared_ptr<const ui::VectorPicture>(const std::string&)>;
void SetMetafileReader(MetafileReader reader);

// FitMetafileToImage of the metafile in the file or in Bytes; false for a missing file or a
// picture that cannot be read.
bool LoadMetafileFileToImage(ui::ImageControl& image, const AnsiString& fileName, bool swapSides);
bool LoadMetafileStreamToImage(ui::ImageControl& image, const std::string& bytes, bool swapSides);

} // namespace lm
