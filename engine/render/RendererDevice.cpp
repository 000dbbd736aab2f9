/*
 * Decides from the resolution, colour depth and page size of a canvas, and from the selected
 * printer's name, whether pictures go out as device-independent bitmaps. IsDibTarget asks the same
 * of the active rendering's target.
 */
#include "engine/render/RendererDevice.h"

#include "engine/render/RenderContext.h"
#include "engine/render/RendererPrinter.h"
#include "platform/text/CaseRules.h"

namespace lm {

bool IsDibOutputDevice(const gfx::Canvas& dc) {
    using gfx::DeviceCap;
    const int bits = dc.GetDeviceCaps(DeviceCap::BitsPixel);
    if (bits == 1)
        return true;
    const int dpiX = dc.GetDeviceCaps(DeviceCap::LogPixelsX);
    const int dpiY = dc.GetDeviceCaps(DeviceCap::LogPixelsY);
    if (dpiX == 600 && dpiY == 600)
        return true;
    if (dpiX == 96 && dpiY == 96 && dc.GetDeviceCaps(DeviceCap::PhysicalWidth) > 0 &&
        dc.GetDeviceCaps(DeviceCap::PhysicalHeight) > 0)
        return true;
    // The name belongs to the selected printer and not to dc, so a match also holds for a bitmap
    // canvas.
    const AnsiString name = AsciiLower(CurrentPrinterName());
    if (name.find("acrobat pdf") != AnsiString::npos)
        return true;
    // The length check keeps size() - 3 from wrapping around on shorter names.
    if (name.size() >= 3 && name.compare(name.size() - 3, 3, "pdf") == 0)
        return true;
    if (name.find("rimage everest ii") != AnsiString::npos)
        return true;
    return dc.GetDeviceCaps(DeviceCap::NumColors) == 16777216 && bits == 24;
}

bool IsDibTarget() {
    const RenderContext* ctx = ActiveRenderContext();
    return ctx != nullptr && ctx->targetCanvas != nullptr && IsDibOutputDevice(*ctx->targetCanvas);
}

} // namespace lm
