/*
 * Checks the two Plessey check characters, from the value of a single digit to the checksum of a
 * whole text, and the load state around them. GetPlesseyCrc hands the result of
 * PlesseyCheckCharacters out through a reference. The folder and the load flag are shared by the
 * whole process and outlast a test, so expectations on them depend on the calls made before.
 */
#include "engine/barcodes/Plessey.h"
#include "engine/barcodes/BarcodePlessey.h"
#include "engine/barcodes/PlesseyCrc.h"
#include "engine/common/Paths.h"

#include <gtest/gtest.h>

namespace lm {
namespace {

// Besides the digits, the table holds the neighbours of each range, such as '/' and ':' around 0
// to 9, where a comparison that is off by one would show.
TEST(PlesseyDigitValue, HexadecimalDigitsOfEitherCaseOthersZero) {
    const std::pair<char, int> cases[] = {
        {'0', 0},  {'1', 1},  {'8', 8},  {'9', 9},  {'A', 10},   {'B', 11}, {'E', 14},
        {'F', 15}, {'a', 10}, {'c', 12}, {'f', 15}, {'/', 0},    {':', 0},  {'@', 0},
        {'G', 0},  {'`', 0},  {'g', 0},  {' ', 0},  {'\xC5', 0}, {'\0', 0},
    };
    for (const auto& [c, value] : cases)
        EXPECT_EQ(PlesseyDigitValue(c), value) << static_cast<int>(c);
}

TEST(PlesseyCheckCharacters, KnownValues) {
    const std::pair<const char*, const char*> cases[] = {
        {"1", "73"}, {"12345", "6E"}, {"0", "00"}, {"", "00"}};
    for (const auto& [text, crc] : cases)
        EXPECT_EQ(PlesseyCheckCharacters(text), crc) << text;
}

TEST(PlesseyCheckCharacters, ReadsDigitsAsTheyAreDrawn) {
    // Lower-case digits are drawn upper-cased, other characters as 0.
    EXPECT_EQ(PlesseyCheckCharacters("abcdef"), PlesseyCheckCharacters("ABCDEF"));
    EXPECT_EQ(PlesseyCheckCharacters("1G2"), PlesseyCheckCharacters("102"));
    EXPECT_EQ(PlesseyCheckCharacters("1\xC5"), PlesseyCheckCharacters("10"));
}

// For example, "1" has the check "73", and the check of "173" is "00".
TEST(PlesseyCheckCharacters, TextFollowedByItsCheckDividesEvenly) {
    // The check characters are the remainder in drawing order, so the whole symbol leaves none.
    const char* texts[] = {"1", "12345", "DEADBEEF", "0123456789ABCDEF", "F", "8000000001"};
    for (const char* text : texts) {
        const AnsiString crc = PlesseyCheckCharacters(text);
        ASSERT_EQ(crc.size(), 2u);
        EXPECT_EQ(PlesseyCheckCharacters(text + crc), "00") << text;
    }
}

TEST(GetPlesseyCrc, LoadsOnFirstUseAndAppendsNothingElse) {
    // The old content shows that the result replaces the string and is not appended to it.
    AnsiString crc = "old";
    EXPECT_EQ(GetPlesseyCrc("12345", crc), 0);
    EXPECT_EQ(crc, "6E");
    EXPECT_TRUE(PlesseyLoadAttempted());
    EXPECT_EQ(GetPlesseyCrc("", crc), 0);
    EXPECT_EQ(crc, "00");
}

TEST(GetPlesseyCrc, UsesTheFirst255Characters) {
    const AnsiString longText = std::string(255, '7') + "123";
    AnsiString crc;
    ASSERT_EQ(GetPlesseyCrc(longText, crc), 0);
    EXPECT_EQ(crc, PlesseyCheckCharacters(std::string(255, '7')));
    // Without this, the test would also pass if the three extra characters made no difference to
    // the check.
    EXPECT_NE(crc, PlesseyCheckCharacters(longText));
}

// The steps build on each other. An empty folder means the one beside the program, and a missing
// final slash is added. Unloading clears both folders but not the record of the load attempt, and
// check characters can still be computed afterwards.
TEST(PlesseyAvailable, BuiltInAndKeepsTheFolder) {
    EXPECT_TRUE(PlesseyAvailable(""));
    EXPECT_EQ(PlesseyFolder(), ExeDir() + "plugin/");
    EXPECT_EQ(PlesseyRedistFolder(), ExeDir() + "plugin/Plessey_redist/");
    EXPECT_TRUE(PlesseyAvailable("/no/such/folder"));
    EXPECT_EQ(PlesseyFolder(), "/no/such/folder/");
    EXPECT_EQ(PlesseyRedistFolder(), "/no/such/folder/Plessey_redist/");
    EXPECT_EQ(LoadPlessey("/other/"), PlesseyLoaded);
    EXPECT_EQ(PlesseyFolder(), "/other/");
    EXPECT_TRUE(PlesseyLoadAttempted());
    UnloadPlessey();
    EXPECT_EQ(PlesseyFolder(), "");
    EXPECT_EQ(PlesseyRedistFolder(), "");
    EXPECT_TRUE(PlesseyLoadAttempted());
    AnsiString crc;
    EXPECT_EQ(GetPlesseyCrc("1", crc), 0);
    EXPECT_EQ(crc, "73");
}

} // namespace
} // namespace lm
