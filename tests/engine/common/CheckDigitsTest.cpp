/*
 * Checks the modulo 10 check digit under its weighting modes and that the Luhn function equals
 * mode 1.
 */
#include "engine/common/CheckDigits.h"

#include <gtest/gtest.h>

namespace lm {
namespace {

// For "599", mode 1 sums 9 + 9 + 1 = 19 and gives 1; mode 2 weights by 3, 1, 3 to 51 and gives 9.
// Empty or non-digit input gives an empty string.
TEST(CheckDigits, Mod10ByMode) {
    struct Case {
        const char* digits;
        int mode;
        const char* check;
    } const cases[] = {
        {"599", 1, "1"},
        {"599", 2, "9"},
        {"599", 3, "3"},
        {"599", 7, "3"},
        {"599", 0, "1"},
        {"599", -4, "1"},
        {"59a9", 1, ""},
        {"59 9", 2, ""},
        {"", 1, ""},
        {"7992739871", 1, "3"},   // Luhn reference number
        {"400638133393", 2, "1"}, // EAN-13 4006381333931
        {"03600029145", 2, "2"},  // UPC-A 036000291452
        {"0", 1, "0"},
        {"5", 2, "5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckDigitMod10(c.digits, c.mode), c.check) << c.digits << " mode " << c.mode;
}

TEST(CheckDigits, LuhnIsModeOne) {
    for (const char* digits : {"599", "7992739871", "", "12x"})
        EXPECT_EQ(LuhnCheckDigit(digits), CheckDigitMod10(digits, 1)) << digits;
}

} // namespace
} // namespace lm
