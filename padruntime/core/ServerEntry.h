#pragma once
// What the runtime's server files share: their own path and their registration entry points.
#include "platform/ole/Guid.h"
#include "platform/ole/HResult.h"

#include <filesystem>

// The C entry points each server file exports.
#define LM_SERVER_EXPORT extern "C" __attribute__((visibility("default")))

namespace lm::padrt {

struct ServerInfo {
    ole::CLSID clsid;
    const char* progId;
    const char* description;
};

// The full path of the shared object holding this code (from dladdr).
std::filesystem::path ThisServerFile();

// Writes the server's ProgID, CLSID and InprocServer32 keys (the path: ThisServerFile). Fails
// with SELFREG_E_CLASS when the registry cannot be written or when "DllRegisterServer" or
// "DllRegisterServer:<file name>" is told to fail (RuntimeConfig.h). The call is logged.
HRESULT RegisterThisServer(const ServerInfo& info);
// Removes the keys; "DllUnregisterServer" and "DllUnregisterServer:<file name>" fail.
HRESULT UnregisterThisServer(const ServerInfo& info);

} // namespace lm::padrt
