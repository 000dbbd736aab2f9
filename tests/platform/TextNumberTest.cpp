/*
 * Pins down the conversions between numbers and text with tables of inputs and exact expected
 * results, which a loop in each table test feeds to the converter. Parsers return success as a
 * bool and the number through a reference, so the tables hold both. The decimal and thousand
 * separators are shared state outside the calls: a test sets them before it converts, and the
 * fixture resets them afterwards.
 */
#include "platform/text/Locale.h"
#include "platform/text/NumberText.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace lm {
namespace {

// Tests that change separators derive from this fixture, so a setting such as ',' cannot leak into
// the test that runs next.
class TextNumber : public ::testing::Test {
protected:
    void TearDown() override { ResetLocaleForTests(); }
};

// The value is 64 bits wide so that one case type serves both the 32-bit and the 64-bit parser.
struct IntCase {
    const char* text;
    bool ok;
    std::int64_t value;
};

// Decimal input must fit the signed range, but hexadecimal input may fill all 32 bits and is then
// read as two's complement: "$FFFFFFFF" gives -1, while "2147483648" fails. Blanks are refused on
// either side, unlike in the float parser.
TEST_F(TextNumber, IntegersAreStrict) {
    const IntCase cases[] = {
        {"12", true, 12},          {"-12", true, -12},
        {"+7", true, 7},           {"$FF", true, 255},
        {"$ff", true, 255},        {"-$10", true, -16},
        {"0x1A", true, 26},        {"$FFFFFFFF", true, -1},
        {"$100000000", false, 0},  {"2147483647", true, 2147483647},
        {"2147483648", false, 0},  {"-2147483648", true, -2147483648LL},
        {"-2147483649", false, 0}, {" 12", false, 0},
        {"12 ", false, 0},         {"", false, 0},
        {"-", false, 0},           {"$", false, 0},
        {"12a", false, 0},         {"1e3", false, 0},
        {"1.0", false, 0},         {"99999999999", false, 0},
    };
    for (const IntCase& c : cases) {
        // The odd start value shows that a failed parse leaves the caller's variable untouched.
        std::int32_t v = 4711;
        EXPECT_EQ(TryStrToInt(c.text, v), c.ok) << c.text;
        EXPECT_EQ(v, c.ok ? c.value : 4711) << c.text;
    }
}

// The same rule at 64 bits: sixteen F digits give -1, and a seventeenth hexadecimal digit
// overflows. "99999999999", refused by the 32-bit parser, passes here.
TEST_F(TextNumber, Int64CoversTheFullRange) {
    const IntCase cases[] = {
        {"9223372036854775807", true, std::numeric_limits<std::int64_t>::max()},
        {"-9223372036854775808", true, std::numeric_limits<std::int64_t>::min()},
        {"9223372036854775808", false, 0},
        {"$FFFFFFFFFFFFFFFF", true, -1},
        {"$10000000000000000", false, 0},
        {"99999999999", true, 99999999999LL},
    };
    for (const IntCase& c : cases) {
        std::int64_t v = 0;
        EXPECT_EQ(TryStrToInt64(c.text, v), c.ok) << c.text;
        // The output is compared for successful parses alone; its content after a failure is left
        // open here.
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
}

struct FloatCase {
    const char* text;
    char sep;
    bool ok;
    double value;
};

// Blanks around the number are accepted, blanks inside are not. One side of the separator may lack
// digits ("5.", "-,5") but not both ("."). Overflow fails, as with "1e999", whereas underflow
// succeeds with zero, as with "1e-400".
TEST_F(TextNumber, FloatsAreStrictAboutTheSeparatorAndTrailingText) {
    const FloatCase cases[] = {
        {"12,5", ',', true, 12.5},  {"12.5", ',', false, 0},  {"12.5", '.', true, 12.5},
        {"1,5", '.', false, 0},     {" 12 ", ',', true, 12},  {" 12 ", '.', true, 12},
        {"12.5abc", '.', false, 0}, {"inf", '.', false, 0},   {"nan", '.', false, 0},
        {"", '.', false, 0},        {" ", '.', false, 0},     {"1e3", '.', true, 1000},
        {"1E-2", ',', true, 0.01},  {"-,5", ',', true, -0.5}, {"5.", '.', true, 5},
        {"+3", '.', true, 3},       {"e3", '.', false, 0},    {"1e", '.', false, 0},
        {"1 2", '.', false, 0},     {"1e999", '.', false, 0}, {"1e-400", '.', true, 0},
        {"0x10", '.', false, 0},    {".", '.', false, 0},     {"--1", '.', false, 0},
    };
    for (const FloatCase& c : cases) {
        // No case expects -1 from a successful parse, so finding -1 after a failure means nothing
        // was written.
        double v = -1;
        EXPECT_EQ(TryStrToFloat(c.text, c.sep, v), c.ok) << c.text << " sep " << c.sep;
        EXPECT_EQ(v, c.ok ? c.value : -1) << c.text;
    }
}

// The overload without a separator argument follows the current setting at each call: the same
// "1,5" passes under ',' and fails after the switch to '.'.
TEST_F(TextNumber, FloatsUseTheLocaleSeparatorByDefault) {
    double v = 0;
    SetDecimalSeparator(',');
    EXPECT_TRUE(TryStrToFloat("1,5", v));
    EXPECT_EQ(v, 1.5);
    EXPECT_FALSE(TryStrToFloat("1.5", v));
    SetDecimalSeparator('.');
    EXPECT_TRUE(TryStrToFloat("1.5", v));
    EXPECT_FALSE(TryStrToFloat("1,5", v));
}

struct PictureCase {
    const char* format;
    double value;
    const char* text;
};

// Rounding to 15 significant digits first repairs binary error: 2.675 is stored slightly below its
// decimal value, becomes 2.675 again, and only then rounds to 2.68. The section is chosen by the
// rounded value, so -0.04 under "0.0;(0.0)" becomes zero and prints "0.0" without brackets, while
// -0.06 prints "(0.1)".
TEST_F(TextNumber, FormatFloatRoundsTo15DigitsThenHalvesAwayFromZero) {
    SetDecimalSeparator('.');
    const PictureCase cases[] = {
        {"0.00", 0.125, "0.13"},
        {"0.00", 2.675, "2.68"},
        {"0.00", 1.005, "1.01"},
        {"0.00", -1.234, "-1.23"},
        {"0.00", -0.001, "0.00"},
        {"0", 0.5, "1"},
        {"0", 2.5, "3"},
        {"0", -2.5, "-3"},
        {"0", 0.4, "0"},
        {"#.##", 0, ""},
        {"#.##", 1.5, "1.5"},
        {"#.##", 0.5, ".5"},
        {"#.##", 12.345, "12.35"},
        {"0.###", 1.2, "1.2"},
        {"0.0##", 1, "1.0"},
        {"000", 7, "007"},
        {"#", 123456, "123456"},
        {"#,##0.00", 1234567.891, "1,234,567.89"},
        {"#,##0", -1234, "-1,234"},
        {"#,##0", 999, "999"},
        {"0.00;(0.00)", -5, "(5.00)"},
        {"0.00;(0.00);'zero'", 0, "zero"},
        {"0.00;;nil", 0.001, "nil"},
        {"0.0;(0.0)", -0.04, "0.0"},
        {"0.0;(0.0)", -0.06, "(0.1)"},
        {"0.00", 999.995, "1000.00"},
        {"#,##0.00", 999999.995, "1,000,000.00"},
        {"0.00", 1e-20, "0.00"},
        {"#,##0", 1234567, "1,234,567"},
        {"0.0 mm", 2.25, "2.3 mm"},
        {"\"Nr \"0", 5, "Nr 5"},
        {"00-00", 1234, "12-34"},
        {"0.00E+00", 12345, "1.23E+04"},
        {"0.0E-0", 0.00125, "1.3E-3"},
        {"", 2.5, "2.5"},
        {"0", 1e20, "1E20"},
        // Fixed notation up to 18 integer digits, then the general form.
        {"0", 1e16, "10000000000000000"},
        {"0", 1e17, "100000000000000000"},
        {"0", 1e18, "1E18"},
        // "E-" writes the sign of negative exponents only, "E+" of both.
        {"0.0E-0", 12345, "1.2E4"},
        {"0.0E+0", 12345, "1.2E+4"},
        {"0.0E+0", 0.00125, "1.3E-3"},
    };
    for (const PictureCase& c : cases)
        EXPECT_EQ(FormatFloat(c.format, c.value), c.text) << c.format << " of " << c.value;
}

// In a picture, '.' and ',' only mark the decimal point and the grouping. The characters written
// come from the locale, so one picture gives "1 234,50" and then "1.234,50".
TEST_F(TextNumber, FormatFloatWritesTheLocaleSeparators) {
    SetDecimalSeparator(',');
    EXPECT_EQ(FormatFloat("#,##0.00", 1234.5), "1 234,50");
    EXPECT_EQ(FormatFloat("0.00", 0.125), "0,13");
    SetThousandSeparator('.');
    EXPECT_EQ(FormatFloat("#,##0.00", 1234.5), "1.234,50");
}

struct GeneralCase {
    double value;
    const char* text;
};

// 0.1 + 0.2 is stored slightly above 0.3, and cutting to 15 digits hides that. Small values stay
// in fixed notation down to 0.00001; 0.000001 switches to "1E-6". Negative zero loses its sign.
TEST_F(TextNumber, FloatToStrHas15SignificantDigits) {
    SetDecimalSeparator('.');
    const GeneralCase cases[] = {
        {2.82 * 3, "8.46"},
        {0.1 + 0.2, "0.3"},
        {2.82 / 25.4 * 72, "7.99370078740158"},
        {100, "100"},
        {-2.5, "-2.5"},
        {0, "0"},
        {-0.0, "0"},
        {0.00001, "0.00001"},
        {0.000001, "1E-6"},
        {1.5e-7, "1.5E-7"},
        {1e20, "1E20"},
        {123456789012345678.0, "1.23456789012346E17"},
        {999999999999999.0, "999999999999999"},
        {std::nan(""), "NAN"},
        {-std::numeric_limits<double>::infinity(), "-INF"},
    };
    for (const GeneralCase& c : cases)
        EXPECT_EQ(FloatToStr(c.value), c.text) << c.text;
    SetDecimalSeparator(',');
    EXPECT_EQ(FloatToStr(8.46), "8,46");
}

// The smallest 64-bit value is tested because its magnitude has no positive counterpart in the
// type. The hex width is a minimum: 255 is padded to "00FF", but width 1 does not shorten sixteen
// digits.
TEST_F(TextNumber, IntegerTexts) {
    EXPECT_EQ(IntToStr(-42), "-42");
    EXPECT_EQ(IntToStr(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
    EXPECT_EQ(IntToHex(255, 4), "00FF");
    EXPECT_EQ(IntToHex(static_cast<std::uint64_t>(-1), 1), "FFFFFFFFFFFFFFFF");
}

} // namespace
} // namespace lm
