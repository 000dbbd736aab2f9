// The ten exported functions: thin shims over the plug-in core. No exception crosses them.
#include "padplugin/core/CaptureEntry.h"
#include "padplugin/core/ExportGuard.h"
#include "padplugin/core/ImageStream.h"
#include "padplugin/core/PadSettings.h"
#include "padplugin/core/ParamsDispatch.h"
#include "padplugin/core/ShortText.h"
#include "padplugin/core/VersionInfo.h"
#include "platform/ole/AnsiConv.h"

#include <cstdint>

// C linkage keeps each name unmangled so that dlsym finds it by its plain spelling, and default
// visibility exports it even when the library is built with hidden symbols.
#define LM_EXPORT extern "C" __attribute__((visibility("default")))

using namespace lm;
using namespace lm::pad;

LM_EXPORT std::int32_t Dll_ParamsW(std::int32_t code, BSTR* params) {
    return GuardExport<std::int32_t>("Dll_ParamsW", -1, [&] {
        const AnsiString incoming = ole::ReadBstrRef(params);
        AnsiString s = incoming;
        const std::int32_t result = DispatchParams(code, s);
        // The host's BSTR is replaced just when the text differs. If DispatchParams throws, this
        // step is skipped and the host gets -1 and keeps its old string.
        if (s != incoming)
            ole::AssignBstr(params, s);
        return result;
    });
}

LM_EXPORT std::int32_t dll_vEza_FreeJpegData() {
    return GuardExport<std::int32_t>("dll_vEza_FreeJpegData", 0, [] { return FreeImageStream(); });
}

// dll_vEza_GetImageData reads the same stream through the same position, so the two share their
// progress: after 60 of 100 bytes are read here, 40 are left for either of them.
LM_EXPORT std::int32_t dll_vEza_GetJpegData(void* buffer, std::int32_t count) {
    return GuardExport<std::int32_t>("dll_vEza_GetJpegData", 0,
                                     [&] { return ReadImageData(buffer, count); });
}

LM_EXPORT std::int32_t dll_vEza_CreateSignatureAsJpegData() {
    return GuardExport<std::int32_t>("dll_vEza_CreateSignatureAsJpegData", 0, [] {
        EnsurePadSettingsLoaded();
        return CaptureImageStream(AnsiString());
    });
}

LM_EXPORT void dll_vEza_VersionInfo(BSTR* info) {
    GuardExport<int>("dll_vEza_VersionInfo", 0, [&] {
        // Emptied first, so that a throw in GetVersionInfo leaves the host an empty text and not
        // its old one.
        ole::AssignBstr(info, AnsiString());
        ole::AssignBstr(info, GetVersionInfo());
        return 0;
    });
}

LM_EXPORT std::int32_t dll_vEza_Settings(std::int32_t mode, BSTR* settings) {
    return GuardExport<std::int32_t>("dll_vEza_Settings", 0, [&] {
        AnsiString text = ole::ReadBstrRef(settings);
        bool changed = false;
        const bool ok = RunPadSettings(mode, text, changed);
        if (changed)
            ole::AssignBstr(settings, text);
        // The result does not tell whether text was handed back: mode 1 replaces settings and
        // still returns 0.
        return ok ? 1 : 0;
    });
}

LM_EXPORT std::int32_t dll_vEza_FreeImageData() {
    return GuardExport<std::int32_t>("dll_vEza_FreeImageData", 0, [] { return FreeImageStream(); });
}

LM_EXPORT std::int32_t dll_vEza_GetImageData(void* buffer, std::int32_t count) {
    return GuardExport<std::int32_t>("dll_vEza_GetImageData", 0,
                                     [&] { return ReadImageData(buffer, count); });
}

LM_EXPORT std::int32_t dll_vEza_GetSignatureStream(const unsigned char* format) {
    return GuardExport<std::int32_t>("dll_vEza_GetSignatureStream", 0, [&] {
        const AnsiString fmt = ReadShortText(format);
        EnsurePadSettingsLoaded();
        return CaptureImageStream(fmt);
    });
}

LM_EXPORT std::int32_t dll_vEza_GetSignature(const unsigned char* fileName, BSTR* data) {
    return GuardExport<std::int32_t>("dll_vEza_GetSignature", 0, [&] {
        const AnsiString name = ReadShortText(fileName);
        EnsurePadSettingsLoaded();
        // The text goes in as the name of the data format and comes out as the signature data, so
        // it has to be read before the capture.
        AnsiString text = ole::ReadBstrRef(data);
        if (!GetSignatureData(name, text))
            return 0;
        // With a file name the host's BSTR stays as it was.
        if (name.empty())
            ole::AssignBstr(data, text);
        return 1;
    });
}
