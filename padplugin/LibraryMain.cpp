// Load and unload of the plug-in library.
#include "padplugin/core/PadSettings.h"
#include "platform/ole/Com.h"

namespace {

__attribute__((constructor)) void LibraryMain() {
    lm::ole::CoInitialize();
}

__attribute__((destructor)) void LibraryExit() {
    lm::pad::ClearPadSettingsAtUnload();
}

} // namespace
