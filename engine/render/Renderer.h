#pragma once
// The renderer's entries: a layout file with the data of one card drawn onto a canvas (a
// printer's, a bitmap's, a window's), fitted into it and centred.
#include "engine/render/RenderContext.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"

#include "platform/text/AnsiString.h"

#include <filesystem>
#include <optional>
#include <vector>

namespace lm {

enum class RenderResult {
    Drawn,
    MissingFile, // "Failed to open " + the name was shown
    NoRecords,   // "fel på lay" was shown
    BadHeader,   // "fel på csz " + the header line was shown (also a card without size)
    NoCanvas,    // no canvas given and no print job running
    Busy,        // another rendering is in progress; nothing was done
};

// Renders the layout file onto Canvas, or onto the print job's canvas when Canvas is null,
// in render mode Mode (-1 stands for the print mode 2). The card is fitted into the canvas's
// clipping rectangle and centred; the card data comes from the file named by the header's
// tbl next to the layout. Errors reading a packed or old layout (LayoutFileError) reach the
// caller; a record whose values cannot be used (a barcode text that cannot be encoded
// included) is skipped with one message per rendering. A card so large that it would be drawn
// at a scale below 1 % is not drawn, with a message.
RenderResult RenderLayoutFile(const std::filesystem::path& fileName, gfx::Canvas* canvas, int mode);
// The same on a canvas over Bitmap.
RenderResult RenderLayoutFile(const std::filesystem::path& fileName, gfx::Bitmap& bitmap, int mode,
                              int dpi = 96);

// Renders the layout file in preview mode onto Bitmap, fitted and centred in its size, and
// draws the card's outline.
RenderResult PreviewLayoutFile(const std::filesystem::path& fileName, gfx::Bitmap& bitmap);

// A card data file to read instead of the one the layout's header names (none: the header's);
// kept for every following rendering.
void SetCardDataFileOverride(std::optional<std::filesystem::path> file);

// Where the last rendering put the card: the scale, the offsets in millimetres and device
// pixels, the pixels per millimetre and the card's size in device pixels.
struct RenderGeometry {
    double scalePercent = 100;
    double horizontalOffsetMm = 0;
    double verticalOffsetMm = 0;
    int offsetX = 0;
    int offsetY = 0;
    double pixelsPerMmX = 0;
    double pixelsPerMmY = 0;
    gfx::Size cardPixelSize;
    std::vector<RenderedObject> objects; // the records drawn onto the target, in order
    // Nothing of the card could be drawn: it was too large for the target, or every record
    // that was to be drawn was skipped. (A card without such records is not counted.)
    bool nothingDrawn = false;
};
const RenderGeometry& LastRenderGeometry();

} // namespace lm
