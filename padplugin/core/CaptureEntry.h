#pragma once
// Entries of the signature capture, called by the exports after the settings are loaded.
#include "platform/text/AnsiString.h"

#include <cstdint>

namespace lm::pad {

// Captures into the image stream ("bmp" gives BMP, anything else JPEG); the image size on
// success, else 0.
std::int32_t CaptureImageStream(const AnsiString& format);
// Captures into FileName, or (FileName empty) into Data as a data string of the format Data
// names. True on success; Data is changed only then.
bool GetSignatureData(const AnsiString& fileName, AnsiString& data);

} // namespace lm::pad
