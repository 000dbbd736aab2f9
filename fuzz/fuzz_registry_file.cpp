// libFuzzer target: the registry file reader; a file that reads is written and read again,
// which must give the same text.
#include "platform/registry/RegistryFormat.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const lm::reg::RegistryData parsed = lm::reg::ParseRegistryText(text);
        const std::string written = lm::reg::FormatRegistryText(parsed);
        if (lm::reg::FormatRegistryText(lm::reg::ParseRegistryText(written)) != written)
            std::abort();
    } catch (const lm::reg::RegistryError&) {
    }
    return 0;
}
