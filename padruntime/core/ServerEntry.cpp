/*
 * Registers and unregisters the server library that contains this code. Both entry points go
 * through RunEntry, which finds the library's own file, reads the configuration beside it, does
 * the work unless told to fail, and logs the outcome.
 */
#include "padruntime/core/ServerEntry.h"

#include "padruntime/core/CallLog.h"
#include "padruntime/core/RuntimeConfig.h"
#include "platform/ole/ComRegistry.h"

#include <dlfcn.h>

namespace lm::padrt {
namespace {

// Runs one entry point: the fault check, the work and the log line.
template <class Work> HRESULT RunEntry(const char* name, Work work) {
    // Callers expect an HRESULT, so no exception may leave; whatever is thrown here becomes
    // SELFREG_E_CLASS.
    try {
        const std::filesystem::path file = ThisServerFile();
        const RuntimeConfig config = ReadRuntimeConfig(file.parent_path());
        const std::string fileName = file.filename().string();
        HRESULT hr = SELFREG_E_CLASS;
        // A failure can be set for all servers or for one file, as in
        // "DllRegisterServer:vzW25COM.ocx".
        if (!config.Fails(name) && !config.Fails(std::string(name) + ":" + fileName))
            hr = work(file);
        CallLog(config.logFile)
            .Write(name, LogText(fileName), FAILED(hr) ? LogError(hr) : std::string("0"));
        return hr;
    } catch (...) {
        return SELFREG_E_CLASS;
    }
}

} // namespace

std::filesystem::path ThisServerFile() {
    Dl_info info{};
    // dladdr names the module holding this function's address, so the function must be linked into
    // the server itself. The result is empty when the lookup fails.
    if (dladdr(reinterpret_cast<const void*>(&ThisServerFile), &info) == 0 || !info.dli_fname)
        return {};
    std::error_code error;
    std::filesystem::path file = std::filesystem::absolute(info.dli_fname, error);
    return error ? std::filesystem::path(info.dli_fname) : file.lexically_normal();
}

HRESULT RegisterThisServer(const ServerInfo& info) {
    return RunEntry("DllRegisterServer", [&](const std::filesystem::path& file) {
        return ole::RegisterServerClass({info.clsid, info.progId, info.description, file.string()});
    });
}

HRESULT UnregisterThisServer(const ServerInfo& info) {
    return RunEntry("DllUnregisterServer", [&](const std::filesystem::path&) {
        return ole::UnregisterServerClass(info.clsid, info.progId);
    });
}

} // namespace lm::padrt
