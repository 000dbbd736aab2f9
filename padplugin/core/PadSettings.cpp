/*
 * Keeps the pad settings as one tab-separated text in memory and stores it in the registry with
 * semicolons. The registry fills the text until the host supplies its own through mode 2; the two
 * flags record this, and captures call EnsurePadSettingsLoaded before they start.
 */
#include "padplugin/core/PadSettings.h"

#include "engine/common/StringHelpers.h"
#include "padplugin/core/PadSettingsDialogEntry.h"
#include "platform/registry/Registry.h"

namespace lm::pad {
namespace {

bool loaded = false;
bool fromHost = false;

void LoadOnce() {
    if (!loaded) {
        LoadPadSettings();
        // Set even when the load failed, so the settings modes do not try the registry again.
        loaded = true;
    }
}

} // namespace

AnsiString& PadSettingsText() {
    static AnsiString text;
    return text;
}

bool SettingsLoaded() {
    return loaded;
}

bool SettingsFromHost() {
    return fromHost;
}

bool LoadPadSettings() {
    try {
        auto key = reg::RegKey::Open(reg::Root::CurrentUser, kSettingsKey, false);
        if (!key) {
            PadSettingsText().clear();
            return false;
        }
        if (key->ValueExists(kSettingsValue)) {
            if (auto value = key->ReadString(kSettingsValue))
                PadSettingsText() = SemicolonsToTabs(*value);
        } else {
            PadSettingsText().clear();
        }
        return true;
    } catch (...) {
        return false;
    }
}

bool SavePadSettings() {
    try {
        auto key = reg::RegKey::Open(reg::Root::CurrentUser, kSettingsKey, true);
        if (!key)
            return false;
        key->WriteString(kSettingsValue, TabsToSemicolons(PadSettingsText()));
        const auto back = key->ReadString(kSettingsValue);
        // Compared in tab form, so a text that does not survive the conversion both ways counts as
        // not saved.
        return back && SemicolonsToTabs(*back) == PadSettingsText();
    } catch (...) {
        return false;
    }
}

void EnsurePadSettingsLoaded() {
    // This does not set loaded, so captures read the registry afresh until a settings mode has
    // run.
    if (!loaded && !fromHost)
        LoadPadSettings();
}

bool RunPadSettings(int mode, AnsiString& settings, bool& settingsChanged) {
    settingsChanged = false;
    switch (mode) {
    case 0:
        LoadOnce();
        settingsChanged = RunPadSettingsDialog(settings);
        return settingsChanged;
    case 1:
        LoadOnce();
        settings = PadSettingsText();
        // The flag, not the result, tells the caller to hand the text back.
        settingsChanged = true;
        return false;
    case 2:
        loaded = true;
        // From here on EnsurePadSettingsLoaded leaves the host's text alone.
        fromHost = true;
        PadSettingsText() = settings;
        return false;
    default:
        return false;
    }
}

void ResetPadSettingsState() {
    loaded = false;
    fromHost = false;
    PadSettingsText().clear();
}

void ClearPadSettingsAtUnload() {
    PadSettingsText().clear();
}

} // namespace lm::pad
