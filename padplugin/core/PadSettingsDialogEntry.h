#pragma once
// Entry of the pad settings dialog (mode 0 of the settings export).
#include "platform/text/AnsiString.h"

namespace lm::pad {

// Shows the settings window on PadSettingsText. On OK the text is rebuilt from the window,
// handed back in Settings and saved to the registry unless the host supplied it; true then.
bool RunPadSettingsDialog(AnsiString& settings);

} // namespace lm::pad
