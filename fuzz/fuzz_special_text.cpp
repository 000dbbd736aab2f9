// libFuzzer target: the "!!special:" notation read as stored in a layout, with a field table
// taken from the input after its first NUL byte.
#include "engine/layout/DataFieldTables.h"
#include "engine/layout/LayoutRecordsText.h"
#include "engine/layout/SpecialText.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t nul = input.find('\0');
    const std::string text = input.substr(0, nul);
    lm::DataFieldTable fields;
    if (nul != std::string::npos)
        fields.fields = lm::SplitLayoutLines(std::string_view(input).substr(nul + 1));

    lm::IsSpecialText(text);
    lm::ParseSpecialText(text);
    const lm::AnsiString display = lm::ConvertSpecialText(text, fields);
    lm::ToSpecialText(display, fields);
    fields.GetDataFieldList();
    fields.DataFieldStoredName(text);
    fields.DataFieldDisplayName(text);
    return 0;
}
