/*
 * Checks that date texts are read by fixed character positions first and by the locale's formats
 * when that fails, with zero as the answer for unreadable input. Expected values are built by the
 * platform's own encoders, and locale changes are undone after each test.
 */
#include "engine/common/IsoDate.h"

#include "platform/text/DateTime.h"
#include "platform/text/Locale.h"

#include <gtest/gtest.h>

namespace lm {
namespace {

double Date(int y, int m, int d) {
    double v = 0.0;
    // An encoding failure is reported here, since the zero it leaves would match the result
    // expected for bad input.
    EXPECT_TRUE(TryEncodeDate(y, m, d, v));
    return v;
}

double Time(int h, int n, int s) {
    double v = 0.0;
    EXPECT_TRUE(TryEncodeTime(h, n, s, 0, v));
    return v;
}

class IsoDateTest : public ::testing::Test {
protected:
    void TearDown() override { ResetLocaleForTests(); }
};

TEST_F(IsoDateTest, ReadsDatesAndTimesByPosition) {
    struct Case {
        const char* text;
        // Before day zero the time moves away from zero: 1899-12-29 is -1 and 06:00 is a quarter
        // day, so the value is -1.25, not -0.75.
        double value;
    } const cases[] = {
        {"2009-03-05", Date(2009, 3, 5)},
        {"  2009-03-05 ", Date(2009, 3, 5)},
        {"2009/03/05", Date(2009, 3, 5)}, // separators are not looked at
        {"2009-03-05 14:30", Date(2009, 3, 5) + Time(14, 30, 0)},
        {"2009-03-05T14:30:15", Date(2009, 3, 5) + Time(14, 30, 15)},
        {"1899-12-30 06:00", Time(6, 0, 0)},
        {"1899-12-29 06:00", -1.25},
        {"2009-13-05", 0.0},
        {"2009-04-31", 0.0},
        {"2009-03-05 24:00", 0.0},
        {"2009-03-05 12:60", 0.0},
        {"2009-03-05 12:00:60", 0.0},
        {"2009-03-05 1", 0.0}, // length 12
        {"", 0.0},
        {"2009-3-5", 0.0},
        {"2009-00-05", 0.0},
        {"abcd-ef-gh", 0.0},
        {"2009-03-05 ab:cd", 0.0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(ParseIsoDateTime(c.text), c.value) << c.text;
}

TEST_F(IsoDateTest, FallsBackToTheLocaleFormats) {
    SetShortDateFormat("dd/mm/yyyy");
    SetDateSeparator('/');
    // "05/03/2009": year part "05/0" is no number, so the locale's short date reads it.
    EXPECT_DOUBLE_EQ(ParseIsoDateTime("05/03/2009"), Date(2009, 3, 5));
    EXPECT_DOUBLE_EQ(ParseIsoDateTime("05/03/2009 01:30"), Date(2009, 3, 5) + Time(1, 30, 0));
    // Fails in both readings, so the fallback also ends in zero.
    EXPECT_DOUBLE_EQ(ParseIsoDateTime("99/99/2009"), 0.0);
}

} // namespace
} // namespace lm
