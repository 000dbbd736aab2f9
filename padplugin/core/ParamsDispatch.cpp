/*
 * Maps a numbered request to one action, with a single string serving as both input and output.
 */
#include "padplugin/core/ParamsDispatch.h"

#include "engine/common/TabRecords.h"
#include "padplugin/core/CaptureEntry.h"
#include "padplugin/core/SdkRegistration.h"
#include "padplugin/core/VersionInfo.h"
#include "padplugin/core/dlgInfo.h"

namespace lm::pad {

std::int32_t DispatchParams(std::int32_t code, AnsiString& s) {
    switch (code) {
    case kParamsRegister:
        return EnsureSdkRegistered(s) ? 0 : -1;
    case kParamsDeviceText:
        s = GetPadDeviceText();
        return 0;
    case kParamsDiagnostics:
        ShowPadDiagnostics();
        s.clear();
        return 0;
    case kParamsVersionInfo: {
        // Display is read before s is overwritten: the version list replaces the request text that
        // carries the flag.
        const bool display = GetNameValueBool("Display", s);
        s = GetVersionInfo();
        if (display)
            ShowInfoDialog();
        return 0;
    }
    default:
        return 0;
    }
}

} // namespace lm::pad
