/*
 * Checks the conversions between Windows-1252 bytes, UTF-16 and UTF-8, and the case folding that
 * works directly on single bytes.
 */
#include "platform/text/CaseRules.h"
#include "platform/text/Cp1252.h"

#include <gtest/gtest.h>

namespace lm {
namespace {

TEST(Cp1252, RoundTripsEveryDefinedByte) {
    // Runs over the bytes that the code page leaves undefined as well, such as 0x81, so these must
    // also survive the round trip.
    for (int b = 1; b < 256; ++b) {
        const AnsiString one(1, static_cast<char>(b));
        EXPECT_EQ(Utf16ToAnsi(AnsiToUtf16(one)), one) << b;
    }
}

TEST(Cp1252, MapsTheHighBlockAndReplacesWhatItLacks) {
    EXPECT_EQ(AnsiToUtf16("\x80\xC5\xE5"), u"\u20AC\u00C5\u00E5");
    EXPECT_EQ(Utf16ToAnsi(u"\u20AC\u0160"), "\x80\x8A");
    // The emoji is a surrogate pair in UTF-16 but yields one question mark, not two.
    EXPECT_EQ(Utf16ToAnsi(u"\u4E2D\U0001F600x"), "??x");
    EXPECT_EQ(AnsiToUtf8("\xC5"), "\xC3\x85");
}

TEST(CaseRules, SwedishFoldsOnlyAringAdiaeresisOdiaeresis) {
    EXPECT_EQ(SwedishLowerChar('\xC5'), '\xE5');
    EXPECT_EQ(SwedishLowerChar('\xC4'), '\xE4');
    EXPECT_EQ(SwedishLowerChar('\xD6'), '\xF6');
    EXPECT_EQ(SwedishLowerChar('\xC9'), '\xC9');
    EXPECT_EQ(AsciiLower("AbC\xC5"), "abc\xC5");
    EXPECT_TRUE(SameTextAscii("Size", "sIZE"));
    EXPECT_FALSE(SameTextAscii("\xC5", "\xE5"));
}

} // namespace
} // namespace lm
