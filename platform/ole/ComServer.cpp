/*
 * Creates objects from shared libraries found through the registry. A class id leads to a file
 * path, the path to a cached dlopen handle, the handle to a class factory, and the factory to the
 * object. Handles stay in a mutex-guarded map shared by all threads until a server reports that it
 * can be unloaded. Registration loads the file on its own, outside that map.
 */
#include "platform/ole/ComServer.h"

#include "platform/ole/ComRegistry.h"

#include <dlfcn.h>

#include <map>
#include <mutex>
#include <string>

namespace lm::ole {
namespace {

// Servers loaded for objects, by file path; each holds one dlopen reference.
struct LoadedServers {
    std::mutex lock;
    std::map<std::string, void*> handles;
};

LoadedServers& Servers() {
    static LoadedServers servers;
    return servers;
}

void* LoadServer(const std::string& path) {
    LoadedServers& servers = Servers();
    // Held across both lookup and load, so two threads asking for one path cannot each take a
    // dlopen reference for a single map entry.
    std::lock_guard guard(servers.lock);
    auto it = servers.handles.find(path);
    if (it != servers.handles.end())
        return it->second;
    // RTLD_NOW makes unresolved symbols fail here rather than at a later call; RTLD_LOCAL keeps
    // the entry points, which have the same names in each server, from being shared between them.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    // Failures are not stored, so the next request tries the file again.
    if (handle)
        servers.handles.emplace(path, handle);
    return handle;
}

} // namespace

HRESULT CoCreateInstance(const CLSID& clsid, const IID& iid, void** out) {
    if (!out)
        return E_POINTER;
    *out = nullptr;
    const std::optional<AnsiString> path = InprocServerPath(clsid);
    if (!path || path->empty())
        return REGDB_E_CLASSNOTREG;
    void* handle = LoadServer(*path);
    if (!handle)
        return CO_E_DLLNOTFOUND;
    auto getClassObject =
        reinterpret_cast<DllGetClassObjectFunc>(dlsym(handle, "DllGetClassObject"));
    if (!getClassObject)
        return CO_E_ERRORINDLL;
    IClassFactory* factory = nullptr;
    HRESULT hr = getClassObject(&clsid, &IID_IClassFactory, reinterpret_cast<void**>(&factory));
    if (FAILED(hr))
        return hr;
    if (!factory)
        return E_UNEXPECTED;
    hr = factory->CreateInstance(nullptr, iid, out);
    // The factory is needed only for this one creation and is released whether or not it
    // succeeded.
    factory->Release();
    if (FAILED(hr))
        *out = nullptr;
    return hr;
}

void CoFreeUnusedLibraries() {
    LoadedServers& servers = Servers();
    std::lock_guard guard(servers.lock);
    for (auto it = servers.handles.begin(); it != servers.handles.end();) {
        auto canUnload =
            reinterpret_cast<DllCanUnloadNowFunc>(dlsym(it->second, "DllCanUnloadNow"));
        // A server without this entry point cannot say that it is idle, so it stays loaded.
        if (canUnload && canUnload() == S_OK) {
            dlclose(it->second);
            it = servers.handles.erase(it);
        } else {
            ++it;
        }
    }
}

HRESULT RegisterServer(const std::filesystem::path& file, int mode) {
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return CO_E_DLLNOTFOUND;
    auto doRegister = reinterpret_cast<DllRegisterServerFunc>(dlsym(handle, "DllRegisterServer"));
    auto doUnregister =
        reinterpret_cast<DllRegisterServerFunc>(dlsym(handle, "DllUnregisterServer"));
    HRESULT hr = S_OK;
    // Both entry points must exist before either is called, whatever the mode.
    if (!doRegister || !doUnregister)
        hr = CO_E_ERRORINDLL;
    else if (mode == 1)
        hr = doRegister();
    else if (mode == 0)
        hr = doUnregister();
    // dlopen counts references, so this gives back only the one taken above; a handle in the
    // server map keeps its own.
    dlclose(handle);
    return hr;
}

} // namespace lm::ole
