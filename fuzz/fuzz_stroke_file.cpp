// libFuzzer target: the pad stand-in's stroke file; strokes that read are written and read
// again, which must give the same strokes.
#include "padruntime/core/StrokeData.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto strokes = lm::padrt::ParseStrokes(text, &error);
    if (!strokes) {
        if (error.empty())
            std::abort(); // a refusal always says why
        return 0;
    }
    const auto again = lm::padrt::ParseStrokes(lm::padrt::FormatStrokes(*strokes));
    if (!again || again->strokes != strokes->strokes)
        std::abort();
    return 0;
}
