/*
 * Checks DataMatrix symbols from the choice of a size through the module matrix to the painted
 * pixels, and finally reads them back with an external decoder. DataMatrixSymbolSize turns a text
 * into a size, EncodeDataMatrix turns text and size into modules, and DrawDataMatrix covers the
 * whole path on a canvas, returning 0 when it has drawn and -1 when it has not. Sizes are passed
 * as columns before rows, whereas modules are addressed by row and then column. The encoder keeps
 * earlier results between calls, so some checks depend on the order in which symbols are
 * requested.
 */
#include "engine/barcodes/DataMatrix.h"
#include "engine/barcodes/DataMatrixEncode.h"
#include "platform/gfx/CanvasRaster.h"
#include "platform/gfx/CanvasRecording.h"
#include "tests/engine/barcodes/BarcodeDecoder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace lm {
namespace {

// On entry the column count is not a width but selects the capacity column, and 0 lets the text
// decide. "1234567" gives 12 as digits, but 16 when 16 is passed, which selects the byte
// capacities. The table brackets the limits: six digits fit 10 x 10, seven need 12, and eleven
// need 14. The last three rows are the longest digit, byte and upper-case texts that fit the
// largest square, 144.
TEST(DataMatrixSymbolSize, ChoosesTheSmallestSquareOfTheCapacityColumn) {
    struct Case {
        std::string text;
        int cols; // on entry; rows start at 0
        int side;
    };
    const Case cases[] = {
        {"123456", 0, 10},
        {"1234567", 0, 12},
        {"1234567890", 0, 12},
        {"12345678901", 0, 14},
        {"ABC", 0, 10},
        {"abc", 0, 10},
        {"AbC", 0, 12},
        {"A", 0, 10},
        {"ABCD", 0, 12},
        {"123456", 2, 12},
        {"ABCDEFG", 1, 12},
        {"1234567", 16, 16},
        {"\xC5sa", 0, 12},
        // The first byte past ASCII takes the byte column, the last ASCII byte does not.
        {std::string(1, '\x80') + "BC", 0, 12},
        {std::string(1, '\x7F') + "BC", 0, 10},
        {std::string(3116, '7'), 0, 144},
        {std::string(1556, 'x'), 16, 144},
        {std::string(2335, 'A'), 0, 144},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 20));
        int cols = c.cols, rows = 0;
        DataMatrixSymbolSize(c.text, cols, rows);
        EXPECT_EQ(cols, c.side);
        EXPECT_EQ(rows, c.side);
    }
}

// Each text is one character over the longest that fits 144 x 144. The entry value stays in cols,
// here even the selector 16, so rows still being 0 is what tells a caller that no size was found.
TEST(DataMatrixSymbolSize, TooLongLeavesTheSizeUnchanged) {
    const std::pair<std::string, int> cases[] = {
        {std::string(3117, '7'), 0}, {std::string(2336, 'A'), 0}, {std::string(1557, 'x'), 16}};
    for (const auto& [text, entry] : cases) {
        int cols = entry, rows = 0;
        DataMatrixSymbolSize(text, cols, rows);
        EXPECT_EQ(cols, entry);
        EXPECT_EQ(rows, 0);
    }
}

// Being even and square is not enough: 28 x 28 falls between the valid squares 26 and 32, and 146
// is beyond the largest. Rectangles count in both orientations, 18 x 8 as well as 8 x 18.
TEST(DataMatrixSize, OnlyEcc200SizesAreValid) {
    const struct {
        int cols, rows;
        bool valid;
    } cases[] = {{10, 10, true},  {144, 144, true}, {64, 64, true}, {18, 8, true},
                 {48, 16, true},  {16, 48, true},   {8, 18, true},  {11, 11, false},
                 {28, 28, false}, {1, 5, false},    {0, 0, false},  {-10, -10, false},
                 {18, 12, false}, {146, 146, false}};
    for (const auto& c : cases)
        EXPECT_EQ(IsDataMatrixSize(c.cols, c.rows), c.valid) << c.cols << " x " << c.rows;
}

// The finder pattern: solid left column and bottom row, alternating top row and right
// column, dark in the corners they share with the solid edges.
void ExpectFinderPattern(const DataMatrixModules& m) {
    for (int r = 0; r < m.Rows; ++r) {
        EXPECT_TRUE(m.At(r, 0)) << "row " << r;
        // The alternation is counted from the bottom, because the corner shared with the solid
        // bottom row is dark. With 10 rows, rows 9, 7, 5, 3 and 1 are dark and the top right
        // corner is light, which agrees with the top row, where column 9 is odd.
        EXPECT_EQ(m.At(r, m.Cols - 1), (m.Rows - 1 - r) % 2 == 0) << "row " << r;
    }
    for (int c = 0; c < m.Cols; ++c) {
        EXPECT_TRUE(m.At(m.Rows - 1, c)) << "col " << c;
        EXPECT_EQ(m.At(0, c), c % 2 == 0) << "col " << c;
    }
}

TEST(EncodeDataMatrix, ModulesCarryTheFinderPatternTopRowFirst) {
    const auto square = EncodeDataMatrix("123456", 10, 10);
    ASSERT_TRUE(square);
    EXPECT_EQ(square->Rows, 10);
    ExpectFinderPattern(*square);
    const auto wide = EncodeDataMatrix("WIDE", 18, 8);
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->Cols, 18);
    EXPECT_EQ(wide->Rows, 8);
    // Wide symbols have two data regions side by side.
    ExpectFinderPattern(*wide);
}

// The turn is clockwise: row r of the wide symbol becomes column 15 - r of the tall one. Its solid
// left column thus ends up as the top row and its solid bottom row as the left column, so
// ExpectFinderPattern would not hold for a tall symbol.
TEST(EncodeDataMatrix, TallSizeIsTheWideSymbolTurned) {
    const auto wide = EncodeDataMatrix("TURNED", 48, 16);
    const auto tall = EncodeDataMatrix("TURNED", 16, 48);
    ASSERT_TRUE(wide && tall);
    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 48; ++c)
            ASSERT_EQ(tall->At(c, 15 - r), wide->At(r, c)) << r << "," << c;
}

// A refusal is a result that tests false. It covers a text too long for the size, a size that does
// not exist and an empty text.
TEST(EncodeDataMatrix, RefusesWhatTheSizeCannotHold) {
    EXPECT_FALSE(EncodeDataMatrix("12345678901", 12, 12)); // 10 digits fit
    EXPECT_TRUE(EncodeDataMatrix("1234567890", 12, 12));
    EXPECT_FALSE(EncodeDataMatrix("123", 11, 11));
    EXPECT_FALSE(EncodeDataMatrix("", 10, 10));
}

TEST(EncodeDataMatrix, KeptSymbolsAnswerOnlyTheirOwnTextAndSize) {
    // Asked again (as the shadow pass does), the symbol is the same; a refusal stays one.
    const auto first = EncodeDataMatrix("4711-0815", 16, 16);
    ASSERT_TRUE(first);
    const auto again = EncodeDataMatrix("4711-0815", 16, 16);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Dark, first->Dark);
    // One changed digit at the same size must give other modules, so a kept symbol is not handed
    // out for a text that merely resembles its own.
    const auto other = EncodeDataMatrix("4711-0816", 16, 16);
    ASSERT_TRUE(other);
    EXPECT_NE(other->Dark, first->Dark);
    const auto bigger = EncodeDataMatrix("4711-0815", 18, 18);
    ASSERT_TRUE(bigger);
    EXPECT_EQ(bigger->Rows, 18);
    // The same text and rows, other columns; the same text and columns, other rows.
    ASSERT_TRUE(EncodeDataMatrix("4711", 12, 12));
    // The 12 x 12 symbol requested just before shares the rows with this one and the columns with
    // the next, so a lookup that left out either dimension would return the wrong symbol.
    const auto wide = EncodeDataMatrix("4711", 26, 12);
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->Cols, 26);
    EXPECT_EQ(wide->Rows, 12);
    const auto tall = EncodeDataMatrix("4711", 12, 26);
    ASSERT_TRUE(tall);
    EXPECT_EQ(tall->Cols, 12);
    EXPECT_EQ(tall->Rows, 26);
    EXPECT_FALSE(EncodeDataMatrix("12345678901", 12, 12));
    EXPECT_FALSE(EncodeDataMatrix("12345678901", 12, 12));
    // More texts than are kept: the first is encoded anew and still right.
    for (int i = 0; i < 40; ++i)
        EXPECT_TRUE(EncodeDataMatrix("T" + std::to_string(i), 12, 12));
    // The modules in first are still read after more than forty other requests, so a result handed
    // out has to stay valid when its kept copy gives way to newer ones.
    EXPECT_EQ(EncodeDataMatrix("4711-0815", 16, 16)->Dark, first->Dark);
}

// Counts the black pixels of a bitmap.
int BlackPixels(const gfx::Bitmap& b) {
    int n = 0;
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            n += b.Pixel(x, y) == gfx::kBlack;
    return n;
}

// The two long texts are one character above the limits of 1556 bytes and 3116 digits, so no size
// can be chosen for them. The others fail on blank text, on a size that is not valid or on a
// chosen size that is too small.
TEST(DrawDataMatrix, NothingDrawnGivesMinusOneAndLeavesTheCanvas) {
    const struct {
        const char* what;
        std::string text;
        int cols, rows;
    } cases[] = {
        {"blank text", " \t ", 0, 0},
        {"empty text", "", 10, 10},
        {"no ECC200 size", "123", 15, 15},
        {"one column", "123", 1, 5},
        {"over the chosen size", "12345678901", 12, 12},
        {"over every size", std::string(1557, '\xE9'), 0, 0},
        {"over every size, numeric", std::string(3117, '1'), 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        gfx::Bitmap bitmap(160, 160);
        gfx::RasterCanvas canvas(bitmap);
        EXPECT_EQ(DrawDataMatrix(c.text, canvas, c.cols, c.rows, 0, 0, 160, 160), -1);
        EXPECT_EQ(BlackPixels(bitmap), 0);
    }
}

TEST(DrawDataMatrix, ModulesSpreadEvenlyOverTheRectangle) {
    // 10 x 10 modules over 35 x 20 pixels from (3, 4): column c from 3 + 35c/10, row r from
    // 4 + 2r.
    gfx::Bitmap bitmap(50, 30);
    gfx::RasterCanvas canvas(bitmap);
    canvas.Brush().SetColor(gfx::RgbColor(0, 128, 0));
    ASSERT_EQ(DrawDataMatrix("123456", canvas, 10, 10, 3, 4, 35, 20), 0);
    EXPECT_EQ(canvas.Brush().Color(), gfx::RgbColor(0, 128, 0));
    const auto modules = EncodeDataMatrix("123456", 10, 10);
    ASSERT_TRUE(modules);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 50; ++x) {
            bool dark = false;
            if (x >= 3 && x < 38 && y >= 4 && y < 24) {
                // Finds the module column under pixel x with the same integer division as the
                // edges: they lie at 3, 6, 10, 13 and so on, so modules are 3 or 4 pixels wide.
                // For x = 9 the edge 6 is passed and 10 is not, giving column 1.
                int col = 0;
                while (3 + 35 * (col + 1) / 10 <= x)
                    ++col;
                dark = modules->At((y - 4) / 2, col);
            }
            ASSERT_EQ(bitmap.Pixel(x, y) == gfx::kBlack, dark) << x << "," << y;
        }
    }
}

// With width and height 0 the ten modules from (5, 5) cover pixels 5 to 14 both ways, so 15 is the
// first one outside and must stay white.
TEST(DrawDataMatrix, ZeroExtentIsOnePixelPerModule) {
    gfx::Bitmap bitmap(40, 40);
    gfx::RasterCanvas canvas(bitmap);
    ASSERT_EQ(DrawDataMatrix("ABC", canvas, 0, 0, 5, 5, 0, 0), 0);
    // The 10 x 10 symbol's solid left column and bottom row.
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(bitmap.Pixel(5, 5 + i), gfx::kBlack);
        EXPECT_EQ(bitmap.Pixel(5 + i, 14), gfx::kBlack);
    }
    EXPECT_EQ(bitmap.Pixel(15, 14), gfx::kWhite);
    EXPECT_EQ(bitmap.Pixel(5, 15), gfx::kWhite);
}

TEST(DrawDataMatrix, ColumnsWithoutRowsAreChosenFromTheByteCapacities) {
    // Sixteen digits would fit 16 x 16 numerically; the byte column needs 18 x 18.
    gfx::Bitmap bitmap(18, 18);
    gfx::RasterCanvas canvas(bitmap);
    // With rows at 0, the 16 selects a capacity column and is not the width. The solid bottom row
    // in pixel row 17 shows that 18 rows were drawn; a 16 x 16 symbol would end at row 15.
    ASSERT_EQ(DrawDataMatrix("1234567890123456", canvas, 16, 0, 0, 0, 0, 0), 0);
    for (int i = 0; i < 18; ++i)
        EXPECT_EQ(bitmap.Pixel(i, 17), gfx::kBlack) << i;
}

TEST(FindDataMatrixDll, IsThisModule) {
    const AnsiString path = FindDataMatrixDll();
    ASSERT_FALSE(path.empty());
    EXPECT_TRUE(std::filesystem::exists(path));
}

TEST(DrawDataMatrix, DecodesToTheTextGiven) {
    ASSERT_TRUE(test::HaveProgram("dmtxread")) << "dmtx-utils missing: run scripts/setup.sh";
    const struct {
        std::string text;
        int cols, rows;
    } cases[] = {
        {"123456", 0, 0},
        {"Hello, DataMatrix!", 0, 0},
        {"lower case text", 0, 0},
        {"\xC5sa \xD6"
         "berg",
         0, 0},
        {"Line one\r\nLine two", 0, 0},
        {"WIDE SYMBOL", 48, 16},
        {"TALL SYMBOL", 16, 48},
        {"ABC", 26, 26},
        {std::string(300, 'Q') + "end", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 20));
        int cols = c.cols, rows = c.rows;
        // The bitmap must be sized before drawing, so the automatic size is worked out here, while
        // DrawDataMatrix still gets the original zeros and has to arrive at the same size itself.
        // For "123456" that is 10 x 10: a 56 pixel bitmap with the symbol from 8 to 48.
        if (cols == 0)
            DataMatrixSymbolSize(c.text, cols, rows);
        // Four pixels a module and a quiet zone of two modules.
        gfx::Bitmap bitmap(4 * cols + 16, 4 * rows + 16);
        gfx::RasterCanvas canvas(bitmap);
        ASSERT_EQ(DrawDataMatrix(c.text, canvas, c.cols, c.rows, 8, 8, 4 * cols, 4 * rows), 0);
        EXPECT_EQ(test::DecodeDataMatrix(bitmap), std::optional<std::string>(c.text));
    }
}

} // namespace
} // namespace lm
