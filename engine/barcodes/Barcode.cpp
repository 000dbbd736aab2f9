/*
 * Draws a linear barcode of the chosen kind into a rectangle on a canvas. DrawBarcode sets up the
 * canvas's pen and brush, hands a BarcodeBars object to the symbology's draw function, then puts
 * the saved colours and styles back. The draw functions return nothing, so success is read from
 * the count of painted bars. The bitmap variant wraps its bitmap in a raster canvas and takes the
 * same path.
 */
#include "engine/barcodes/Barcode.h"

#include "engine/barcodes/BarcodeBars.h"
#include "engine/barcodes/BarcodeCode128.h"
#include "engine/barcodes/BarcodeCode39.h"
#include "engine/barcodes/BarcodeInterleaved2of5.h"
#include "engine/barcodes/BarcodePlessey.h"
#include "platform/gfx/CanvasRaster.h"

namespace lm {

bool DrawBarcode(const AnsiString& text, BarcodeKind kind, int top, int left, int width, int height,
                 int angle, gfx::Canvas& canvas) {
    if (text.empty())
        return false;
    int painted = 0;
    gfx::Pen& pen = canvas.Pen();
    gfx::Brush& brush = canvas.Brush();
    // Copied before the changes below, because pen and brush are references and would later show
    // the new values.
    const gfx::Color penColor = pen.Color(), brushColor = brush.Color();
    const gfx::PenStyle penStyle = pen.Style();
    const gfx::BrushStyle brushStyle = brush.Style();
    pen.SetWidth(1);
    pen.SetStyle(gfx::PenStyle::Solid);
    brush.SetStyle(gfx::BrushStyle::Solid);

    // An empty rectangle skips the drawing but still reaches the restoring code, with painted left
    // at 0.
    if (width > 0 && height > 0) {
        pen.SetColor(gfx::kBlack);
        brush.SetColor(gfx::kBlack);
        BarcodeBars bars(canvas, top, left, width, height, angle);
        switch (kind) {
        case BarcodeCode39:
            DrawCode39(text, bars);
            break;
        case BarcodeInterleaved2of5:
            DrawInterleaved2of5(text, bars);
            break;
        case BarcodeEan128:
            DrawCode128(text, true, bars);
            break;
        case BarcodeCode128:
            DrawCode128(text, false, bars);
            break;
        case BarcodePlessey:
            DrawPlessey(text, bars);
            break;
        default:
            break;
        }
        painted = bars.PaintedBars();
    }

    pen.SetColor(penColor);
    pen.SetStyle(penStyle);
    brush.SetColor(brushColor);
    brush.SetStyle(brushStyle);
    return painted > 0;
}

bool DrawBarcodeToBitmap(const AnsiString& text, BarcodeKind kind, int angle, gfx::Bitmap& bitmap) {
    if (text.empty() || bitmap.Empty())
        return false;
    gfx::RasterCanvas canvas(bitmap);
    return DrawBarcode(text, kind, 0, 0, bitmap.Width(), bitmap.Height(), angle, canvas);
}

} // namespace lm
