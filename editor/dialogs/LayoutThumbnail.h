#pragma once
// One layout file drawn small for the layout choice: the renderer's preview, with the
// picture that stands in for photos, and a marked thumbnail for a file it cannot draw.
#include "platform/gfx/Bitmap.h"
#include "platform/text/AnsiString.h"

#include <optional>

namespace lm::editor {

// The picture photos show in thumbnails; the editor sets it while its window exists.
// Absent: photos show nothing.
std::optional<gfx::Bitmap>& PreviewPhoto();

struct LayoutThumbnail {
    gfx::Bitmap bitmap; // 24-bit, Size x Size
    bool broken = false;
};

// Draws File with PreviewLayoutFile into a white Size x Size bitmap, after giving the
// renderer's photo holder the preview photo and emptying its signature holder. The
// renderer's message boxes are kept from the user; a file it cannot read or draw gives a
// thumbnail marked with a cross and broken set. Uses the renderer, so it runs on the
// thread of the user interface only.
LayoutThumbnail RenderLayoutThumbnail(const AnsiString& file, int size);

} // namespace lm::editor
