#pragma once
// Layout files and renderings for the renderer tests.
#include "engine/render/Renderer.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/CanvasRaster.h"
#include "platform/text/AnsiString.h"
#include "tests/support/TestSupport.h"

#include <initializer_list>
#include <string>

namespace lm::test {

// One record: the items as key + value, each followed by a TAB.
inline AnsiString Rec(std::initializer_list<AnsiString> items) {
    AnsiString r;
    for (const AnsiString& item : items)
        r += item + "\t";
    return r;
}

// A card header of Width x Height millimetres, optionally naming a data table.
inline AnsiString CardHeader(const AnsiString& width = "85.60", const AnsiString& height = "54.00",
                             const AnsiString& table = AnsiString()) {
    AnsiString h = Rec({"typcsz", "wid" + width, "hei" + height});
    if (!table.empty())
        h += "tbl" + table + "\t";
    return h;
}

// Writes the records as a plain layout file in Folder.
inline std::filesystem::path WriteLayout(const TempFolder& folder,
                                         std::initializer_list<AnsiString> records,
                                         const std::string& name = "card.lma") {
    std::string text;
    for (const AnsiString& r : records)
        text += r + "\r\n";
    return folder.write(name, text);
}

// The layout rendered onto a white 24-bit bitmap of Width x Height at Dpi.
inline gfx::Bitmap RenderToBitmap(const std::filesystem::path& layout, int mode, int width,
                                  int height, int dpi, RenderResult* result = nullptr) {
    gfx::Bitmap bitmap(width, height);
    gfx::RasterCanvas canvas(bitmap, dpi);
    canvas.SetDpi(dpi, dpi);
    const RenderResult r = RenderLayoutFile(layout, &canvas, mode);
    if (result != nullptr)
        *result = r;
    return bitmap;
}

inline bool IsRed(gfx::Color c) {
    return gfx::RedOf(c) > 200 && gfx::GreenOf(c) < 60 && gfx::BlueOf(c) < 60;
}
inline bool IsWhite(gfx::Color c) {
    return c == gfx::kWhite;
}
inline bool IsDark(gfx::Color c) {
    return gfx::RedOf(c) < 80 && gfx::GreenOf(c) < 80 && gfx::BlueOf(c) < 80;
}

} // namespace lm::test
