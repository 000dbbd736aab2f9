#include "engine/render/RendererRecords.h"

#include "engine/common/MessageBoxes.h"
#include "engine/common/ProgressWindow.h"
#include "engine/layout/LayoutReadingValues.h"
#include "engine/render/RenderObjectsBarcode.h"
#include "engine/render/RenderObjectsPicture.h"
#include "engine/render/RenderObjectsPlaceholder.h"
#include "engine/render/RenderObjectsShape.h"
#include "engine/render/RenderText.h"
#include "platform/gfx/CanvasRaster.h"
#include "platform/text/NumberText.h"

#include <algorithm>
#include <memory>

namespace lm {

namespace {

// The shadow bitmap covers the card from the target's origin, at most the target's size.
gfx::Size ShadowSize(const RenderContext& ctx, double cardWidth, double cardHeight,
                     double verticalOffset, double horizontalOffset) {
    int w = ctx.PixelsX(cardWidth + horizontalOffset);
    int h = ctx.PixelsY(cardHeight + verticalOffset);
    if (ctx.targetCanvas != nullptr) {
        const gfx::Size device = ctx.targetCanvas->DeviceSize();
        w = std::min(w, device.Width);
        h = std::min(h, device.Height);
    }
    w = std::max(w, 1);
    h = std::max(h, 1);
    if (static_cast<std::int64_t>(w) * h > gfx::kMaxBitmapPixels)
        return {};
    return {w, h};
}

void ReportSkippedRecord(RenderContext& ctx, int index, const std::exception& e) {
    if (ctx.recordErrorShown)
        return;
    ctx.recordErrorShown = true;
    ShowInfo("Record " + IntToStr(index) + " is not drawn: " + e.what());
}

bool IsTextType(const AnsiString& type) {
    return type == "ftx" || type == "dtx";
}

} // namespace

bool IsLeftOutByPrintRule(const AnsiString& type, const AnsiString& record, int mode) {
    const bool ruled = type == "ftx" || type == "dtx" || type == "bam" || type == "shp" ||
                       type == "fim" || type == "pho";
    return ruled && IsPrintMode(mode) && GetLayoutValue("prn", record, 100) == "0";
}

void DrawLayoutRecords(RenderContext& ctx, const AnsiStringList& lines, int mode,
                       double verticalOffset, double horizontalOffset) {
    if (lines.empty() || ctx.targetCanvas == nullptr)
        return;
    const AnsiString& header = lines[0];
    const double cardWidth = ctx.Number("wid", header);
    const double cardHeight = ctx.Number("hei", header);

    const gfx::Size size = ShadowSize(ctx, cardWidth, cardHeight, verticalOffset, horizontalOffset);
    std::unique_ptr<gfx::Bitmap> shadow;
    std::unique_ptr<gfx::RasterCanvas> shadowCanvas;
    if (size.Width > 0) {
        shadow = std::make_unique<gfx::Bitmap>(size.Width, size.Height);
        shadowCanvas = std::make_unique<gfx::RasterCanvas>(*shadow, ctx.dpiX);
        shadowCanvas->SetDpi(ctx.dpiX, ctx.dpiY);
        shadowCanvas->Brush().SetStyle(gfx::BrushStyle::Clear);
    }
    ctx.shadowBitmap = shadow.get();
    ctx.shadowCanvas = shadowCanvas.get();
    struct ShadowReset {
        RenderContext& c;
        ~ShadowReset() {
            c.shadowBitmap = nullptr;
            c.shadowCanvas = nullptr;
        }
    } reset{ctx};

    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
        if (ProgressWindow() != nullptr)
            StepProgress();
        DrawLayoutObject(ctx, i, lines, mode, *ctx.targetCanvas, verticalOffset, horizontalOffset,
                         cardWidth, cardHeight);
        if (ctx.shadowCanvas != nullptr)
            DrawLayoutObject(ctx, i, lines, mode, *ctx.shadowCanvas, verticalOffset,
                             horizontalOffset, cardWidth, cardHeight);
    }
}

void DrawLayoutObject(RenderContext& ctx, int index, const AnsiStringList& lines, int mode,
                      gfx::Canvas& canvas, double verticalOffset, double horizontalOffset,
                      double cardWidth, double cardHeight) {
    ctx.ProcessPendingEvents();
    ctx.cardPixelSize.Width = std::max(ctx.cardPixelSize.Width, ctx.PixelsX(cardWidth));
    ctx.cardPixelSize.Height = std::max(ctx.cardPixelSize.Height, ctx.PixelsY(cardHeight));
    if (index < 0 || index >= static_cast<int>(lines.size()))
        return;
    const AnsiString& record = lines[static_cast<std::size_t>(index)];
    const AnsiString type = GetLayoutValue("typ", record, 100);
    ctx.lines = &lines;
    ctx.recordIndex = index;
    ctx.mode = mode;
    ctx.horizontalOffsetMm = horizontalOffset;
    ctx.verticalOffsetMm = verticalOffset;
    const bool toShadow = ctx.IsShadow(canvas);

    if (type == "csz") {
        DrawMagStripeTexts(ctx, record, canvas);
        return;
    }
    const bool drawn = IsTextType(type) || type == "bam" || type == "shp" || type == "fim" ||
                       type == "pho" || type == "crd";
    if (!drawn || IsLeftOutByPrintRule(type, record, mode))
        return;
    if (type == "crd" && mode != kRenderModePreview && mode != kRenderModePlaceholders)
        return;
    try {
        if (!(ctx.Number("wid", record) > 0) || !(ctx.Number("hei", record) > 0))
            throw RenderValueError("no width or height");
        ctx.objectRect = ctx.ObjectRect(record);
        if (!toShadow)
            ctx.drawnObjects.push_back({index, type, ctx.objectRect});
        if (IsTextType(type))
            DrawTextObject(ctx, record, canvas, toShadow);
        else if (type == "bam")
            DrawBarcodeObject(ctx, record, canvas);
        else if (type == "shp")
            DrawShapeObject(ctx, record, canvas);
        else if (type == "fim")
            DrawFixedPictureObject(ctx, record, canvas);
        else if (type == "pho")
            DrawDynamicPictureObject(ctx, record, canvas);
        else
            DrawCardPlaceholder(ctx, record, canvas);
    } catch (const LayoutValueError& e) {
        ReportSkippedRecord(ctx, index, e);
    } catch (const RenderValueError& e) {
        ReportSkippedRecord(ctx, index, e);
    }
}

} // namespace lm
