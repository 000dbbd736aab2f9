// Fuzz target: the old-layout converter over arbitrary component streams.
#include "engine/layout/OldLayout.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view stream(reinterpret_cast<const char*>(data), size);
    try {
        for (const lm::AnsiString& record : lm::ConvertFormStream(stream)) {
            // A converted record is always one line.
            if (record.find_first_of("\r\n") != lm::AnsiString::npos) {
                std::abort();
            }
        }
    } catch (const lm::OldLayoutError&) {
    }
    lm::ReadFormStreamValue("Caption", stream);
    return 0;
}
