#pragma once
// ECC200 symbol sizes and the square symbols' data capacities, and the choice of a square
// size for a text.
#include "platform/text/AnsiString.h"

#include <optional>

namespace lm {

// A symbol of Rows x Cols modules.
struct DataMatrixSize {
    int Rows = 0;
    int Cols = 0;
    friend bool operator==(const DataMatrixSize&, const DataMatrixSize&) = default;
};

// Capacity columns of DataMatrixSymbolSize.
enum class DataMatrixCapacity { Numeric, Alphanumeric, Byte };

// True for an ECC200 size: the 24 square ones and the six rectangular ones of 8 x 18, 8 x 32,
// 12 x 26, 12 x 36, 16 x 36 and 16 x 48 (rows x columns), these also turned (taller than
// wide).
bool IsDataMatrixSize(int cols, int rows);
// The column Text is measured in: Cols 1 numeric, 2 alphanumeric; Cols 0 by the text's
// content (all digits numeric; below 128 and all of one case alphanumeric); else byte.
DataMatrixCapacity DataMatrixCapacityFor(const AnsiString& text, int cols);
// Side of the smallest square symbol holding Length characters of the column; none when even
// the 144 x 144 symbol cannot.
std::optional<int> DataMatrixSquareSide(std::size_t length, DataMatrixCapacity capacity);
// Cols and Rows both become the side of the smallest square symbol for Text; unchanged when
// the text is too long for any.
void DataMatrixSymbolSize(const AnsiString& text, int& cols, int& rows);

} // namespace lm
