#pragma once
// In-process servers: shared objects with C entry points, found through the registry's
// InprocServer32 path and loaded with dlopen.
//
// A server exports (extern "C", default visibility):
//   HRESULT DllGetClassObject(const GUID* clsid, const GUID* iid, void** out);
//       the class factory (IID_IClassFactory) of the class, or CLASS_E_CLASSNOTAVAILABLE;
//   HRESULT DllCanUnloadNow();             optional: S_OK when no object is alive;
//   HRESULT DllRegisterServer();           registration entry points;
//   HRESULT DllUnregisterServer();
#include "platform/ole/Guid.h"
#include "platform/ole/HResult.h"
#include "platform/ole/Unknown.h"

#include <filesystem>

extern "C" {
using DllGetClassObjectFunc = HRESULT (*)(const lm::ole::GUID* clsid, const lm::ole::GUID* iid,
                                          void** out);
using DllCanUnloadNowFunc = HRESULT (*)();
using DllRegisterServerFunc = HRESULT (*)();
}

namespace lm::ole {

// Creates an object of class Clsid and asks it for Iid. The server file is the InprocServer32
// path registered for the class; it stays loaded until FreeUnusedLibraries finds it idle.
// Results: S_OK; E_POINTER for a null Out; REGDB_E_CLASSNOTREG when the class or its path is
// not registered; CO_E_DLLNOTFOUND when the file cannot be loaded; CO_E_ERRORINDLL when it lacks
// DllGetClassObject; or the failure the server returns. *Out is null on failure. Never throws.
HRESULT CoCreateInstance(const CLSID& clsid, const IID& iid, void** out);

// CoCreateInstance for an interface type T; throws ComError on failure.
template <class T> ComPtr<T> CreateComObject(const CLSID& clsid, const IID& iid) {
    ComPtr<T> object;
    OleCheck(CoCreateInstance(clsid, iid, object.PutVoid()));
    return object;
}

// Unloads the servers loaded by CoCreateInstance whose DllCanUnloadNow answers S_OK.
void CoFreeUnusedLibraries();

// Loads File, requires both DllRegisterServer and DllUnregisterServer, calls DllRegisterServer
// for Mode 1, DllUnregisterServer for Mode 0 and neither for any other mode, then unloads it.
// Returns the entry point's result (S_OK for another mode); CO_E_DLLNOTFOUND when the file
// cannot be loaded, CO_E_ERRORINDLL when an entry point is missing. Never throws.
HRESULT RegisterServer(const std::filesystem::path& file, int mode);

} // namespace lm::ole
