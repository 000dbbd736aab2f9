#include "platform/text/FloatFormat.h"
#include "platform/text/FloatFormatPlain.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace lm {
namespace {

// The plain-picture shortcut against the general picture writer it stands in for.
void ExpectSameAsGeneral(const char* format, double v, char decimalSep) {
    AnsiString plain;
    ASSERT_TRUE(FormatPlainPicture(format, v, decimalSep, plain)) << format << " of " << v;
    ASSERT_EQ(plain, FormatFloatPicture(format, v, decimalSep, ' '))
        << format << " of " << std::hexfloat << v;
}

const char* const kPlainPictures[] = {
    "0.00",
    "#.##",
    "0",
    "#",
    "000",
    "0.###",
    "0.0##",
    ".00",
    ".##",
    ".",
    "0.",
    "#.",
    "#0.0#",
    "##0.0",
    "00.0",
    "0.#0",
    "#.#",
    "0.000",
    "00000000000000000000",
    "0.00000000000000000000",
    "#.####################",
    "#####.",
};

struct PlainCase {
    const char* format;
    double value;
    const char* text;
};

TEST(TextFloatFormatPlain, HardCasesGiveTheGeneralWritersText) {
    const PlainCase cases[] = {
        // Halves away from zero after rounding to 15 significant digits.
        {"0.00", 0.125, "0.13"},
        {"0.00", 2.675, "2.68"},
        {"0.00", 1.005, "1.01"},
        {"0.00", -1.005, "-1.01"},
        {"0.00", 0.005, "0.01"},
        {"0.00", 0.0049999999999999, "0.00"},
        {"0.00", 0.00499999999999999, "0.00"},
        {"0.00", 0.004999999999999999, "0.01"},
        {"0.00", -0.004, "0.00"},
        {"0.00", -0.0, "0.00"},
        {"0.00", 0, "0.00"},
        {"0.00", 999.995, "1000.00"},
        {"0.00", -999.995, "-1000.00"},
        {"0.00", 9.995, "10.00"},
        {"0.00", 0.995, "1.00"},
        {"0.00", 1e-20, "0.00"},
        {"0.00", 5e-324, "0.00"},
        {"0.00", 123456789012.345, "123456789012.35"},
        {"0.00", 1234567890123.455, "1234567890123.46"},
        {"0.00", 1e17, "100000000000000000.00"},
        {"0.00", 99999999999999999.0, "100000000000000000.00"},
        {"0.00", 0.1 + 0.2, "0.30"},
        {"0.00", 26.4583333333333, "26.46"},
        {"#.##", 0, ""},
        {"#.##", 0.001, ""},
        {"#.##", 0.5, ".5"},
        {"#.##", 0.995, "1"},
        {"#.##", 12.3, "12.3"},
        {"#.##", -0.5, "-.5"},
        {"0", 0.5, "1"},
        {"0", 0.49999999999999994, "1"},
        {"0", 0.4999999999999, "0"},
        {"0", -2.5, "-3"},
        {"000", 7, "007"},
        {"000", 1234.5, "1235"},
        {".00", 0.5, ".50"},
        {".00", 12.5, "12.50"},
        {".", 12.5, "13"},
        {"0.#0", 1.5, "1.50"},
        {"0.0##", 1, "1.0"},
        {"0.###", 0.0005, "0.001"},
        {"0.###", 0.0004, "0"},
        {"0.00000000000000000000", 1.0 / 3.0, "0.33333333333333300000"},
        {"0.00000000000000000000", 1e-19, "0.00000000000000000010"},
        {"0.00000000000000000000", 5e-21, "0.00000000000000000001"},
        {"0.00000000000000000000", 4e-21, "0.00000000000000000000"},
        {"00000000000000000000", 12, "00000000000000000012"},
    };
    for (const PlainCase& c : cases) {
        AnsiString plain;
        ASSERT_TRUE(FormatPlainPicture(c.format, c.value, '.', plain)) << c.format;
        EXPECT_EQ(plain, c.text) << c.format << " of " << c.value;
        EXPECT_EQ(FormatFloatPicture(c.format, c.value, '.', ','), c.text)
            << c.format << " of " << c.value;
        EXPECT_EQ(FormatFloat(c.format, c.value, ',', ' '),
                  FormatFloatPicture(c.format, c.value, ',', ' '))
            << c.format << " of " << c.value;
    }
}

TEST(TextFloatFormatPlain, OtherPicturesAndValuesAreLeftToTheGeneralWriter) {
    const char* const pictures[] = {"",
                                    "#,##0.00",
                                    "0.00;(0.00)",
                                    "0.0 mm",
                                    "\"Nr \"0",
                                    "00-00",
                                    "0.00E+00",
                                    "0..0",
                                    "0.0'x'",
                                    "0;0",
                                    "0.000000000000000000000",
                                    "000000000000000000000"};
    AnsiString out = "unchanged";
    for (const char* picture : pictures)
        EXPECT_FALSE(FormatPlainPicture(picture, 1.5, '.', out)) << picture;
    const double values[] = {1e18,
                             -1e19,
                             1e300,
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN()};
    for (const double v : values)
        EXPECT_FALSE(FormatPlainPicture("0.00", v, '.', out)) << v;
    EXPECT_EQ(out, "unchanged");
    EXPECT_EQ(FormatFloat("0", 1e18, '.', ','), "1E18");
    EXPECT_EQ(FormatFloat("0.00", 1e17, '.', ','), "100000000000000000.00");
}

TEST(TextFloatFormatPlain, EveryThousandthUpTo300GivesTheGeneralWritersText) {
    // Every value of three decimals up to 300 mm (100 mm for the integer picture), both
    // signs, and the same
    // values computed the way measures are (pixels divided by pixels per millimetre).
    for (const char* format : {"0.00", "#.##", "0"}) {
        const int last = format[1] == '.' ? 300'000 : 100'000;
        for (int i = -last; i <= last; ++i) {
            ExpectSameAsGeneral(format, i / 1000.0, '.');
            ExpectSameAsGeneral(format, i * 0.001, ',');
        }
    }
    for (int pixels = -100'000; pixels <= 100'000; ++pixels) {
        ExpectSameAsGeneral("0.00", pixels / (96.0 / 25.4), '.');
        ExpectSameAsGeneral("0.00", pixels / (96.0 / 25.4) / 1.5, '.');
    }
}

TEST(TextFloatFormatPlain, RandomValuesGiveTheGeneralWritersText) {
    std::mt19937_64 random(20260104);
    std::uniform_int_distribution<std::uint64_t> bits;
    std::uniform_int_distribution<int> exponent(-25, 20);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    for (int round = 0; round < 20'000; ++round) {
        // Any finite double, one of a chosen decade, and a half-way value at some decimal.
        std::uint64_t raw = bits(random);
        double any = 0;
        std::memcpy(&any, &raw, sizeof any);
        const double decade = unit(random) * std::pow(10.0, exponent(random));
        const double half =
            (std::floor(unit(random) * 1e6) + 0.5) / std::pow(10.0, exponent(random) % 8);
        for (const double v : {any, decade, half}) {
            if (!std::isfinite(v) || std::fabs(v) >= 1e17)
                continue;
            for (const char* format : kPlainPictures)
                ExpectSameAsGeneral(format, v, '.');
        }
    }
}

} // namespace
} // namespace lm
