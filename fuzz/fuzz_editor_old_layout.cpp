// Fuzz target: an old component-stream layout (.lay) opened through the editor, with some of
// its pictures present and some missing. The first byte's bits choose which pictures exist
// (Logo/a.bmp beside the layouts' folder, b.bmp in it, c.bmp in the host folder) and whether a
// picture found nowhere is answered with another one; the rest is the stream. Every picture
// the opened layout names exists, and the layout saves and opens again.
#include "editor/document/LayoutFiles.h"
#include "engine/common/Paths.h"
#include "engine/layout/LayoutRecords.h"
#include "fuzz/EditorFuzzing.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/BmpCodec.h"
#include "platform/sys/PathMapping.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

std::string Picture() {
    lm::gfx::Bitmap bitmap(2, 2);
    bitmap.Fill(lm::gfx::kBlack);
    const std::vector<std::uint8_t> bytes = lm::gfx::WriteBmp(bitmap);
    return std::string(bytes.begin(), bytes.end());
}

void Provide(const std::filesystem::path& file, bool present) {
    std::error_code ec;
    if (present)
        lm::fuzz::WriteFile(file, Picture());
    else
        std::filesystem::remove(file, ec);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    const std::uint8_t choice = data[0];
    const std::filesystem::path host = lm::fuzz::WorkFolder() / "old";
    Provide(host / "Logo" / "a.bmp", choice & 1);
    Provide(host / "Layouts" / "b.bmp", choice & 2);
    Provide(host / "c.bmp", choice & 4);
    Provide(host / "answer.bmp", true);
    const std::filesystem::path file = host / "Layouts" / "old.lay";
    lm::fuzz::WriteFile(file, std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));

    lm::editor::LayoutDocument doc;
    lm::fuzz::PrepareDocument(doc, host);
    if (choice & 8)
        doc.Hooks().askLogoPath = [&](const lm::AnsiString&) {
            return lm::sys::FromNativePath(host / "answer.bmp");
        };
    if (!lm::editor::OpenLayout(doc, file).ok)
        return 0;
    for (const auto& object : doc) {
        const lm::AnsiString record = doc.ObjectRecord(*object);
        if (!lm::IsRecordOfType(record, "fim"))
            continue;
        const lm::AnsiString name = lm::RecordDataOf(record);
        const std::filesystem::path picture =
            lm::sys::NativePath(lm::ResolveRelativePath(name, doc.AppDir()));
        std::error_code ec;
        if (!std::filesystem::is_regular_file(picture, ec))
            lm::fuzz::Fail("the opened layout names a picture that is not there", record);
    }
    lm::fuzz::CheckSaveAndReopen(doc, "converted.lma", false);
    return 0;
}
