#pragma once
// Entries of the signature capture and of the pad's diagnostic requests.
#include "platform/text/AnsiString.h"

#include <cstdint>

namespace lm::pad {

// True at once when the runtime is registered; else registers it, telling the user which
// files failed unless Silent.
bool CheckSdk(bool silent);
void ShowNoPadMessage();

// Captures into FileName, or (FileName empty) into Data as a data string of the format Data
// names. True on success; Data is changed only then.
bool GetSignatureData(const AnsiString& fileName, AnsiString& data);
// Captures into the image stream ("bmp" gives BMP, anything else JPEG); the image size when
// the capture succeeded, else 0.
std::int32_t CaptureImageStream(const AnsiString& format);

// The pad control's device text; empty when no pad is connected or the runtime is not ready.
AnsiString GetPadDeviceText();
// Shows the device text and the pad's information array in message boxes.
void ShowPadDiagnostics();

} // namespace lm::pad
