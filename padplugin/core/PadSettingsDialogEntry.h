#pragma once
// Entry of the pad settings dialog (mode 0 of the settings export).
namespace lm::pad {

// Shows the settings dialog; true when it was closed with OK. The dialog itself is not part
// of this build yet: the call reports that nothing was changed.
bool RunPadSettingsDialog();

} // namespace lm::pad
