#pragma once
// The pad settings text (a name-value list: Size, PenSize, PenColor, Background), its registry
// storage and the non-dialog modes of the settings export.
#include "platform/text/AnsiString.h"

namespace lm::pad {

inline constexpr const char* kSettingsKey = "Software\\Kolmark\\vEzaPlugin";
inline constexpr const char* kSettingsValue = "Settings";

// The current settings, TAB-separated.
AnsiString& PadSettingsText();
bool SettingsLoaded();
bool SettingsFromHost();

// Reads the registry value into PadSettingsText (empty when the key is missing); true when the
// key opened. Registry errors are swallowed.
bool LoadPadSettings();
// Writes PadSettingsText to the registry and reads it back; true only when the value read back
// is the text written.
bool SavePadSettings();
// Loads from the registry unless the host has used the settings export.
void EnsurePadSettingsLoaded();

// Modes of the settings export. Settings is the host's text (read in mode 2, replaced in
// mode 1); SettingsChanged tells the caller whether to hand Settings back.
bool RunPadSettings(int mode, AnsiString& settings, bool& settingsChanged);

// Back to the state of a freshly loaded library (tests) and the unload step.
void ResetPadSettingsState();
void ClearPadSettingsAtUnload();

} // namespace lm::pad
