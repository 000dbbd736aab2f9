/*
 * Draws a DataMatrix symbol scaled to a pixel rectangle. DrawDataMatrix settles the module counts
 * and the extent, gets the module matrix from EncodeDataMatrix and passes it to PaintModules.
 * Failures, exceptions included, come back as -1.
 */
#include "engine/barcodes/DataMatrix.h"

#include "engine/barcodes/DataMatrixEncode.h"
#include "engine/common/Paths.h"

#include <cstdint>

namespace lm {

namespace {

// The cast makes characters of 128 and above count as visible even where char is signed. An empty
// text is blank.
bool IsBlank(const AnsiString& text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) > ' ')
            return false;
    return true;
}

// Edge of module I of Count spread over Extent pixels from Origin.
int Edge(int origin, int extent, int i, int count) {
    // Multiplying in 64 bits before dividing avoids overflow and spreads the remainder: 100 pixels
    // over 12 modules gives edges 0, 8, 16, 25. Neighbours share an edge, so no gaps appear.
    return origin + static_cast<int>(static_cast<std::int64_t>(extent) * i / count);
}

void PaintModules(const DataMatrixModules& m, gfx::Canvas& canvas, int x, int y, int width,
                  int height) {
    gfx::Brush& brush = canvas.Brush();
    const gfx::Color color = brush.Color();
    const gfx::BrushStyle style = brush.Style();
    brush.SetColor(gfx::kBlack);
    brush.SetStyle(gfx::BrushStyle::Solid);
    for (int r = 0; r < m.Rows; ++r) {
        const int top = Edge(y, height, r, m.Rows), bottom = Edge(y, height, r + 1, m.Rows);
        for (int c = 0; c < m.Cols;) {
            if (!m.At(r, c)) {
                ++c;
                continue;
            }
            // Adjacent dark modules in a row are joined into one fill.
            int end = c + 1;
            while (end < m.Cols && m.At(r, end))
                ++end;
            canvas.FillRect({Edge(x, width, c, m.Cols), top, Edge(x, width, end, m.Cols), bottom});
            c = end;
        }
    }
    brush.SetColor(color);
    brush.SetStyle(style);
}

} // namespace

AnsiString FindDataMatrixDll() {
    return ModuleFileName();
}

int DrawDataMatrix(const AnsiString& text, gfx::Canvas& canvas, int cols, int rows, int x, int y,
                   int width, int height) {
    try {
        if (IsBlank(text) || FindDataMatrixDll().empty())
            return -1;
        if (cols == 0 || rows == 0)
            DataMatrixSymbolSize(text, cols, rows);
        // Must follow the size choice above, since a zero extent takes the final module count.
        if (width == 0)
            width = cols;
        if (height == 0)
            height = rows;
        if (cols == 0 || rows == 0 || width < 0 || height < 0)
            return -1;
        const auto modules = EncodeDataMatrix(text, cols, rows);
        if (!modules)
            return -1;
        PaintModules(*modules, canvas, x, y, width, height);
        return 0;
    } catch (...) {
        return -1;
    }
}

} // namespace lm
