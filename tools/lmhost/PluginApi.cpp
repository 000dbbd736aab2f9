#include "tools/lmhost/PluginApi.h"

#include <dlfcn.h>
#include <filesystem>
#include <stdexcept>

namespace lmhost {
namespace {

template <class Fn> void Bind(void* handle, const char* name, Fn& target) {
    void* symbol = dlsym(handle, name);
    if (!symbol)
        throw std::runtime_error(std::string("the plug-in has no export ") + name);
    // The cast is unchecked, so the pointer type declared in PluginApi must match the export's
    // real signature.
    target = reinterpret_cast<Fn>(symbol);
}

} // namespace

PluginApi LoadPlugin(const std::string& path) {
    // RTLD_NOW makes unresolved symbols fail here and not in the middle of a command; RTLD_LOCAL
    // keeps the plug-in's symbols from satisfying libraries loaded later. The library stays
    // loaded, so the bound pointers remain valid.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        throw std::runtime_error(std::string("cannot load the plug-in: ") + dlerror());
    PluginApi api;
    Bind(handle, "Dll_ParamsW", api.Dll_ParamsW);
    Bind(handle, "dll_vEza_FreeJpegData", api.FreeJpegData);
    Bind(handle, "dll_vEza_GetJpegData", api.GetJpegData);
    Bind(handle, "dll_vEza_CreateSignatureAsJpegData", api.CreateSignatureAsJpegData);
    Bind(handle, "dll_vEza_VersionInfo", api.VersionInfo);
    Bind(handle, "dll_vEza_Settings", api.Settings);
    Bind(handle, "dll_vEza_FreeImageData", api.FreeImageData);
    Bind(handle, "dll_vEza_GetImageData", api.GetImageData);
    Bind(handle, "dll_vEza_GetSignatureStream", api.GetSignatureStream);
    Bind(handle, "dll_vEza_GetSignature", api.GetSignature);
    return api;
}

std::string DefaultPluginPath() {
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return "lmPlugin_vEza.so";
    const auto beside = self.parent_path() / "lmPlugin_vEza.so";
    const auto installed = self.parent_path() / LM_PLUGIN_DIR_FROM_BIN / "lmPlugin_vEza.so";
    if (!std::filesystem::exists(beside, ec) && std::filesystem::exists(installed, ec))
        return installed.string();
    return beside.string();
}

} // namespace lmhost
