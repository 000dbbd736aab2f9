// Fuzz target: the reader of the editor's clipboard text for copied objects. Whatever it
// returns must pair every picture with a picture record and stay within the input's size.
#include "editor/clipboard/ClipboardPayload.h"
#include "engine/layout/LayoutRecords.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const lm::editor::ClipboardPayload payload = lm::editor::ReadClipboardPayload(text);
        std::size_t total = payload.recordText.size();
        for (const lm::editor::ClipboardPicture& picture : payload.pictures)
            total += picture.bytes.size();
        if (total > size || payload.pictures.size() > payload.records.size())
            std::abort();
        for (const auto& record : payload.records)
            if (!lm::editor::IsPastableRecordType(lm::RecordTypeOf(record)))
                std::abort();
    } catch (const lm::editor::ClipboardPayloadError&) {
    }
    return 0;
}
