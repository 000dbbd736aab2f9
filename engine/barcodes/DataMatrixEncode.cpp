/*
 * Produces the module matrix of a DataMatrix symbol through libdmtx and remembers recent results.
 * EncodeDataMatrix looks in a shared cache first; on a miss Encode maps the requested size to a
 * libdmtx index, EncodeAt tries the encoding schemes in turn, and the modules are copied out top
 * row first.
 */
#include "engine/barcodes/DataMatrixEncode.h"

#include "engine/barcodes/DataMatrixSizes.h"

#include <dmtx.h>

#include <array>
#include <deque>
#include <memory>
#include <mutex>

namespace lm {

namespace {

// libdmtx's size index of a wide or square symbol, or -1.
int SizeIndex(int rows, int cols) {
    for (int idx = DmtxSymbol10x10; idx <= DmtxSymbol16x48; ++idx)
        if (dmtxGetSymbolAttribute(DmtxSymAttribSymbolRows, idx) == rows &&
            dmtxGetSymbolAttribute(DmtxSymAttribSymbolCols, idx) == cols)
            return idx;
    return -1;
}

struct EncodeDeleter {
    // dmtxEncodeDestroy takes the address of a pointer; passing that of the parameter is enough,
    // as unique_ptr drops its own copy.
    void operator()(DmtxEncode* enc) const { dmtxEncodeDestroy(&enc); }
};
using EncodePtr = std::unique_ptr<DmtxEncode, EncodeDeleter>;

// The first scheme that fits the text into the size wins.
constexpr std::array kSchemes = {DmtxSchemeAutoBest, DmtxSchemeAscii, DmtxSchemeC40, DmtxSchemeText,
                                 DmtxSchemeBase256};

EncodePtr EncodeAt(const AnsiString& text, int sizeIdx) {
    std::vector<unsigned char> bytes(text.begin(), text.end());
    for (int scheme : kSchemes) {
        // A fresh encoder for each scheme, so a failed attempt leaves no state behind for the
        // next.
        EncodePtr enc(dmtxEncodeCreate());
        if (!enc)
            return nullptr;
        dmtxEncodeSetProp(enc.get(), DmtxPropScheme, scheme);
        dmtxEncodeSetProp(enc.get(), DmtxPropSizeRequest, sizeIdx);
        dmtxEncodeSetProp(enc.get(), DmtxPropMarginSize, 0);
        dmtxEncodeSetProp(enc.get(), DmtxPropModuleSize, 1);
        if (dmtxEncodeDataMatrix(enc.get(), static_cast<int>(bytes.size()), bytes.data()) ==
                DmtxPass &&
            enc->region.sizeIdx == sizeIdx)
            return enc;
    }
    return nullptr;
}

std::optional<DataMatrixModules> Encode(const AnsiString& text, int cols, int rows) {
    if (text.empty() || !IsDataMatrixSize(cols, rows))
        return std::nullopt;
    // The size lookup is done in the wide form, so a tall request swaps its sides here and is
    // turned when the modules are copied.
    const bool tall = rows > cols;
    const int wideRows = tall ? cols : rows, wideCols = tall ? rows : cols;
    const int sizeIdx = SizeIndex(wideRows, wideCols);
    if (sizeIdx < 0)
        return std::nullopt;
    EncodePtr enc = EncodeAt(text, sizeIdx);
    if (!enc)
        return std::nullopt;

    DataMatrixModules out;
    out.Rows = rows;
    out.Cols = cols;
    out.Dark.assign(static_cast<std::size_t>(rows) * cols, false);
    for (int r = 0; r < wideRows; ++r) {
        for (int c = 0; c < wideCols; ++c) {
            // libdmtx counts symbol rows from the bottom.
            const bool dark = dmtxSymbolModuleStatus(enc->message, sizeIdx, wideRows - 1 - r, c) &
                              DmtxModuleOnRGB;
            // A quarter turn clockwise: wide (r, c) goes to tall (c, wideRows - 1 - r).
            const int row = tall ? c : r, col = tall ? wideRows - 1 - r : c;
            // For 8 columns by 18 rows, the wide symbol has 8 rows: its bottom left module (7, 0)
            // lands at (0, 0) and its top left (0, 0) at row 0, column 7.
            out.Dark[static_cast<std::size_t>(row) * cols + col] = dark;
        }
    }
    return out;
}

// The library's encoding is costly and every rendering draws a symbol twice (target and
// shadow) and cards repeat; the last symbols are kept.
struct SymbolCache {
    struct Entry {
        AnsiString text;
        int cols, rows;
        std::optional<DataMatrixModules> modules;
    };
    static constexpr std::size_t kSize = 32;
    std::mutex lock;
    std::deque<Entry> entries;
};

} // namespace

std::optional<DataMatrixModules> EncodeDataMatrix(const AnsiString& text, int cols, int rows) {
    static SymbolCache cache;
    {
        // The lock covers the search and the copy of the result, but not the slow encoding below.
        // Two threads missing on the same text may therefore both encode it and store it twice.
        std::lock_guard guard(cache.lock);
        for (const auto& e : cache.entries) {
            if (e.cols == cols && e.rows == rows && e.text == text)
                return e.modules;
        }
    }
    std::optional<DataMatrixModules> modules = Encode(text, cols, rows);
    std::lock_guard guard(cache.lock);
    // Failed encodings are stored too, so a text that does not fit is not tried again while its
    // entry lasts. A hit does not move an entry, so the 33rd insertion drops the one stored first.
    cache.entries.push_front({text, cols, rows, modules});
    if (cache.entries.size() > SymbolCache::kSize)
        cache.entries.pop_back();
    return modules;
}

} // namespace lm
