/*
 * Checks dates and times held as a double: whole days counted from 30 December 1899, with the time
 * of day as the fraction. The tests cover encoding and decoding, formatting by picture strings,
 * and parsing, which follows the short date format. Formats and separators are shared locale
 * settings that some tests change, so the fixture resets them around each test. Expected values
 * are mostly built with At, which itself relies on the encoding functions.
 */
#include "platform/text/DateTime.h"
#include "platform/text/Locale.h"

#include <array>
#include <cmath>
#include <gtest/gtest.h>

namespace lm {
namespace {

class TextDateTime : public ::testing::Test {
protected:
    void SetUp() override { ResetLocaleForTests(); }
    void TearDown() override { ResetLocaleForTests(); }

    // Builds the serial value for a date and time. Parts that can't be encoded are reported as a
    // failure in the calling test instead of passing silently as 0.
    static double At(int y, int m, int d, int h = 0, int n = 0, int s = 0, int ms = 0) {
        double date = 0;
        double time = 0;
        EXPECT_TRUE(TryEncodeDate(y, m, d, date));
        EXPECT_TRUE(TryEncodeTime(h, n, s, ms, time));
        return ComposeDateTime(date, time);
    }
};

TEST_F(TextDateTime, EncodesAndDecodesAroundTheEpoch) {
    struct Case {
        int y, m, d;
        double serial;
    } const cases[] = {{1899, 12, 30, 0},  {1899, 12, 31, 1},      {1900, 1, 1, 2},
                       {1899, 12, 29, -1}, {2009, 3, 5, 39877},    {2000, 2, 29, 36585},
                       {1, 1, 1, -693593}, {9999, 12, 31, 2958465}};
    for (const Case& c : cases) {
        double v = 0;
        ASSERT_TRUE(TryEncodeDate(c.y, c.m, c.d, v)) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(v, c.serial);
        int y = 0, m = 0, d = 0;
        DecodeDate(v, y, m, d);
        // Packs the date into one number, such as 20090305, so that a single comparison covers all
        // three parts.
        EXPECT_EQ(y * 10000 + m * 100 + d, c.y * 10000 + c.m * 100 + c.d);
    }
    // A refused date or time must leave the output alone, so the 7 has to last through all the
    // calls. 1900 is no leap year, being divisible by 100 but not by 400, whereas 29 February 2000
    // is accepted above.
    double untouched = 7;
    EXPECT_FALSE(TryEncodeDate(2009, 13, 5, untouched));
    EXPECT_FALSE(TryEncodeDate(2009, 4, 31, untouched));
    EXPECT_FALSE(TryEncodeDate(1900, 2, 29, untouched));
    EXPECT_FALSE(TryEncodeDate(0, 1, 1, untouched));
    EXPECT_FALSE(TryEncodeTime(24, 0, 0, 0, untouched));
    EXPECT_FALSE(TryEncodeTime(12, 60, 0, 0, untouched));
    EXPECT_EQ(untouched, 7);
}

TEST_F(TextDateTime, TimeOfDayRoundsToMillisecondsAndCountsForwardBeforeTheEpoch) {
    int h = 0, n = 0, s = 0, ms = 0, y = 0, m = 0, d = 0;
    DecodeTime(At(2009, 3, 5, 14, 30, 15, 250), h, n, s, ms);
    EXPECT_EQ((std::array{h, n, s, ms}), (std::array{14, 30, 15, 250}));
    // The day is the whole part, -1, and the fraction counts forward from its midnight: -1.25 is
    // 06:00 on 29 December, not 18:00 on the 28th.
    DecodeTime(-1.25, h, n, s, ms);
    DecodeDate(-1.25, y, m, d);
    EXPECT_EQ((std::array{y, m, d, h}), (std::array{1899, 12, 29, 6}));
    // This is about 9 microseconds before midnight, which rounds up to the next day. Date and time
    // are decoded by separate calls and must both round, or the result would be 5 March at 00:00,
    // a day too early.
    const double almostMidnight = 39877.0 + 0.9999999999;
    DecodeTime(almostMidnight, h, n, s, ms);
    DecodeDate(almostMidnight, y, m, d);
    EXPECT_EQ((std::array{d, h, n, s}), (std::array{6, 0, 0, 0}));
    // NaN is read as day 0.
    DecodeDate(std::nan(""), y, m, d);
    EXPECT_EQ((std::array{y, m, d}), (std::array{1899, 12, 30}));
}

TEST_F(TextDateTime, DayOfWeekStartsOnSunday) {
    EXPECT_EQ(DayOfWeek(0), 7);              // Saturday 30 Dec 1899
    EXPECT_EQ(DayOfWeek(At(2009, 3, 1)), 1); // Sunday
    EXPECT_EQ(DayOfWeek(At(2009, 3, 2)), 2); // Monday
    // Days before the epoch need care: the plain C++ remainder of a negative number is negative
    // and would fall outside 1 to 7.
    EXPECT_EQ(DayOfWeek(-1), 6);             // Friday
}

struct PictureCase {
    const char* format;
    const char* text;
};

TEST_F(TextDateTime, FormatsDelphiPicturesWithSwedishNames) {
    const double dt = At(2009, 3, 2, 14, 5, 9, 7); // a Monday
    // "mm" means minutes after an hour field and the month elsewhere, so "hh:mm:ss" gives 05 but
    // "yyyy mm" gives 03. "am/pm" prints those letters, while "ampm" takes the Swedish "em".
    // Quoted text is copied as it is, and an empty picture acts like "c".
    const PictureCase cases[] = {
        {"yyyy-mm-dd", "2009-03-02"},
        {"d/m/yy", "2-3-09"},
        {"d mmmm yyyy", "2 mars 2009"},
        {"ddd d mmm", "m\xE5 2 mar"},
        {"dddd", "m\xE5ndag"},
        {"ddddd", "2009-03-02"},
        {"dddddd", "2 mars 2009"},
        {"hh:mm:ss", "14:05:09"},
        {"h:n:s", "14:5:9"},
        {"hh:nn:ss.zzz", "14:05:09.007"},
        {"z", "7"},
        {"h:mm am/pm", "2:05 pm"},
        {"h:mm AM/PM", "2:05 PM"},
        {"h a/p", "2 p"},
        {"hh ampm", "02 em"},
        {"t", "14:05"},
        {"tt", "14:05:09"},
        {"c", "2009-03-02 14:05:09"},
        {"", "2009-03-02 14:05:09"},
        {"'den' d mmmm", "den 2 mars"},
        {"\"mm\" mm", "mm 03"},
        {"yyyy mm", "2009 03"},
    };
    for (const PictureCase& c : cases)
        EXPECT_EQ(FormatDateTime(c.format, dt), c.text) << c.format;
    // With the time at exactly midnight, "c" leaves the time out.
    EXPECT_EQ(FormatDateTime("c", At(2009, 3, 2)), "2009-03-02");
    EXPECT_EQ(FormatDateTime("dddd d mmmm", At(2009, 12, 5)), "l\xF6rdag 5 december");
    // On the 12-hour clock, hour 0 is shown as 12.
    EXPECT_EQ(FormatDateTime("h am/pm", At(2009, 1, 1, 0)), "12 am");
}

TEST_F(TextDateTime, FollowsTheLocaleSeparatorsAndStopsNestedLocaleFormats) {
    // The "/" and ":" in a picture stand for the current separators, so both come out as dots
    // here.
    SetDateSeparator('.');
    SetTimeSeparator('.');
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn", At(2009, 3, 5, 8, 30)), "05.03.2009 08.30");
    // "ddddd" stands for the short date format, which now refers to itself. Expansion has to stop
    // instead of recursing without end.
    SetShortDateFormat("ddddd");
    EXPECT_EQ(FormatDateTime("c", At(2009, 3, 5)), ""); // a format that names itself ends
}

struct ParseCase {
    const char* text;
    bool ok;
    int y, m, d, h, n, s;
};

TEST_F(TextDateTime, ReadsDatesInTheShortDateOrder) {
    // Spaces around the date are allowed, but trailing text, a five-digit year and a separator
    // other than the current "-" are not.
    const ParseCase cases[] = {
        {"2009-03-05", true, 2009, 3, 5, 0, 0, 0}, {" 2009-3-5 ", true, 2009, 3, 5, 0, 0, 0},
        {"2009-02-29", false, 0, 0, 0, 0, 0, 0},   {"2009-03-05x", false, 0, 0, 0, 0, 0, 0},
        {"2009/03/05", false, 0, 0, 0, 0, 0, 0},   {"", false, 0, 0, 0, 0, 0, 0},
        {"20090-03-05", false, 0, 0, 0, 0, 0, 0},
    };
    for (const ParseCase& c : cases) {
        // The -5 shows whether a failed parse wrote to the output.
        double v = -5;
        EXPECT_EQ(TryStrToDate(c.text, v), c.ok) << c.text;
        EXPECT_EQ(v, c.ok ? At(c.y, c.m, c.d) : -5) << c.text;
    }
    // The order of day and month comes from the format: "05.03.2009" and, further down, "3/5/2009"
    // both mean 5 March.
    SetShortDateFormat("dd.mm.yyyy");
    SetDateSeparator('.');
    double v = 0;
    EXPECT_TRUE(TryStrToDate("05.03.2009", v));
    EXPECT_EQ(v, At(2009, 3, 5));
    SetShortDateFormat("m/d/yyyy");
    SetDateSeparator('/');
    EXPECT_TRUE(TryStrToDate("3/5/2009", v));
    EXPECT_EQ(v, At(2009, 3, 5));
}

TEST_F(TextDateTime, ReadsDateAndTime) {
    // Both English and Swedish markers are read: "12:00 fm" is midnight and "2:30 pm" is 14:30.
    // With a marker, hour 13 is refused. A time alone falls on day 0, 30 December 1899.
    const ParseCase cases[] = {
        {"2009-03-05 14:30", true, 2009, 3, 5, 14, 30, 0},
        {"2009-03-05 14:30:15", true, 2009, 3, 5, 14, 30, 15},
        {"2009-03-05", true, 2009, 3, 5, 0, 0, 0},
        {"2009-03-05 2:30 pm", true, 2009, 3, 5, 14, 30, 0},
        {"2009-03-05 12:00 fm", true, 2009, 3, 5, 0, 0, 0},
        {"2009-03-05 24:00", false, 0, 0, 0, 0, 0, 0},
        {"2009-03-05 14:30 x", false, 0, 0, 0, 0, 0, 0},
        {"2009-03-05 13:00 pm", false, 0, 0, 0, 0, 0, 0},
        {"14:30", true, 1899, 12, 30, 14, 30, 0},
    };
    for (const ParseCase& c : cases) {
        double v = -5;
        EXPECT_EQ(TryStrToDateTime(c.text, v), c.ok) << c.text;
        EXPECT_EQ(v, c.ok ? At(c.y, c.m, c.d, c.h, c.n, c.s) : -5) << c.text;
    }
    double v = 0;
    // Digits after the point are a decimal fraction, so ".5" is 500 milliseconds, not 5.
    EXPECT_TRUE(TryStrToTime("10:00:00.5", v));
    EXPECT_EQ(v, At(1899, 12, 30, 10, 0, 0, 500));
}

TEST_F(TextDateTime, NowIsToday) {
    // The wide bounds catch a wrong epoch: days counted from 1970 would be 25569 too few, giving
    // 18262 instead of 43831 for 1 January 2020.
    const double now = Now();
    EXPECT_GT(now, At(2020, 1, 1));
    EXPECT_LT(now, At(2200, 1, 1));
}

} // namespace
} // namespace lm
