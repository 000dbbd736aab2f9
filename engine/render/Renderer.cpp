/*
 * Takes a layout file through one rendering: claim the active context, read the layout, check its
 * header, fit the card, load the card data, draw the records and record the geometry. The public
 * entries differ only in the canvas, mode and entry kind they hand to Render. The reading state,
 * the card data override and the last geometry outlive a call, so the order of the steps matters.
 * Early returns leave the geometry of the previous rendering in place.
 */
#include "engine/render/Renderer.h"

#include "engine/common/MessageBoxes.h"
#include "engine/layout/LayoutReadingCardData.h"
#include "engine/layout/LayoutReadingFiles.h"
#include "engine/layout/LayoutReadingState.h"
#include "engine/layout/LayoutReadingValues.h"
#include "engine/layout/LayoutRecordsFile.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RendererPlacement.h"
#include "engine/render/RendererPrinter.h"
#include "engine/render/RendererRecords.h"
#include "platform/gfx/CanvasRaster.h"
#include "platform/text/Cp1252.h"
#include "platform/text/NumberText.h"
#include "platform/ui/MessageBoxFlags.h"

#include <algorithm>

namespace lm {

namespace {

RenderGeometry& Geometry() {
    static RenderGeometry geometry;
    return geometry;
}

std::optional<std::filesystem::path>& CardDataOverride() {
    static std::optional<std::filesystem::path> file;
    return file;
}

void ReadCardData(const std::filesystem::path& layoutFile, const AnsiString& header) {
    if (!CardDataOverride()) {
        LoadCardData(layoutFile, header);
        return;
    }
    AnsiStringList& data = ReadingState().cardDataList;
    // Cleared before loading, so an override file that cannot be read leaves no card data instead
    // of the values of the previous card.
    data.clear();
    if (std::optional<AnsiStringList> lines = LoadTextLines(*CardDataOverride()))
        data = std::move(*lines);
}

enum class Entry { Render, Preview };

// For Entry::Preview the bitmap must not be null, as its size is the space to fit into, and the
// mode argument is ignored. For Entry::Render the bitmap is not used.
RenderResult Render(const std::filesystem::path& fileName, gfx::Canvas* canvas, int mode,
                    Entry entry, gfx::Bitmap* previewBitmap) {
    const AnsiString name = Utf8ToAnsi(fileName.string());
    std::error_code ec;
    if (!std::filesystem::is_regular_file(fileName, ec)) {
        MsgBox("Failed to open " + name, AnsiString(), ui::MB_OK | ui::MB_ICONINFORMATION);
        return RenderResult::MissingFile;
    }
    if (canvas == nullptr)
        canvas = Printer().canvas;
    if (canvas == nullptr)
        return RenderResult::NoCanvas;

    LayoutReadingState& reading = ReadingState();
    RenderContext ctx(reading);
    // The scope must be active before the shared reading state is changed; a second rendering
    // returns Busy here without disturbing the one in progress.
    ActiveRenderScope scope(ctx);
    if (!scope.Active())
        return RenderResult::Busy;

    ctx.targetCanvas = canvas;
    ctx.dpiX = canvas->GetDeviceCaps(gfx::DeviceCap::LogPixelsX);
    ctx.dpiY = canvas->GetDeviceCaps(gfx::DeviceCap::LogPixelsY);
    // Dots per inch become pixels per millimetre: 300 dpi gives about 11.81, 96 dpi about 3.78.
    ctx.pixelsPerMmX = ctx.dpiX / 25.4;
    ctx.pixelsPerMmY = ctx.dpiY / 25.4;
    ctx.mode = entry == Entry::Preview ? kRenderModePreview : (mode == -1 ? 2 : mode);

    reading.BeginRendering();
    OpenLayoutFile(fileName, reading.layoutLines);
    AnsiStringList& lines = reading.layoutLines;
    if (lines.empty()) {
        MsgBox("fel p\xE5 lay");
        return RenderResult::NoRecords;
    }
    // A copy, because preview cuts lines[0] below while the messages still show the full header
    // line.
    const AnsiString shownHeader = lines[0];
    if (entry == Entry::Preview) {
        // Preview uses only what follows the first 0xFE byte as the header; a line without that
        // byte is used whole.
        const std::size_t mark = lines[0].find('\xFE');
        if (mark != AnsiString::npos)
            lines[0] = lines[0].substr(mark + 1);
    }
    const AnsiString& header = lines[0];
    if (GetLayoutValue("typ", header, 100) != "csz") {
        MsgBox("fel p\xE5 csz " + shownHeader);
        return RenderResult::BadHeader;
    }
    int availableWidth = 0;
    int availableHeight = 0;
    if (entry == Entry::Preview) {
        availableWidth = previewBitmap->Width();
        availableHeight = previewBitmap->Height();
    } else {
        const gfx::Rect clip = canvas->ClipRect();
        availableWidth = clip.Right;
        availableHeight = clip.Bottom;
    }
    std::optional<CardPlacement> placement;
    // A size value that cannot be read leaves the placement empty, so it ends in the same message
    // and result as a card that cannot be fitted.
    try {
        placement = FitCard(ctx.Number("wid", header), ctx.Number("hei", header), availableWidth,
                            availableHeight, ctx.pixelsPerMmX, ctx.pixelsPerMmY);
    } catch (const LayoutValueError&) {
    }
    if (!placement) {
        MsgBox("fel p\xE5 csz " + shownHeader);
        return RenderResult::BadHeader;
    }
    // Scale, offsets and card data must all be in place before DrawLayoutRecords runs.
    reading.scalePercent = placement->scalePercent;
    ctx.horizontalOffsetMm = placement->horizontalOffsetMm;
    ctx.verticalOffsetMm = placement->verticalOffsetMm;
    ReadCardData(fileName, header);
    if (entry == Entry::Preview)
        ctx.extraDataList.emplace();

    const bool cardTooLarge = placement->scalePercent < 1;
    // Not an early return: the geometry is still recorded and the result is still Drawn, so a
    // caller has to look at nothingDrawn to tell this case apart.
    if (cardTooLarge) {
        ShowInfo("The card of " + GetLayoutValue("wid", header, 100) + " x " +
                 GetLayoutValue("hei", header, 100) + " mm is too large for the target of " +
                 IntToStr(availableWidth) + " x " + IntToStr(availableHeight) +
                 " pixels and is not drawn");
    } else {
        DrawLayoutRecords(ctx, lines, ctx.mode, placement->verticalOffsetMm,
                          placement->horizontalOffsetMm);
    }

    if (entry == Entry::Preview) {
        // Every pen property the outline relies on is set again, since text drawing leaves the pen
        // clear and the outline would then not show.
        gfx::Pen& pen = canvas->Pen();
        pen.SetStyle(gfx::PenStyle::Solid);
        pen.SetColor(gfx::kBlack);
        pen.SetMode(gfx::PenMode::Copy);
        canvas->Brush().SetStyle(gfx::BrushStyle::Clear);
        const int left = ctx.PixelsX(placement->horizontalOffsetMm);
        const int top = ctx.PixelsY(placement->verticalOffsetMm);
        canvas->Rectangle(left, top, left + ctx.cardPixelSize.Width - 1,
                          top + ctx.cardPixelSize.Height - 1);
    }

    RenderGeometry& g = Geometry();
    g.scalePercent = reading.scalePercent;
    g.horizontalOffsetMm = placement->horizontalOffsetMm;
    g.verticalOffsetMm = placement->verticalOffsetMm;
    g.offsetX = ctx.PixelsX(placement->horizontalOffsetMm);
    g.offsetY = ctx.PixelsY(placement->verticalOffsetMm);
    g.pixelsPerMmX = ctx.pixelsPerMmX;
    g.pixelsPerMmY = ctx.pixelsPerMmY;
    g.cardPixelSize = ctx.cardPixelSize;
    // The check for an empty list is needed because all_of is true for no elements, which would
    // count a card without drawable records as failed. This must be worked out before drawnObjects
    // is moved away below.
    g.nothingDrawn = cardTooLarge || (!ctx.drawnObjects.empty() &&
                                      std::all_of(ctx.drawnObjects.begin(), ctx.drawnObjects.end(),
                                                  [&](const RenderedObject& o) {
                                                      return ctx.skippedRecords.count(o.index) > 0;
                                                  }));
    g.objects = std::move(ctx.drawnObjects);
    return RenderResult::Drawn;
}

} // namespace

RenderResult RenderLayoutFile(const std::filesystem::path& fileName, gfx::Canvas* canvas,
                              int mode) {
    return Render(fileName, canvas, mode, Entry::Render, nullptr);
}

RenderResult RenderLayoutFile(const std::filesystem::path& fileName, gfx::Bitmap& bitmap, int mode,
                              int dpi) {
    gfx::RasterCanvas canvas(bitmap, dpi);
    return Render(fileName, &canvas, mode, Entry::Render, nullptr);
}

RenderResult PreviewLayoutFile(const std::filesystem::path& fileName, gfx::Bitmap& bitmap) {
    gfx::RasterCanvas canvas(bitmap);
    return Render(fileName, &canvas, kRenderModePreview, Entry::Preview, &bitmap);
}

// Passing no value returns to the file named by the header. The file is not opened here but read
// anew by each rendering.
void SetCardDataFileOverride(std::optional<std::filesystem::path> file) {
    CardDataOverride() = std::move(file);
}

// The reference is to the one shared object, which the next completed rendering overwrites; copy
// it to keep the values.
const RenderGeometry& LastRenderGeometry() {
    return Geometry();
}

} // namespace lm
