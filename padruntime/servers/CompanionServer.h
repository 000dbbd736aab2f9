/*
 * Gives a server library its four COM entry points through one macro, so that the library only has
 * to supply its ServerInfo. Registering and unregistering hand that info to the shared functions
 * in ServerEntry.h. A request for a class object is refused whatever the class, after the caller's
 * out pointer is cleared; since no object is handed out here, unloading is allowed at once.
 */
#pragma once
// The entry points of a companion server: registration only; it makes no objects here.
#include "padruntime/core/ServerEntry.h"

// Use it once per library, at file scope, because a second use would define the same functions
// again.
#define LM_COMPANION_SERVER(info)                                                                  \
    LM_SERVER_EXPORT HRESULT DllGetClassObject(const lm::ole::GUID*, const lm::ole::GUID*,         \
                                               void** out) {                                       \
        if (out)                                                                                   \
            *out = nullptr;                                                                        \
        return CLASS_E_CLASSNOTAVAILABLE;                                                          \
    }                                                                                              \
    LM_SERVER_EXPORT HRESULT DllCanUnloadNow() {                                                   \
        return S_OK;                                                                               \
    }                                                                                              \
    LM_SERVER_EXPORT HRESULT DllRegisterServer() {                                                 \
        return lm::padrt::RegisterThisServer(info);                                                \
    }                                                                                              \
    LM_SERVER_EXPORT HRESULT DllUnregisterServer() {                                               \
        return lm::padrt::UnregisterThisServer(info);                                              \
    }
