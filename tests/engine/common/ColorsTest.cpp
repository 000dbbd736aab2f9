/*
 * Checks the conversion between hex text, written red first, and colour numbers that hold red in
 * the lowest byte: "$aBcDeF" reads as 0xEFCDAB. Reading is strict about length and blanks and
 * allows one leading "$".
 */
#include "engine/common/Colors.h"

#include <gtest/gtest.h>

namespace lm {
namespace {

TEST(Colors, HexToColorReadsRedGreenBlue) {
    struct Case {
        const char* text;
        int32_t color;
    } const cases[] = {
        {"FF0000", 255},
        {"$0000FF", 16711680},
        {"00ff00", 0x00FF00},
        {"$aBcDeF", 0xEFCDAB},
        {"FFF", -1},
        {"GG0000", -1},
        {"", -1},
        {"$", -1},
        {"$$FF0000", -1},
        {"FF00000", -1},
        {" FF0000", -1},
        {"FF0000 ", -1},
        {"0x0000", -1},
        {"FFFFFF", 0xFFFFFF},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HexToColor(c.text), c.color) << c.text;
}

TEST(Colors, ParseHexRgbLeavesOutputsAloneOnFailure) {
    // The text fails only at its sixth digit, so outputs written while parsing would show.
    uint8_t r = 1, g = 2, b = 3;
    EXPECT_FALSE(ParseHexRGB("12345G", r, g, b));
    EXPECT_EQ(r, 1);
    EXPECT_EQ(g, 2);
    EXPECT_EQ(b, 3);
    EXPECT_TRUE(ParseHexRGB("$102030", r, g, b));
    EXPECT_EQ(r, 0x10);
    EXPECT_EQ(g, 0x20);
    EXPECT_EQ(b, 0x30);
}

TEST(Colors, ColorToHexWritesTheLowBytesRedFirst) {
    struct Case {
        int32_t color;
        const char* text;
    } const cases[] = {
        {255, "FF0000"},
        {16711680, "0000FF"},
        {0, "000000"},
        {0x00ABCDEF, "EFCDAB"},
        {static_cast<int32_t>(0x80000005), "050000"}, // system colour: bytes as they stand
        {-1, "FFFFFF"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ColorToHex(c.color), c.text) << c.color;
        // Negative numbers cannot make the round trip, since the top byte is not written: -1
        // becomes "FFFFFF", which reads back as 0xFFFFFF.
        if (c.color >= 0) {
            EXPECT_EQ(HexToColor(ColorToHex(c.color)), c.color);
        }
    }
}

} // namespace
} // namespace lm
