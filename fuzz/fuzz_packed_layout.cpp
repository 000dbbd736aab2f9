// Fuzz target: the packed layout reader (both the editor's rule with the length repair and
// the renderer's rule) and the record text helpers it uses.
#include "engine/layout/LayoutRecordsText.h"
#include "engine/layout/PackedLayout.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view file(reinterpret_cast<const char*>(data), size);
    for (bool repair : {false, true}) {
        try {
            lm::UnpackedLayout unpacked = lm::UnpackLayout(file, repair);
            std::size_t total = 0;
            for (const lm::PackedPicture& picture : unpacked.pictures) {
                if (picture.bytes.data() < file.data() ||
                    picture.bytes.data() + picture.bytes.size() > file.data() + file.size()) {
                    std::abort();
                }
                total += picture.bytes.size();
            }
            if (total > file.size()) {
                std::abort();
            }
        } catch (const lm::LayoutFileError&) {
        }
    }
    lm::MeasureRecordText(file, size / 2);
    lm::EncodeLineBreaks(lm::AnsiString(file));
    return 0;
}
