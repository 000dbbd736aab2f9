#include "tests/tools/PluginLoader.h"

#include "tests/support/TestSupport.h"

#include <cstdio>
#include <dlfcn.h>
#include <stdexcept>
#include <sys/wait.h>

namespace lm::test {
namespace {

template <class Fn> void Bind(void* handle, const char* name, Fn& target) {
    void* symbol = dlsym(handle, name);
    if (!symbol)
        throw std::runtime_error(std::string("missing export ") + name);
    target = reinterpret_cast<Fn>(symbol);
}

Plugin Load() {
    Plugin p;
    p.handle = dlopen(PluginPath().c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!p.handle)
        throw std::runtime_error(dlerror());
    Bind(p.handle, "Dll_ParamsW", p.ParamsW);
    Bind(p.handle, "dll_vEza_FreeJpegData", p.FreeJpegData);
    Bind(p.handle, "dll_vEza_GetJpegData", p.GetJpegData);
    Bind(p.handle, "dll_vEza_CreateSignatureAsJpegData", p.CreateSignatureAsJpegData);
    Bind(p.handle, "dll_vEza_VersionInfo", p.VersionInfo);
    Bind(p.handle, "dll_vEza_Settings", p.Settings);
    Bind(p.handle, "dll_vEza_FreeImageData", p.FreeImageData);
    Bind(p.handle, "dll_vEza_GetImageData", p.GetImageData);
    Bind(p.handle, "dll_vEza_GetSignatureStream", p.GetSignatureStream);
    Bind(p.handle, "dll_vEza_GetSignature", p.GetSignature);
    return p;
}

} // namespace

std::string PluginPath() {
    return (BinDir() / "lmPlugin_vEza.so").string();
}

const Plugin& LoadedPlugin() {
    static const Plugin plugin = Load();
    return plugin;
}

std::string RunCommand(const std::string& command, int& status) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        throw std::runtime_error("cannot run " + command);
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, n);
    const int raw = pclose(pipe);
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return out;
}

} // namespace lm::test
