/*
 * Turns an edited layout into the one-bit picture kept beside it, treating the two files as a
 * pair. EditPadBackground drives the rest: it remembers both files, runs the editor, renders the
 * layout, writes the inverted bitmap and, if a step after the editor throws, puts the remembered
 * contents back. In memory a picture is held as drawn; the flip happens only on the way to and
 * from the file. No state is kept here between calls.
 */
#include "padplugin/core/PadBackground.h"

#include "engine/images/BitmapOpsMono.h"
#include "engine/images/ResampleBitmap.h"
#include "engine/layout/LayoutRecordsFile.h"
#include "engine/render/Renderer.h"
#include "padplugin/core/BackgroundEditor.h"
#include "padplugin/core/SdkRegistration.h"
#include "platform/gfx/BmpCodec.h"
#include "platform/sys/PathMapping.h"
#include "platform/text/TranslatedError.h"

namespace lm::pad {

namespace {

std::filesystem::path RuntimeFolderFile(const char* name) {
    const std::filesystem::path folder = sys::NativePath(RuntimeFolder());
    if (auto found = sys::FindFileNoCase(folder, name))
        return *found;
    // A missing file still yields a usable path, so a first save can create it there.
    return folder / name;
}

// A file as it was before an edit.
struct FileState {
    bool existed = false;
    // Empty with existed true means the file was there but could not be read; Restore then takes
    // neither branch and leaves it alone.
    std::optional<std::string> bytes;
};

FileState StateOf(const std::filesystem::path& path) {
    std::error_code ec;
    return {std::filesystem::exists(path, ec), ReadFileBytes(path)};
}

// Puts a file back as it was: its old bytes, or no file; what could not be read is left.
void Restore(const std::filesystem::path& path, const FileState& state) {
    std::error_code ec;
    if (state.bytes) {
        // Comparing first spares an untouched file a needless write, which could itself fail.
        if (ReadFileBytes(path) != state.bytes)
            WriteFileAtomically(path, *state.bytes);
    } else if (!state.existed && std::filesystem::is_regular_file(path, ec)) {
        // Reached only for a file that appeared during the edit.
        std::filesystem::remove(path, ec);
    }
}

} // namespace

std::filesystem::path BackgroundLayoutPath() {
    return RuntimeFolderFile(kBackgroundLayoutName);
}

std::filesystem::path BackgroundPicturePath() {
    return RuntimeFolderFile(kBackgroundPictureName);
}

gfx::Bitmap RenderPadBackground(const std::filesystem::path& layout) {
    gfx::Bitmap picture(kPadPictureWidth, kPadPictureHeight, gfx::PixelFormat::Bpp1);
    RenderResult result = RenderResult::NoCanvas;
    try {
        result = RenderLayoutFile(layout, picture, -1);
    } catch (const std::exception& e) {
        throw Prefixed<BackgroundError>("", e);
    }
    if (result != RenderResult::Drawn)
        throw BackgroundError("the background layout " + layout.string() + " cannot be drawn",
                              "Bakgrundslayouten " + layout.string() + " kan inte ritas.");
    return picture;
}

std::string PadPictureFileBytes(const gfx::Bitmap& picture) {
    // Works on a copy, because EditPadBackground hands the same bitmap to its caller uninverted.
    gfx::Bitmap inverted = picture;
    InvertMonoBitmap(inverted);
    const std::vector<std::uint8_t> bytes = gfx::WriteBmp(inverted);
    return std::string(bytes.begin(), bytes.end());
}

gfx::Bitmap PadPicturePreview(const gfx::Bitmap& picture, int width, int height) {
    gfx::Bitmap preview(width, height, gfx::PixelFormat::Bpp24);
    ResampleBitmap(picture, preview, 5);
    return preview;
}

std::optional<gfx::Bitmap> LoadPadPicture() {
    const std::filesystem::path path = BackgroundPicturePath();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return std::nullopt;
    try {
        gfx::Bitmap picture = gfx::ReadBmpFile(path);
        if (picture.Empty())
            return std::nullopt;
        // Undoes the flip made on saving: a pixel drawn as 1 is stored as 0 and becomes 1 again
        // here.
        InvertMonoBitmap(picture);
        return picture;
    } catch (...) {
        return std::nullopt;
    }
}

BackgroundEdit EditPadBackground(gfx::Bitmap& picture, std::string& error) {
    const std::filesystem::path layout = BackgroundLayoutPath();
    const std::filesystem::path file = BackgroundPicturePath();
    // Both states must be taken before the editor runs, since it may overwrite the layout in
    // place.
    const FileState oldLayout = StateOf(layout);
    const FileState oldPicture = StateOf(file);
    const bool saved = RunBackgroundEditor(sys::FromNativePath(layout));
    try {
        if (!saved) {
            // If this throws, the handler below sets the error, tries both files again and the
            // result is Failed, not Cancelled.
            Restore(layout, oldLayout);
            return BackgroundEdit::Cancelled;
        }
        gfx::Bitmap drawn = RenderPadBackground(layout);
        try {
            WriteFileAtomically(file, PadPictureFileBytes(drawn));
        } catch (const LayoutFileError& e) {
            throw BackgroundError(e.what(),
                                  "Kunde inte spara " + file.string() + ": " + SwedishReason(e));
        }
        // Assigned only once the file is written, so the caller's bitmap is unchanged on Cancelled
        // and Failed.
        picture = std::move(drawn);
        return BackgroundEdit::Saved;
    } catch (const std::exception& e) {
        error = SwedishReason(e);
    }
    try {
        Restore(layout, oldLayout);
        Restore(file, oldPicture);
    } catch (const std::exception& e) {
        // Appended on a new line, so the reason for the first failure stays in front.
        error += std::string("\n") + SwedishReason(e);
    }
    return BackgroundEdit::Failed;
}

} // namespace lm::pad
