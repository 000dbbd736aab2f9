#include "padplugin/core/PadSettingsDialogEntry.h"

namespace lm::pad {

bool RunPadSettingsDialog() {
    return false;
}

} // namespace lm::pad
