#pragma once
// The plug-in's ten exports, loaded with dlopen as a host program does.
#include "platform/ole/shared/Bstr.h"

#include <cstdint>
#include <string>

namespace lmhost {

struct PluginApi {
    std::int32_t (*Dll_ParamsW)(std::int32_t, BSTR*) = nullptr;
    std::int32_t (*FreeJpegData)() = nullptr;
    std::int32_t (*GetJpegData)(void*, std::int32_t) = nullptr;
    std::int32_t (*CreateSignatureAsJpegData)() = nullptr;
    void (*VersionInfo)(BSTR*) = nullptr;
    std::int32_t (*Settings)(std::int32_t, BSTR*) = nullptr;
    std::int32_t (*FreeImageData)() = nullptr;
    std::int32_t (*GetImageData)(void*, std::int32_t) = nullptr;
    std::int32_t (*GetSignatureStream)(const unsigned char*) = nullptr;
    std::int32_t (*GetSignature)(const unsigned char*, BSTR*) = nullptr;
};

// Loads the plug-in at Path; throws std::runtime_error naming what is missing.
PluginApi LoadPlugin(const std::string& path);

// Default plug-in path: lmPlugin_vEza.so beside this program, else in the installed plug-in
// folder (LIBDIR/lumora as seen from BINDIR, given by the build).
std::string DefaultPluginPath();

} // namespace lmhost
