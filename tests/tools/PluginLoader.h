#pragma once
// The real plug-in, loaded with dlopen as a host loads it.
#include "platform/ole/shared/Bstr.h"

#include <cstdint>
#include <string>

namespace lm::test {

struct Plugin {
    void* handle = nullptr;
    std::int32_t (*ParamsW)(std::int32_t, BSTR*);
    std::int32_t (*FreeJpegData)();
    std::int32_t (*GetJpegData)(void*, std::int32_t);
    std::int32_t (*CreateSignatureAsJpegData)();
    void (*VersionInfo)(BSTR*);
    std::int32_t (*Settings)(std::int32_t, BSTR*);
    std::int32_t (*FreeImageData)();
    std::int32_t (*GetImageData)(void*, std::int32_t);
    std::int32_t (*GetSignatureStream)(const unsigned char*);
    std::int32_t (*GetSignature)(const unsigned char*, BSTR*);
};

std::string PluginPath();
// Loaded once per test process; fails the test when a symbol is missing.
const Plugin& LoadedPlugin();

// Runs a shell command, returning its standard output and setting Status to its exit status.
std::string RunCommand(const std::string& command, int& status);

} // namespace lm::test
