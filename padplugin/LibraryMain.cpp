// Load and unload of the plug-in library.
#include "padplugin/core/PadSettings.h"
#include "platform/ole/Com.h"

namespace {

struct LibraryLifetime {
    LibraryLifetime() {
        // Constructed first, so the settings text outlives this object's destructor.
        lm::pad::PadSettingsText();
        lm::ole::CoInitialize();
    }
    ~LibraryLifetime() { lm::pad::ClearPadSettingsAtUnload(); }
};

const LibraryLifetime library;

} // namespace
