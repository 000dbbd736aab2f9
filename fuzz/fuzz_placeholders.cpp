// Fuzz target: placeholder expansion, field formats and the special-text notation. The input
// is split at its first NUL byte into a text and a name-value list.
#include "engine/layout/FieldValues.h"
#include "engine/layout/SpecialText.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string input(reinterpret_cast<const char*>(data), size);
    std::size_t nul = input.find('\0');
    std::string text = input.substr(0, nul);
    std::string list = nul == std::string::npos ? std::string() : input.substr(nul + 1);

    std::string expanded = lm::ExpandPlaceholders(text, list);
    if (expanded.size() > text.size() * (list.size() + lm::MaxFieldWidth + 1) + 1) {
        std::abort();
    }
    lm::FormatFieldValue(text, list);
    std::string special = lm::ToSpecialText(text);
    std::string back = lm::ConvertSpecialText(special);
    if (text.find('{') == std::string::npos && text.find('\t') == std::string::npos &&
        back != text) {
        std::abort(); // fixed text must survive the notation
    }
    lm::ConvertSpecialText(text);
    return 0;
}
