/*
 * Builds a throwaway pad runtime by copying the built files into a temporary folder, and creates
 * controls there by registering the server and looking up its program id.
 */
#include "tests/platform/PadRuntimeFixture.h"

#include "platform/ole/ComRegistry.h"
#include "platform/ole/ComServer.h"

#include <stdexcept>

namespace lm::test {

namespace fs = std::filesystem;

fs::path BuiltPadRuntimeFolder() {
    return BinDir() / "Direzivav_redist";
}

PadRuntimeFolder::PadRuntimeFolder()
    : folder_(temp_.path() / "Direzivav_redist"),
      registry_("LM_REGISTRY", (temp_.path() / "registry.reg").string()) {
    fs::create_directories(folder_);
    for (const char* name : {"vzW25COM.ocx", "IvEzaEnum.dll", "dzwedgeu.dll", "vzUtil.dll"}) {
        const fs::path source = BuiltPadRuntimeFolder() / name;
        // Gives a clear message naming the absent file before the copy is tried.
        if (!fs::exists(source))
            throw std::runtime_error("pad runtime file not built: " + source.string());
        fs::copy_file(source, folder_ / name);
    }
}

ole::ComPtr<pad::IvzCapture> PadRuntimeFolder::CreateCapture(HRESULT* hr) const {
    // Each step runs only if the one before succeeded, so hr receives the first failure.
    // Registration is repeated on every call.
    HRESULT result = ole::RegisterServer(File("vzW25COM.ocx"), 1);
    ole::CLSID clsid{};
    if (SUCCEEDED(result))
        result = ole::CLSIDFromProgID(pad::kVzCaptureProgId, clsid);
    ole::ComPtr<pad::IvzCapture> capture;
    if (SUCCEEDED(result))
        result = ole::CoCreateInstance(clsid, pad::IID_IvzCapture, capture.PutVoid());
    if (hr)
        *hr = result;
    return capture;
}

} // namespace lm::test
