// vzW25COM.ocx: the capture control "vzW25COM.vzCapture".
#include "padruntime/IvzCapture.h"
#include "padruntime/core/ServerEntry.h"
#include "padruntime/core/VzCapture.h"
#include "platform/sys/VersionNote.h"

LM_VERSION_NOTE(3, 6, 0, 41);

namespace {

using namespace lm;

constexpr padrt::ServerInfo kServer = {pad::CLSID_vzCapture, pad::kVzCaptureProgId,
                                       "vzCapture Class"};

// Locks held through LockServer; DllCanUnloadNow refuses while this is not zero, even with no
// control alive.
std::atomic<int> serverLocks{0};

// One factory for the process; it lives as long as the file is loaded.
class CaptureFactory final : public ole::IClassFactory {
public:
    HRESULT QueryInterface(const ole::IID& iid, void** out) override {
        if (!out)
            return E_POINTER;
        if (iid == ole::IID_IUnknown || iid == ole::IID_IClassFactory) {
            *out = static_cast<ole::IClassFactory*>(this);
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    // The factory is a static object, so the counts are constants: no Release can delete it.
    std::uint32_t AddRef() override { return 2; }
    std::uint32_t Release() override { return 1; }

    HRESULT CreateInstance(ole::IUnknown* outer, const ole::IID& iid, void** out) override {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        if (outer)
            return CLASS_E_NOAGGREGATION;
        // The folder that holds this library file becomes the runtime folder of the control.
        return padrt::VzCapture::Create(padrt::ThisServerFile().parent_path(), iid, out);
    }
    HRESULT LockServer(bool lock) override {
        serverLocks += lock ? 1 : -1;
        return S_OK;
    }
};

CaptureFactory factory;

} // namespace

LM_SERVER_EXPORT HRESULT DllGetClassObject(const lm::ole::GUID* clsid, const lm::ole::GUID* iid,
                                           void** out) {
    if (!out || !clsid || !iid)
        return E_POINTER;
    *out = nullptr;
    if (!(*clsid == pad::CLSID_vzCapture))
        return CLASS_E_CLASSNOTAVAILABLE;
    // The query does the interface check: IUnknown and IClassFactory succeed, another id gives
    // E_NOINTERFACE and leaves the out pointer null.
    return factory.QueryInterface(*iid, out);
}

LM_SERVER_EXPORT HRESULT DllCanUnloadNow() {
    // S_FALSE keeps the library loaded, since a living control or a held lock still needs its
    // code.
    return padrt::VzCapture::LiveObjects() == 0 && serverLocks == 0 ? S_OK : S_FALSE;
}

LM_SERVER_EXPORT HRESULT DllRegisterServer() {
    return padrt::RegisterThisServer(kServer);
}

LM_SERVER_EXPORT HRESULT DllUnregisterServer() {
    return padrt::UnregisterThisServer(kServer);
}
