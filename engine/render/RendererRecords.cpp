#include "engine/render/RendererRecords.h"

#include "engine/common/MessageBoxes.h"
#include "engine/common/ProgressWindow.h"
#include "engine/layout/LayoutReadingValues.h"
#include "engine/render/RenderObjectsBarcode.h"
#include "engine/render/RenderObjectsPicture.h"
#include "engine/render/RenderObjectsPlaceholder.h"
#include "engine/render/RenderObjectsShape.h"
#include "engine/render/RenderText.h"
#include "engine/render/RenderTextFonts.h"
#include "platform/gfx/CanvasRaster.h"
#include "platform/text/NumberText.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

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
    ctx.skippedRecords.insert(index);
    if (ctx.recordErrorShown)
        return;
    ctx.recordErrorShown = true;
    ShowInfo("Record " + IntToStr(index) + " is not drawn: " + e.what());
}

bool& SeparateShadowForced() {
    static bool forced = false;
    return forced;
}

bool AllWhite(const QImage& image) {
    const std::vector<uchar> white(static_cast<size_t>(image.width()) * 3, 0xFF);
    for (int y = 0; y < image.height(); ++y)
        if (std::memcmp(image.constScanLine(y), white.data(), white.size()) != 0)
            return false;
    return true;
}

bool HasStripeTexts(const RenderContext& ctx, const AnsiString& header) {
    for (const char* key : {"mt1", "mt2", "mt3"})
        if (!ctx.Value(key, header).empty())
            return true;
    return false;
}

// True when the target can stand for the shadow (see DrawLayoutRecords).
bool TargetServesAsShadow(const RenderContext& ctx, const AnsiString& header, gfx::Size size) {
    if (SeparateShadowForced())
        return false;
    const auto* raster = dynamic_cast<const gfx::RasterCanvas*>(ctx.targetCanvas);
    if (raster == nullptr)
        return false;
    const QImage* image = raster->Plain24BitImage();
    if (image == nullptr || image->width() != size.Width || image->height() != size.Height)
        return false;
    if (raster->Origin().X != 0 || raster->Origin().Y != 0 || raster->HasClipRect())
        return false;
    if (ctx.OffsetX() != 0 || ctx.OffsetY() != 0 || HasStripeTexts(ctx, header))
        return false;
    return AllWhite(*image);
}

// The shadow bitmap of the last rendering on this thread, kept so that the next one of the
// same size reuses its memory.
std::unique_ptr<gfx::Bitmap>& SpareShadow() {
    thread_local std::unique_ptr<gfx::Bitmap> spare;
    return spare;
}

// A 24-bit bitmap of Size, white at least within Area (a new one is white all over).
std::unique_ptr<gfx::Bitmap> WhiteShadow(gfx::Size size, const gfx::Rect& area) {
    std::unique_ptr<gfx::Bitmap> shadow = std::move(SpareShadow());
    if (!shadow || shadow->Width() != size.Width || shadow->Height() != size.Height ||
        shadow->Format() != gfx::PixelFormat::Bpp24 || !shadow->Image().isDetached())
        return std::make_unique<gfx::Bitmap>(size.Width, size.Height);
    shadow->Transparent = false;
    shadow->TransparentColor = 0;
    QImage& image = shadow->Image();
    const gfx::Rect part = area.Intersect(gfx::Rect{0, 0, size.Width, size.Height});
    for (int y = part.Top; y < part.Bottom; ++y)
        std::memset(image.scanLine(y) + 3 * part.Left, 0xFF, static_cast<size_t>(part.Width()) * 3);
    return shadow;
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

namespace {

// The part of the shadow (Whole) that drawing the record onto the target reads: a picture
// what lies under its rectangle (its transparency and effects are composed with it), a text
// of an opacity under 100 what lies under its lines (taken as the whole shadow). Empty for
// every other record. Reads are found before anything is drawn, so this must never say less
// than the drawing reads.
gfx::Rect ShadowReadOf(const RenderContext& ctx, const AnsiString& record, int mode,
                       const gfx::Rect& whole) {
    try {
        const AnsiString type = GetLayoutValue("typ", record, 100);
        if (IsLeftOutByPrintRule(type, record, mode))
            return {};
        if (type == "fim" || type == "pho")
            return ctx.ObjectRect(record).Intersect(whole);
        if (IsTextType(type) && TextOpacity(ctx, record) < 100)
            return whole;
        return {};
    } catch (const std::exception&) {
        return whole;
    }
}

// Element I: the part of the shadow read by records I and after (the last element is empty).
// With a plain shadow, the whole shadow for every element.
std::vector<gfx::Rect> LaterShadowReads(RenderContext& ctx, const AnsiStringList& lines, int mode,
                                        gfx::Size size, bool plain) {
    const gfx::Rect whole{0, 0, size.Width, size.Height};
    std::vector<gfx::Rect> later(lines.size() + 1, plain ? whole : gfx::Rect{});
    if (plain || size.Width <= 0)
        return later;
    for (std::size_t i = lines.size(); i-- > 0;)
        later[i] = later[i + 1].United(ShadowReadOf(ctx, lines[i], mode, whole));
    return later;
}

} // namespace

void DrawLayoutRecords(RenderContext& ctx, const AnsiStringList& lines, int mode,
                       double verticalOffset, double horizontalOffset) {
    if (lines.empty() || ctx.targetCanvas == nullptr)
        return;
    // A one-bit target is quantised once, when the records are drawn.
    const gfx::CanvasBatch batch(*ctx.targetCanvas);
    const AnsiString& header = lines[0];
    const double cardWidth = ctx.Number("wid", header);
    const double cardHeight = ctx.Number("hei", header);
    ctx.horizontalOffsetMm = horizontalOffset;
    ctx.verticalOffsetMm = verticalOffset;

    const gfx::Size size = ShadowSize(ctx, cardWidth, cardHeight, verticalOffset, horizontalOffset);
    const bool plain = SeparateShadowForced();
    // The shadow is kept only where later records read it: each record goes onto it clipped
    // to what the records after it read, and none at all when nothing is read.
    const std::vector<gfx::Rect> later = LaterShadowReads(ctx, lines, mode, size, plain);
    const bool read = size.Width > 0 && !later[0].IsEmpty();
    std::unique_ptr<gfx::Bitmap> shadow;
    std::unique_ptr<gfx::RasterCanvas> shadowCanvas;
    const bool shared = read && TargetServesAsShadow(ctx, header, size);
    if (shared) {
        ctx.shadowIsTarget = true;
    } else if (read) {
        shadow = WhiteShadow(size, later[0]);
        shadowCanvas = std::make_unique<gfx::RasterCanvas>(*shadow, ctx.dpiX);
        shadowCanvas->SetDpi(ctx.dpiX, ctx.dpiY);
        shadowCanvas->Brush().SetStyle(gfx::BrushStyle::Clear);
    }
    ctx.shadowBitmap = shadow.get();
    ctx.shadowCanvas = shared ? ctx.targetCanvas : shadowCanvas.get();
    struct ShadowReset {
        RenderContext& c;
        std::unique_ptr<gfx::RasterCanvas>& canvas;
        std::unique_ptr<gfx::Bitmap>& bitmap;
        ~ShadowReset() {
            c.shadowBitmap = nullptr;
            c.shadowCanvas = nullptr;
            c.shadowIsTarget = false;
            canvas.reset();
            if (bitmap)
                SpareShadow() = std::move(bitmap);
        }
    } reset{ctx, shadowCanvas, shadow};
    // Fonts and text widths are measured once on the shadow too.
    std::optional<gfx::CanvasBatch> shadowBatch;
    if (shadowCanvas)
        shadowBatch.emplace(*shadowCanvas);

    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
        if (ProgressWindow() != nullptr)
            StepProgress();
        DrawLayoutObject(ctx, i, lines, mode, *ctx.targetCanvas, verticalOffset, horizontalOffset,
                         cardWidth, cardHeight);
        const gfx::Rect& readAfter = later[static_cast<std::size_t>(i) + 1];
        if (!shadowCanvas || readAfter.IsEmpty())
            continue;
        if (!plain)
            shadowCanvas->SetClipRect(readAfter);
        DrawLayoutObject(ctx, i, lines, mode, *shadowCanvas, verticalOffset, horizontalOffset,
                         cardWidth, cardHeight);
    }
}

SeparateShadowScope::SeparateShadowScope() : before_(SeparateShadowForced()) {
    SeparateShadowForced() = true;
}

SeparateShadowScope::~SeparateShadowScope() {
    SeparateShadowForced() = before_;
}

void DrawLayoutObject(RenderContext& ctx, int index, const AnsiStringList& lines, int mode,
                      gfx::Canvas& canvas, double verticalOffset, double horizontalOffset,
                      double cardWidth, double cardHeight) {
    const bool toShadow = ctx.IsShadow(canvas);
    if (!toShadow)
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
