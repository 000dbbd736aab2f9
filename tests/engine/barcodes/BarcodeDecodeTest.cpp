// Every symbology, drawn at each quarter turn, read back by an independent decoder.
#include "engine/barcodes/Barcode.h"
#include "engine/barcodes/DataMatrix.h"
#include "platform/gfx/CanvasRaster.h"
#include "tests/engine/barcodes/BarcodeDecoder.h"

#include <gtest/gtest.h>

namespace lm {
namespace {

struct LinearCase {
    BarcodeKind kind;
    const char* text;
    const char* decoded;
    int length; // pixels along the symbol
};

// Lengths give modules of two to four pixels.
const LinearCase kLinearCases[] = {
    {BarcodeCode39, "CODE-39 $/+%.0123456789", "CODE-39 $/+%.0123456789", 1100},
    {BarcodeCode39, "abc", "ABC", 300},
    {BarcodeInterleaved2of5, "1234567890", "1234567890", 500},
    {BarcodeInterleaved2of5, "12345", "012345", 400},
    {BarcodeCode128, "Hello, World!", "Hello, World!", 700},
    {BarcodeCode128, "AB12345", "AB12345", 500},
    {BarcodeCode128, "12345678", "12345678", 330},
    {BarcodeCode128, "a\tb", "a\tb", 300},
    {BarcodeCode128, "A\tb\t", "A\tb\t", 400},
    {BarcodeEan128, "0101234", "0101234", 400},
};

// Texts that use every codeword value of the symbol table between them.
std::string PrintableAscii() {
    std::string s;
    for (char c = ' '; c <= '~'; ++c)
        s += c;
    return s;
}

std::string AllDigitPairs() {
    std::string s;
    for (int i = 0; i < 100; ++i)
        s += std::to_string(i / 10) + std::to_string(i % 10);
    return s;
}

class LinearDecode : public ::testing::TestWithParam<int> {};

TEST_P(LinearDecode, DecodesToTheTextGiven) {
    ASSERT_TRUE(test::HaveProgram("zbarimg")) << "zbar-tools missing: run scripts/setup.sh";
    const int angle = GetParam();
    const bool across = angle == 90 || angle == 270;
    for (const auto& c : kLinearCases) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " text " << c.text);
        gfx::Bitmap bitmap(across ? 80 : c.length, across ? c.length : 80);
        DrawBarcodeToBitmap(c.text, c.kind, angle, bitmap);
        EXPECT_EQ(test::DecodeLinear(bitmap), std::optional<std::string>(c.decoded));
    }
}

TEST(LinearDecode, Code128TableDecodesThroughout) {
    ASSERT_TRUE(test::HaveProgram("zbarimg")) << "zbar-tools missing: run scripts/setup.sh";
    // The digits fill only half of the rectangle: their module count follows the text.
    const std::pair<std::string, int> cases[] = {{PrintableAscii(), 2400}, {AllDigitPairs(), 6000}};
    for (const auto& [text, length] : cases) {
        SCOPED_TRACE(text);
        gfx::Bitmap bitmap(length, 60);
        DrawBarcodeToBitmap(text, BarcodeCode128, 0, bitmap);
        EXPECT_EQ(test::DecodeLinear(bitmap), std::optional<std::string>(text));
    }
}

INSTANTIATE_TEST_SUITE_P(Angles, LinearDecode, ::testing::Values(0, 90, 180, 270));

} // namespace
} // namespace lm
