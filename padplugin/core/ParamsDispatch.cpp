#include "padplugin/core/ParamsDispatch.h"

#include "engine/TabRecords.h"
#include "padplugin/core/PadRuntimeEntry.h"

namespace lm::pad {

std::int32_t DispatchParams(std::int32_t code, AnsiString& s) {
    switch (code) {
    case kParamsRegister: {
        AnsiStringList attempted;
        if (EnsureSdkRegistered(attempted))
            return 0;
        AnsiString names;
        for (const auto& name : attempted)
            names = AppendItem(name, names, "\t");
        s = names;
        return -1;
    }
    case kParamsDeviceText:
        s = GetPadDeviceText();
        return 0;
    case kParamsDiagnostics:
        ShowPadDiagnostics();
        s.clear();
        return 0;
    case kParamsVersionInfo: {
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
