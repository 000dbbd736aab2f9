#include "engine/layout/LayoutReadingFiles.h"

#include "engine/common/MessageBoxes.h"
#include "engine/layout/LayoutReadingState.h"
#include "engine/layout/LayoutRecordsFile.h"
#include "engine/layout/OldLayout.h"
#include "engine/layout/PackedLayout.h"
#include "platform/sys/PathMapping.h"
#include "platform/text/CaseRules.h"

namespace lm {
namespace {

AnsiString Extension(const std::filesystem::path& fileName) {
    return AsciiLower(sys::FromNativePath(fileName.extension()));
}

bool IsRenderedPacked(const AnsiString& ext) {
    return ext == ".lmb" || ext == ".lmc" || ext == ".lme" || ext == ".lml" || ext == ".lmm";
}

} // namespace

void LoadPackedLayout(const std::filesystem::path& fileName, AnsiStringList& lines,
                      EmbeddedImageCache& images) {
    std::optional<std::string> bytes = ReadFileBytes(fileName);
    if (!bytes) {
        throw Prefixed<LayoutFileError>(fileName.string() + ": ", LayoutFileNotOpened());
    }
    UnpackedLayout unpacked;
    try {
        unpacked = UnpackLayout(*bytes, false);
    } catch (const PackedLayoutError& e) {
        throw Prefixed<PackedLayoutError>(fileName.string() + ": ", e);
    }
    if (!unpacked.packed && bytes->empty()) {
        return;
    }
    lines = std::move(unpacked.lines);
    std::size_t total = 0;
    for (const PackedPicture& picture : unpacked.pictures) {
        total += picture.bytes.size();
    }
    images.Reserve(total);
    for (const PackedPicture& picture : unpacked.pictures) {
        if (!picture.bytes.empty()) {
            images.AddEmbeddedImage(picture.name, picture.bytes);
        }
    }
}

bool OpenLayoutFile(const std::filesystem::path& fileName, AnsiStringList& lines,
                    EmbeddedImageCache& images) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(fileName, ec)) {
        MsgBox("Failed to open " + sys::FromNativePath(fileName), "Error",
               ui::MB_OK | ui::MB_ICONERROR);
        return false;
    }
    AnsiString ext = Extension(fileName);
    if (IsRenderedPacked(ext)) {
        LoadPackedLayout(fileName, lines, images);
    } else if (ext == ".lay") {
        ReadFormStreamLayout(fileName, lines);
    } else {
        std::optional<AnsiStringList> text = LoadTextLines(fileName);
        if (!text) {
            throw Prefixed<LayoutFileError>(fileName.string() + ": ", LayoutFileNotOpened());
        }
        lines = std::move(*text);
    }
    return true;
}

bool OpenLayoutFile(const std::filesystem::path& fileName, AnsiStringList& lines) {
    return OpenLayoutFile(fileName, lines, ReadingState().embeddedImages);
}

} // namespace lm
