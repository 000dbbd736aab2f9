#pragma once
// ECC200 module matrix of a text at a given symbol size, encoded by libdmtx.
#include "platform/text/AnsiString.h"

#include <optional>
#include <vector>

namespace lm {

// Rows x Cols dark (true) or light modules, row 0 at the top, finder pattern included.
struct DataMatrixModules {
    int Rows = 0;
    int Cols = 0;
    std::vector<bool> Dark;
    bool At(int row, int col) const { return Dark[static_cast<std::size_t>(row) * Cols + col]; }
};

// The symbol of Text with Cols x Rows modules (an ECC200 size; a rectangular size given tall
// is the wide symbol turned a quarter turn clockwise). None for another size, an empty text,
// or a text the size cannot hold.
std::optional<DataMatrixModules> EncodeDataMatrix(const AnsiString& text, int cols, int rows);

} // namespace lm
