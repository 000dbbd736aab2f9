#pragma once
// What the renderer reads for one rendering: the layout's records, the card data, the
// embedded pictures, the render scale, and the photo and signature pictures that a preview
// supplies. One context per process, reset at the start of every rendering.
#include "engine/layout/LayoutReadingImages.h"
#include "platform/gfx/Bitmap.h"
#include "platform/text/AnsiString.h"

#include <optional>

namespace lm {

struct LayoutReadingState {
    AnsiStringList layoutLines;
    AnsiStringList cardDataList;
    EmbeddedImageCache embeddedImages;
    double scalePercent = 100;
    std::optional<gfx::Bitmap> photoImage;     // filled by the layout-choice dialog
    std::optional<gfx::Bitmap> signatureImage; // filled by the layout-choice dialog

    // Start of a rendering: records, card data and pictures emptied, scale 100. The photo
    // and signature pictures stay.
    void BeginRendering();
};

LayoutReadingState& ReadingState();

} // namespace lm
