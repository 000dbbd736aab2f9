#pragma once
// Reading a layout file of any kind into records for rendering.
#include "engine/layout/LayoutReadingImages.h"
#include "platform/text/AnsiString.h"

#include <filesystem>

namespace lm {

// Reads the records of a layout file into Lines by its extension: .lmb, .lmc, .lme, .lml and
// .lmm as packed layouts (pictures into Images), .lay through the old-layout converter
// (appended to Lines), anything else as plain text. A missing file shows "Failed to open "
// and the name, leaves Lines unchanged and gives false. A bad packed or old layout throws
// LayoutFileError with Lines and Images unchanged.
bool OpenLayoutFile(const std::filesystem::path& fileName, AnsiStringList& lines,
                    EmbeddedImageCache& images);
// The same with the pictures going to the rendering's cache.
bool OpenLayoutFile(const std::filesystem::path& fileName, AnsiStringList& lines);

// Reads a packed layout into Lines and its pictures (those with bytes) into Images; a file
// without the marker is plain text (an empty one leaves Lines unchanged). Throws
// LayoutFileError when the file cannot be read or is bad; nothing is changed then.
void LoadPackedLayout(const std::filesystem::path& fileName, AnsiStringList& lines,
                      EmbeddedImageCache& images);

} // namespace lm
