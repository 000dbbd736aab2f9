/*
 * Checks Data Matrix dimensions and picks the smallest square symbol for a text. Two constant
 * tables drive it: the squares with three capacities each, and the rectangles stored with the
 * shorter side as rows. DataMatrixSymbolSize runs the chain: the incoming column count or the text
 * selects a capacity column, and the square table is searched for the first side that fits.
 * Rectangles take part in the validity check only and are not chosen for a text.
 */
#include "engine/barcodes/DataMatrixSizes.h"

#include "platform/text/CaseRules.h"

#include <algorithm>

namespace lm {

namespace {

struct SquareCapacity {
    int side;
    int numeric;
    int alphanumeric;
    int bytes;
};

// Rows must stay in ascending order, in the side and in each capacity column, because
// DataMatrixSquareSide returns the first row that fits as the smallest.
constexpr SquareCapacity kSquares[] = {
    {10, 6, 3, 1},           {12, 10, 6, 3},          {14, 16, 10, 6},
    {16, 24, 16, 10},        {18, 36, 25, 16},        {20, 44, 31, 20},
    {22, 60, 43, 28},        {24, 72, 52, 34},        {26, 88, 64, 42},
    {32, 124, 91, 60},       {36, 172, 127, 84},      {40, 228, 169, 112},
    {44, 288, 214, 142},     {48, 348, 259, 172},     {52, 408, 304, 202},
    {64, 560, 418, 278},     {72, 736, 550, 366},     {80, 912, 682, 454},
    {88, 1152, 862, 574},    {96, 1392, 1042, 694},   {104, 1632, 1222, 814},
    {120, 2100, 1573, 1048}, {132, 2608, 1954, 1302}, {144, 3116, 2335, 1556},
};

constexpr DataMatrixSize kRectangles[] = {{8, 18}, {8, 32}, {12, 26}, {12, 36}, {16, 36}, {16, 48}};

int CapacityOf(const SquareCapacity& s, DataMatrixCapacity capacity) {
    switch (capacity) {
    case DataMatrixCapacity::Numeric:
        return s.numeric;
    case DataMatrixCapacity::Alphanumeric:
        return s.alphanumeric;
    default:
        return s.bytes;
    }
}

} // namespace

bool IsDataMatrixSize(int cols, int rows) {
    if (cols == rows)
        return std::any_of(std::begin(kSquares), std::end(kSquares),
                           [cols](const SquareCapacity& s) { return s.side == cols; });
    // Both orientations map to one table entry: 32 columns by 8 rows and 8 columns by 32 rows are
    // both looked up as {8, 32}.
    const DataMatrixSize wide{std::min(rows, cols), std::max(rows, cols)};
    return std::find(std::begin(kRectangles), std::end(kRectangles), wide) != std::end(kRectangles);
}

DataMatrixCapacity DataMatrixCapacityFor(const AnsiString& text, int cols) {
    if (cols == 1)
        return DataMatrixCapacity::Numeric;
    if (cols == 2)
        return DataMatrixCapacity::Alphanumeric;
    if (cols != 0)
        return DataMatrixCapacity::Byte;
    // An empty text passes this test too and is measured as numeric.
    if (std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return DataMatrixCapacity::Numeric;
    const bool ascii = std::all_of(text.begin(), text.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 128; });
    // Digits and punctuation have no case, so "A1-B" equals its upper-case form and qualifies,
    // while "Ab" equals neither form and falls to bytes.
    if (ascii && (text == AsciiUpper(text) || text == AsciiLower(text)))
        return DataMatrixCapacity::Alphanumeric;
    return DataMatrixCapacity::Byte;
}

std::optional<int> DataMatrixSquareSide(std::size_t length, DataMatrixCapacity capacity) {
    for (const auto& s : kSquares)
        if (length <= static_cast<std::size_t>(CapacityOf(s, capacity)))
            return s.side;
    return std::nullopt;
}

void DataMatrixSymbolSize(const AnsiString& text, int& cols, int& rows) {
    // On entry cols is a selector, not a size, and it is read before being overwritten. With cols
    // 0 the seven digits "1234567" are numeric; side 10 holds 6, so both outputs become 12.
    if (const auto side = DataMatrixSquareSide(text.size(), DataMatrixCapacityFor(text, cols))) {
        cols = *side;
        rows = *side;
    }
}

} // namespace lm
