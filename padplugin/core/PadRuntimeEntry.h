#pragma once
// Entries of the pad runtime: registration, device text, diagnostics and version information.
#include "platform/text/AnsiString.h"

namespace lm::pad {

// Registers every runtime server that is not registered; Attempted receives the file names
// whose registration was tried, the failed one last. True on success.
bool EnsureSdkRegistered(AnsiStringList& attempted);
// The pad control's device text; empty when no pad is connected.
AnsiString GetPadDeviceText();
void ShowPadDiagnostics();
// The version list of the plug-in and the pad runtime files.
AnsiString GetVersionInfo();
void ShowInfoDialog();

} // namespace lm::pad
