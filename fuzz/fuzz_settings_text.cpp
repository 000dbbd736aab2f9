// libFuzzer target: the pad settings text ("Name=Value;" items) and the name-value routines
// that read and change it. The input is split at its first NUL byte into the text and a name.
#include "engine/common/StringHelpers.h"
#include "engine/common/TabRecords.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t nul = input.find('\0');
    const std::string stored = input.substr(0, nul);
    const std::string name = nul == std::string::npos ? std::string("Size") : input.substr(nul + 1);

    const lm::AnsiString list = lm::SemicolonsToTabs(stored);
    const lm::AnsiString value = lm::GetNameValue(name, list);
    lm::HasName(name, list);
    lm::GetNameValueInt(name, list, 0);
    lm::GetNameValueBool(name, list);
    const int count = lm::CountTabItems(list);
    for (int i = 0; i < count && i < 64; ++i) {
        lm::GetNthName(i, list);
        lm::GetNthValue(i, list);
    }
    // Reading matches names by the Swedish case rule, setting by the ASCII rule; for a name the
    // two rules treat alike (no Å, Ä, Ö in either case), setting an item and reading it back
    // gives the value set.
    if (value.find('\t') == lm::AnsiString::npos && name.find('\t') == std::string::npos &&
        name.find('=') == std::string::npos && !name.empty() &&
        name.find_first_of("\xC5\xC4\xD6\xE5\xE4\xF6") == std::string::npos) {
        const lm::AnsiString changed = lm::SetNameValue(name, "x", list);
        if (lm::GetNameValue(name, changed) != "x")
            std::abort();
        lm::SetNameValue(name, "", changed);
    }
    lm::TabsToSemicolons(list);
    return 0;
}
