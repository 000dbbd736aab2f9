#pragma once
// Recognising a picture file by its first bytes.
#include "platform/text/AnsiString.h"

#include <filesystem>

namespace lm {

// "bmp", "jpg" (JFIF: FF D8 FF E0), "pdf", "tif", or empty for anything else, a shorter file
// or a file that cannot be read.
AnsiString DetectImageFileType(const std::filesystem::path& FileName);

} // namespace lm
