#include "padplugin/core/PadRuntimeEntry.h"

namespace lm::pad {

// The pad runtime is not part of this build yet: registration fails without trying a file,
// there is no device and no runtime version to report.
bool EnsureSdkRegistered(AnsiStringList& attempted) {
    attempted.clear();
    return false;
}

AnsiString GetPadDeviceText() {
    return {};
}

void ShowPadDiagnostics() {}

AnsiString GetVersionInfo() {
    return {};
}

void ShowInfoDialog() {}

} // namespace lm::pad
