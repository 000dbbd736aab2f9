#pragma once
// The pad's background: the layout "back.lmb" in the runtime folder, rendered into the pad's
// 320 x 199 one-bit picture and stored inverted as "back.bmp".
#include "platform/gfx/Bitmap.h"
#include "platform/text/AnsiString.h"
#include "platform/text/TranslatedError.h"

#include <filesystem>
#include <optional>
#include <string>

namespace lm::pad {

inline constexpr const char* kBackgroundLayoutName = "back.lmb";
inline constexpr const char* kBackgroundPictureName = "back.bmp";
inline constexpr int kPadPictureWidth = 320;
inline constexpr int kPadPictureHeight = 199;

// The files in the runtime folder (found ignoring case; the plain name when missing).
std::filesystem::path BackgroundLayoutPath();
std::filesystem::path BackgroundPicturePath();

// Worded in English and in Swedish (swedish(), shown in the settings window).
class BackgroundError : public TranslatedError {
public:
    using TranslatedError::TranslatedError;
};

// The layout rendered into a new one-bit bitmap of the pad's size, as drawn (not inverted).
// Throws BackgroundError when it cannot be drawn.
gfx::Bitmap RenderPadBackground(const std::filesystem::path& layout);
// The BMP file of a picture: every pixel's bit flipped.
std::string PadPictureFileBytes(const gfx::Bitmap& picture);
// The picture scaled (Lanczos3) into a 24-bit bitmap of the given size.
gfx::Bitmap PadPicturePreview(const gfx::Bitmap& picture, int width, int height);
// The picture of back.bmp as drawn (inverted back); none when missing or unreadable.
std::optional<gfx::Bitmap> LoadPadPicture();

enum class BackgroundEdit { Cancelled, Saved, Failed };

// Edits back.lmb with the background editor, then renders it and replaces back.bmp. Cancel
// leaves both files as they were; when the picture cannot be made or saved the old pair is
// put back and Error says why. Picture receives the new picture (as drawn) when saved.
BackgroundEdit EditPadBackground(gfx::Bitmap& picture, std::string& error);

} // namespace lm::pad
