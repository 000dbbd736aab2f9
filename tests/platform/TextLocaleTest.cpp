/*
 * Checks the locale settings and the Swedish text rules for 1252 strings. Separators are derived
 * from environment variables or set by the program, and remain shared state until
 * ResetLocaleForTests drops them, which the fixture does after each test. The remaining tests
 * cover month and day names, case conversion and collation, with the expected bytes written out as
 * escapes.
 */
#include "platform/text/Locale.h"

#include "tests/support/TestSupport.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>

namespace lm {
namespace {

class TextLocale : public ::testing::Test {
protected:
    void TearDown() override { ResetLocaleForTests(); }
};

struct EnvCase {
    std::optional<std::string> lcAll, lcNumeric, lang;
    char sep;
};

TEST_F(TextLocale, DecimalSeparatorComesFromTheSystemLocale) {
    // LC_ALL goes before LC_NUMERIC, which goes before LANG, so "C" beats a Swedish LANG. An empty
    // LC_ALL counts as unset and lets nl_NL through. Endings such as ".UTF-8" and "@euro" don't
    // matter.
    const EnvCase cases[] = {
        {std::nullopt, std::nullopt, "sv_SE.UTF-8", ','},
        {std::nullopt, std::nullopt, "de_DE", ','},
        {std::nullopt, std::nullopt, "en_US.UTF-8", '.'},
        {std::nullopt, std::nullopt, "C", '.'},
        {std::nullopt, std::nullopt, std::nullopt, '.'},
        {"C", std::nullopt, "sv_SE.UTF-8", '.'},
        {std::nullopt, "fi_FI", "en_GB", ','},
        {"", std::nullopt, "nl_NL@euro", ','},
    };
    for (const EnvCase& c : cases) {
        test::ScopedEnv all("LC_ALL", c.lcAll);
        test::ScopedEnv numeric("LC_NUMERIC", c.lcNumeric);
        test::ScopedEnv lang("LANG", c.lang);
        // Must come after the guards: it drops the current settings so that the separators are
        // worked out from the new variables.
        ResetLocaleForTests();
        EXPECT_EQ(DecimalSeparator(), c.sep) << c.lang.value_or("-");
        EXPECT_EQ(ThousandSeparator(), c.sep == ',' ? ' ' : ',');
    }
}

TEST_F(TextLocale, SettingsCanBePinnedAndReset) {
    SetDecimalSeparator('.');
    EXPECT_EQ(DecimalSeparator(), '.');
    SetDecimalSeparator(',');
    EXPECT_EQ(DecimalSeparator(), ',');
    SetShortDateFormat("dd.mm.yyyy");
    SetDateSeparator('.');
    // Drops the pinned values, and the date and time settings return to their Swedish defaults.
    ResetLocaleForTests();
    EXPECT_EQ(ShortDateFormat(), "yyyy-mm-dd");
    EXPECT_EQ(LongTimeFormat(), "hh:nn:ss");
    EXPECT_EQ(DateSeparator(), '-');
    EXPECT_EQ(TimeSeparator(), ':');
}

TEST_F(TextLocale, SwedishNamesIn1252) {
    const char* longMonths[] = {"januari",   "februari", "mars",     "april",
                                "maj",       "juni",     "juli",     "augusti",
                                "september", "oktober",  "november", "december"};
    // Months count from 1 and days from 1 for Sunday; numbers outside the range give an empty
    // string instead of reading past the table.
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(LongMonthName(m), longMonths[m - 1]);
    EXPECT_EQ(ShortMonthName(3), "mar");
    EXPECT_EQ(ShortMonthName(5), "maj");
    EXPECT_EQ(ShortMonthName(10), "okt");
    EXPECT_EQ(LongDayName(1), "s\xF6ndag");
    EXPECT_EQ(LongDayName(2), "m\xE5ndag");
    EXPECT_EQ(LongDayName(7), "l\xF6rdag");
    EXPECT_EQ(ShortDayName(2), "m\xE5");
    EXPECT_EQ(LongMonthName(0), "");
    EXPECT_EQ(LongMonthName(13), "");
    EXPECT_EQ(ShortDayName(8), "");
}

TEST_F(TextLocale, CaseCoversEvery1252Letter) {
    // The two strings pair up position by position. The distance between cases is not constant: C5
    // to E5 is 20 hex, 8A to 9A is 10 and 9F to FF is 60, so adding a fixed offset would fail.
    const AnsiString upper = "ABZ\xC5\xC4\xD6\xC9\xDC\xC7\xD0\xDE\x8A\x8C\x8E\x9F";
    const AnsiString lower = "abz\xE5\xE4\xF6\xE9\xFC\xE7\xF0\xFE\x9A\x9C\x9E\xFF";
    EXPECT_EQ(LowerCaseLocale(upper), lower);
    EXPECT_EQ(UpperCaseLocale(lower), upper);
    // D7 and F7 are the multiplication and division signs. They lie 20 hex apart among the letters
    // and look like a case pair, but must not change. The literal is split because the 1 would be
    // read as part of the escape.
    const AnsiString unchanged = "\xDF\xB5\xD7\xF7"
                                 "1-";
    EXPECT_EQ(LowerCaseLocale(unchanged), unchanged);
    EXPECT_EQ(UpperCaseLocale(unchanged), unchanged);
    EXPECT_EQ(CapitalizeLocale("\xE5sa"), "\xC5sa");
}

TEST_F(TextLocale, SwedishCollationIgnoresCase) {
    // Expected order; each entry sorts strictly before the next.
    const AnsiStringList ordered = {
        " ", "1",    "10", "2", "a",     "abc",  "Abcd",   "e",    "\xE9",     "\xC9t", "f",
        "u", "\xFC", "v",  "z", "Zebra", "\xE5", "\xC5sa", "\xE4", "\xE4rlig", "\xF6",  "\xD6rn"};
    // Each neighbouring pair is compared in both directions, which shows that the sign flips when
    // the arguments are swapped.
    for (std::size_t i = 0; i + 1 < ordered.size(); ++i) {
        EXPECT_LT(CompareTextLocale(ordered[i], ordered[i + 1]), 0)
            << ordered[i] << " < " << ordered[i + 1];
        EXPECT_GT(CompareTextLocale(ordered[i + 1], ordered[i]), 0) << ordered[i + 1];
    }
    // Starts from the reversed list, so sorting also compares entries that aren't neighbours.
    AnsiStringList shuffled(ordered.rbegin(), ordered.rend());
    std::stable_sort(
        shuffled.begin(), shuffled.end(),
        [](const AnsiString& a, const AnsiString& b) { return CompareTextLocale(a, b) < 0; });
    EXPECT_EQ(shuffled, ordered);
    EXPECT_TRUE(SameTextLocale("\xC5SA", "\xE5sa"));
    EXPECT_TRUE(SameTextLocale("Hello", "hELLO"));
    // Case is ignored but accents count: the two words differ only in their accents and are not
    // the same text.
    EXPECT_FALSE(SameTextLocale("resume", "r\xE9sum\xE9"));
    EXPECT_LT(CompareTextLocale("ea", "\xE9"
                                      "b"),
              0); // letters before accents
    EXPECT_EQ(CompareTextLocale("", ""), 0);
    EXPECT_LT(CompareTextLocale("", "a"), 0);
}

} // namespace
} // namespace lm
