// libFuzzer target: a card data file (".dat": "Name<TAB>value" lines) as the renderer looks
// values up in it, memo texts and placeholders included. The input is split at its first NUL
// byte into a field name and the file.
#include "engine/layout/LayoutReadingCardData.h"
#include "engine/layout/LayoutReadingState.h"
#include "engine/layout/LayoutRecordsText.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t nul = input.find('\0');
    const std::string name = nul == std::string::npos ? std::string("Namn") : input.substr(0, nul);
    const std::string_view file = nul == std::string::npos
                                      ? std::string_view(input)
                                      : std::string_view(input).substr(nul + 1);

    lm::ReadingState().cardDataList = lm::SplitLayoutLines(file);
    lm::LookupCardData(name);
    lm::MemoText(name, "");
    lm::MemoText("memokd", "");
    lm::DataFieldFormat(name);
    lm::DataFieldLength(name);
    lm::DataFieldBase(name);
    lm::RemoveDbMarkers(name);
    lm::ReadingState().cardDataList.clear();
    return 0;
}
