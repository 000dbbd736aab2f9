#pragma once
// Pictures for the picture objects of a rendering: embedded pictures decoded from memory,
// picture files, and metafiles kept as vector pictures (MetafilePicture) in image controls.
#include "engine/images/MetafilePicture.h"
#include "engine/render/RenderContext.h"
#include "platform/gfx/Metafile.h"
#include "platform/gfx/Picture.h"
#include "platform/text/AnsiString.h"
#include "platform/ui/GraphicImage.h"

#include <filesystem>
#include <memory>

namespace lm {

// Puts Picture into Image: pixels as a 24-bit bitmap, a metafile as a vector picture. False
// for an empty picture.
bool AssignPictureToImage(const gfx::Picture& picture, ui::ImageControl& image);

// Decodes the current embedded picture of ctx's cache into Image by the extension of Name:
// .jpg/.jpeg, .bmp, .wmf/.emf (read from memory). An empty buffer, or a bitmap or metafile
// that cannot be read, shows "Failed to open " + Name (once per rendering); false then, and
// for an undecodable JPEG or another extension without a message.
bool LoadEmbeddedImage(RenderContext& ctx, ui::ImageControl& image, const AnsiString& name);

// Loads a picture file into Image; metafiles stay vector pictures. False when it cannot be
// read.
bool LoadImageFileKeepMetafile(ui::ImageControl& image, const std::filesystem::path& path);

} // namespace lm
