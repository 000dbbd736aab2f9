#pragma once
// A private copy of the built pad runtime folder with its own registry file, so that tests
// can register its servers, write its mode file and read its log.
#include "padruntime/IvzCapture.h"
#include "platform/ole/Unknown.h"

#include "tests/support/TestSupport.h"

#include <filesystem>
#include <memory>
#include <string>

namespace lm::test {

class PadRuntimeFolder {
public:
    // Copies the four runtime files into a fresh folder "Direzivav_redist" and points
    // $LM_REGISTRY at a fresh registry file; $LM_PAD_MODE, $LM_PAD_LOG and $LM_PAD_FAIL are
    // unset for the life of the object.
    PadRuntimeFolder();

    const std::filesystem::path& Folder() const { return folder_; }
    std::filesystem::path File(const std::string& name) const { return folder_ / name; }

    // Registers vzW25COM.ocx and creates a capture control through its program id; a null
    // pointer (and HResult set) when creation fails.
    ole::ComPtr<pad::IvzCapture> CreateCapture(HRESULT* hr = nullptr) const;

private:
    TempFolder temp_;
    std::filesystem::path folder_;
    ScopedEnv registry_;
    ScopedEnv mode_{"LM_PAD_MODE", std::nullopt};
    ScopedEnv log_{"LM_PAD_LOG", std::nullopt};
    ScopedEnv fail_{"LM_PAD_FAIL", std::nullopt};
};

// The folder of the built runtime files.
std::filesystem::path BuiltPadRuntimeFolder();

} // namespace lm::test
