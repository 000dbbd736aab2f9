// Fuzz target: a file opened through the editor's document, saved and opened again. The first
// byte chooses the extension the input is opened as and the one it is saved as; the rest is
// the file. What the editor saves it opens again with as many objects, and saving that gives
// the same bytes (after the first save when the two extensions differ).
#include "editor/document/LayoutFiles.h"
#include "fuzz/EditorFuzzing.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

constexpr std::array<const char*, 9> kOpenedAs = {".lma", ".lmb", ".lmc", ".lmm", ".lml",
                                                  ".lme", ".lmi", ".lay", ".txt"};
constexpr std::array<const char*, 7> kSavedAs = {".lma", ".lmb", ".lmc", ".lmm",
                                                 ".lml", ".lme", ".lmi"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    const std::uint8_t choice = data[0];
    const std::string in = std::string("in") + kOpenedAs[choice % kOpenedAs.size()];
    const std::string out =
        std::string("out") + kSavedAs[(choice / kOpenedAs.size()) % kSavedAs.size()];
    const std::filesystem::path host = lm::fuzz::WorkFolder() / "host";
    const std::filesystem::path file = host / "layouts" / in;
    lm::fuzz::WriteFile(file, std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));

    lm::editor::LayoutDocument doc;
    lm::fuzz::PrepareDocument(doc, host);
    if (!lm::editor::OpenLayout(doc, file).ok)
        return 0;
    lm::fuzz::CheckSaveAndReopen(doc, out, in.substr(2) == out.substr(3));
    return 0;
}
