/*
 * Draws a layout into memory or a temporary file and writes the output only after the drawing has
 * succeeded. RenderLayout first checks the options and settles the size in pixels, then sets the
 * printer and the data file, which must be in place before drawing, and then draws through a PDF,
 * 24-bit or 1-bit canvas. Each file format ends in the same byte string, which is written in one
 * step. Without an output the drawing still takes place on a bitmap, because the geometry is a
 * result of the last rendering.
 */
#include "Render.h"

#include "engine/common/StringHelpers.h"
#include "engine/layout/LayoutReadingFiles.h"
#include "engine/layout/LayoutReadingValues.h"
#include "engine/layout/LayoutRecordsFile.h"
#include "engine/render/Renderer.h"
#include "engine/render/RendererPrinter.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/BmpCodec.h"
#include "platform/gfx/CanvasOneBit.h"
#include "platform/gfx/CanvasPrinter.h"
#include "platform/gfx/CanvasRaster.h"
#include "platform/text/Cp1252.h"
#include "platform/text/Rounding.h"
#include "platform/text/ShownText.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryFile>
#include <charconv>
#include <filesystem>
#include <memory>

namespace lm::tools {

namespace {

enum class Output { None, Png, Bmp, Pdf };

// None and nullopt differ: no path means that no file is wanted, while an unknown extension is a
// usage error. Case does not matter, so card.PNG is a PNG.
std::optional<Output> OutputKind(const std::string& path) {
    if (path.empty())
        return Output::None;
    std::string ext = std::filesystem::path(path).extension().string();
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext == ".png")
        return Output::Png;
    if (ext == ".bmp")
        return Output::Bmp;
    if (ext == ".pdf")
        return Output::Pdf;
    return std::nullopt;
}

// WxH within the side and pixel limits; false with Error set otherwise.
bool ParseSize(const std::string& text, gfx::Size& size, std::string& error) {
    // Set in advance for every format failure below and left set on success, so it has a meaning
    // only when false is returned.
    error = "--size needs WxH in pixels, each side 1 to " + std::to_string(kMaxSide) + ", not \"" +
            ShownText(text) + "\"";
    const std::size_t x = text.find_first_of("xX");
    if (x == std::string::npos)
        return false;
    // The whole part must be a number from 1 to kMaxSide. 800x600x2 fails, because its second part
    // is 600x2, and so does 800x with nothing after the x.
    auto number = [](std::string_view s, int& out) {
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        return ec == std::errc() && p == s.data() + s.size() && out > 0 && out <= kMaxSide;
    };
    const std::string_view all(text);
    if (!number(all.substr(0, x), size.Width) || !number(all.substr(x + 1), size.Height))
        return false;
    // Two valid sides can still be too much together: 20000x20000 is 400 megapixels.
    if (std::int64_t(size.Width) * size.Height > gfx::kMaxBitmapPixels) {
        error = "--size " + text + " is more than the limit of 100 megapixels";
        return false;
    }
    return true;
}

// The card's size in pixels at Dpi from the layout's header; 1 x 1 when it cannot be read
// (the renderer then reports the layout).
gfx::Size CardSize(const std::string& layout, int dpi) {
    AnsiStringList lines;
    EmbeddedImageCache images;
    try {
        if (OpenLayoutFile(layout, lines, images) && !lines.empty()) {
            const double w = StrToFloatAnySep(GetLayoutValue("wid", lines[0], 100));
            const double h = StrToFloatAnySep(GetLayoutValue("hei", lines[0], 100));
            // Millimetres to pixels: a width of 85.6 at 96 dpi gives 85.6 * 96 / 25.4, about
            // 323.5, and a height of 54 gives about 204.1.
            const double pw = w * dpi / 25.4;
            const double ph = h * dpi / 25.4;
            // Under half a pixel a side would round to 0, and 1e9 keeps the result inside an int;
            // a value that is not a number fails these tests too.
            if (pw >= 0.5 && ph >= 0.5 && pw < 1e9 && ph < 1e9)
                return {RoundToInt(pw), RoundToInt(ph)};
        }
    } catch (const std::exception&) {
    }
    return {1, 1};
}

// Restores the renderer's printer canvas when the rendering ends, also by an exception.
class PrinterCanvasScope {
public:
    // Only one scope may be active at a time, since its end sets the canvas to null and not to the
    // one before.
    explicit PrinterCanvasScope(gfx::Canvas* canvas) { Printer().canvas = canvas; }
    ~PrinterCanvasScope() { Printer().canvas = nullptr; }
    PrinterCanvasScope(const PrinterCanvasScope&) = delete;
    PrinterCanvasScope& operator=(const PrinterCanvasScope&) = delete;
};

const char* ResultText(RenderResult r) {
    switch (r) {
    case RenderResult::Drawn:
        return "drawn";
    case RenderResult::MissingFile:
        return "the file does not exist";
    case RenderResult::NoRecords:
        return "the layout holds no records";
    case RenderResult::BadHeader:
        return "the first record is not a card size record";
    case RenderResult::NoCanvas:
        return "no canvas";
    case RenderResult::Busy:
        return "another rendering is in progress";
    }
    return "unknown";
}

// Flips whole bytes, padding included: a 1-bit row of 324 pixels fills 40.5 bytes, so the unused
// bits at its end change as well.
void InvertBitmap(gfx::Bitmap& bitmap) {
    for (int y = 0; y < bitmap.Height(); ++y) {
        std::uint8_t* row = bitmap.ScanLine(y);
        for (int i = 0; i < bitmap.BytesPerLine(); ++i)
            row[i] = static_cast<std::uint8_t>(~row[i]);
    }
}

// Prints what the last rendering left behind, so it must follow a successful one. Each object line
// ends with left, top, width and height.
void DumpGeometry(std::ostream& out) {
    const RenderGeometry& g = LastRenderGeometry();
    out << "scale " << g.scalePercent << "\n"
        << "offset-mm " << g.horizontalOffsetMm << " " << g.verticalOffsetMm << "\n"
        << "offset-px " << g.offsetX << " " << g.offsetY << "\n"
        << "pixels-per-mm " << g.pixelsPerMmX << " " << g.pixelsPerMmY << "\n"
        << "card-px " << g.cardPixelSize.Width << " " << g.cardPixelSize.Height << "\n";
    for (const RenderedObject& o : g.objects)
        out << "object " << o.index << " " << AnsiToUtf8(o.type) << " " << o.rect.Left << " "
            << o.rect.Top << " " << o.rect.Width() << " " << o.rect.Height() << "\n";
}

} // namespace

int RenderLayout(const RenderOptions& options, std::ostream& out, std::ostream& err) {
    const std::string layoutName = ShownText(options.layout);
    const std::string outputName = ShownText(options.output);
    const std::optional<Output> kind = OutputKind(options.output);
    if (!kind) {
        err << "layout-render: the output must end in .png, .bmp or .pdf\n";
        return 2;
    }
    const int dpi = options.dpi.value_or(96);
    gfx::Size size;
    if (options.size) {
        std::string error;
        if (!ParseSize(*options.size, size, error)) {
            err << "layout-render: " << error << "\n";
            return 2;
        }
    } else {
        size = CardSize(options.layout, dpi);
        // A PDF needs no bitmap of this size and is not held to the limits; a run for the geometry
        // alone draws on a bitmap and is. A --size was already checked by ParseSize.
        if (*kind != Output::Pdf &&
            (size.Width > kMaxSide || size.Height > kMaxSide ||
             std::int64_t(size.Width) * size.Height > gfx::kMaxBitmapPixels)) {
            err << "layout-render: the card at --dpi " << dpi << " is " << size.Width << " x "
                << size.Height << " pixels, more than the limit of 100 megapixels (or " << kMaxSide
                << " a side); choose a lower --dpi or a --size\n";
            return 2;
        }
    }
    const bool oneBit = options.bpp.value_or(24) == 1;
    if (oneBit && *kind == Output::Pdf) {
        err << "layout-render: --bpp 1 is for PNG and BMP output\n";
        return 2;
    }
    if (options.printerName) {
        Printer().printers = {Utf8ToAnsi(*options.printerName)};
        Printer().printerIndex = 0;
    }
    if (options.dataFile)
        SetCardDataFileOverride(std::filesystem::path(*options.dataFile));
    const int mode = options.mode.value_or(-1);

    try {
        std::string bytes;
        if (*kind == Output::Pdf) {
            // The PDF is made in a temporary file and copied to the output only when complete.
            QTemporaryFile temp(QDir::tempPath() + "/layout-render-XXXXXX.pdf");
            if (!temp.open()) {
                err << "layout-render: cannot create a temporary file\n";
                return 1;
            }
            // Only the unique name is needed here; the canvas writes to the file by that name. The
            // file is removed when temp is destroyed, on an early return too.
            temp.close();
            RenderResult r;
            {
                // The page is measured back in millimetres: 324 pixels at 96 dpi give 324 * 25.4 /
                // 96, about 85.7. The block ends the canvas before the file is read back.
                gfx::PrinterCanvas pdf(temp.fileName(), size.Width * 25.4 / dpi,
                                       size.Height * 25.4 / dpi, dpi);
                if (!pdf.IsActive()) {
                    err << "layout-render: cannot write " << outputName << "\n";
                    return 1;
                }
                // Declared after pdf, so the printer's pointer is cleared before the canvas is
                // destroyed.
                PrinterCanvasScope scope(&pdf);
                r = RenderLayoutFile(options.layout, &pdf, mode);
                pdf.EndDoc();
            }
            if (r != RenderResult::Drawn) {
                err << "layout-render: cannot render " << layoutName << ": " << ResultText(r)
                    << "\n";
                return 1;
            }
            QFile written(temp.fileName());
            if (!written.open(QIODevice::ReadOnly)) {
                err << "layout-render: cannot write " << outputName << "\n";
                return 1;
            }
            bytes = written.readAll().toStdString();
        } else {
            gfx::Bitmap bitmap(size.Width, size.Height,
                               oneBit ? gfx::PixelFormat::Bpp1 : gfx::PixelFormat::Bpp24);
            std::unique_ptr<gfx::RasterCanvas> canvas;
            if (oneBit)
                canvas = std::make_unique<gfx::OneBitCanvas>(bitmap, dpi);
            else
                canvas = std::make_unique<gfx::RasterCanvas>(bitmap, dpi);
            canvas->SetDpi(dpi, dpi);
            const RenderResult r = RenderLayoutFile(options.layout, canvas.get(), mode);
            // The canvas is destroyed before the pixels are inverted or encoded, so nothing is
            // drawn into them afterwards.
            canvas.reset();
            if (r != RenderResult::Drawn) {
                err << "layout-render: cannot render " << layoutName << ": " << ResultText(r)
                    << "\n";
                return 1;
            }
            if (options.invert) {
                if (oneBit)
                    InvertBitmap(bitmap);
                else
                    bitmap.Image().invertPixels();
            }
            if (*kind == Output::Bmp) {
                const std::vector<std::uint8_t> bmp = gfx::WriteBmp(bitmap);
                bytes.assign(bmp.begin(), bmp.end());
            } else if (*kind == Output::Png) {
                QByteArray png;
                QBuffer buffer(&png);
                buffer.open(QIODevice::WriteOnly);
                if (!bitmap.Image().save(&buffer, "PNG")) {
                    err << "layout-render: cannot encode " << outputName << "\n";
                    return 1;
                }
                bytes = png.toStdString();
            }
        }
        // A result of Drawn can still mean that nothing was put on the card. This is tested before
        // the write, so such a run leaves an older output file as it was.
        if (LastRenderGeometry().nothingDrawn) {
            err << "layout-render: nothing of " << layoutName << " could be drawn\n";
            return 1;
        }
        if (*kind != Output::None)
            WriteFileAtomically(options.output, bytes);
    } catch (const std::exception& e) {
        err << "layout-render: cannot render " << layoutName << ": "
            << ShownText(std::string(e.what())) << "\n";
        return 1;
    }
    // Reached only after the drawing and any write succeeded, so a failed run prints no geometry.
    if (options.dumpGeometry)
        DumpGeometry(out);
    return 0;
}

} // namespace lm::tools
