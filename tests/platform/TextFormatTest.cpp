/*
 * Checks Format, which takes its arguments directly, and FormatV, which takes them as a vector.
 * One table pairs formatted results with the expected text, and another lists calls that must
 * throw FormatError. Numbers follow the shared locale settings, so the fixture fixes the decimal
 * separator before each test and resets the settings afterwards.
 */
#include "platform/text/Format.h"
#include "platform/text/Locale.h"

#include <cstdint>
#include <gtest/gtest.h>

namespace lm {
namespace {

class TextFormat : public ::testing::Test {
protected:
    void SetUp() override { SetDecimalSeparator(','); }
    void TearDown() override { ResetLocaleForTests(); }
};

// The result is computed while the table is being built, so the locale must be set before that
// point.
struct FormatCase {
    AnsiString got;
    const char* want;
};

TEST_F(TextFormat, FormatsEachKindOfArgument) {
    const AnsiString name = "Holder";
    int value = 42;
    // "%u" uses the width of its argument, so -1 gives 4294967295 as int and 18446744073709551615
    // as int64. Halves round away from zero on the decimal digits: 2.675 gives 2,68 although the
    // double lies slightly below. In "%.3e" the 3 counts all digits, not decimals. An index also
    // moves the position: after "%0:s" a plain "%s" takes argument 1.
    const FormatCase cases[] = {
        {Format("%d items", 3), "3 items"},
        {Format("%s=%d", name, -7), "Holder=-7"},
        {Format("%s|%s|%s", "lit", 'c', std::string_view("view")), "lit|c|view"},
        {Format("%5d|%-5d|", 42, 42), "   42|42   |"},
        {Format("%.3d %.3d", 5, -5), "005 -005"},
        {Format("%*d", 4, 7), "   7"},
        {Format("%-*.*s|", 6, 2, "abcdef"), "ab    |"},
        {Format("%u %u", -1, std::int64_t{-1}), "4294967295 18446744073709551615"},
        {Format("%d", std::uint64_t{18446744073709551615ull}), "18446744073709551615"},
        {Format("%x %.4x %x", 255, 10, -1), "FF 000A FFFFFFFF"},
        {Format("%f", 2.5), "2,50"},
        {Format("%.1f %.0f", 0.25, 2.5), "0,3 3"},
        {Format("%.2f", 2.675), "2,68"},
        {Format("%e", 1234.5), "1,23450000000000E+003"},
        {Format("%.3e", -0.000123), "-1,23E-004"},
        {Format("%g %g", 0.1 + 0.2, 1e20), "0,3 1E+020"},
        {Format("%n", 1234567.891), "1 234 567,89"},
        {Format("%.0n", -1234.0), "-1 234"},
        {Format("%m", 1234.5), "1 234,50 kr"},
        {Format("%1:s %0:s %s", "a", "b"), "b a b"},
        {Format("100%%"), "100%"},
        {Format("%s", static_cast<const char*>(nullptr)), ""},
        {Format("%p", static_cast<const void*>(nullptr)), "0000000000000000"},
        {Format("%d", value), "42"},
        {Format("plain"), "plain"},
        {Format("%s", "extra", 1, 2.0), "extra"},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(c.got, c.want);
}

TEST_F(TextFormat, FollowsThePointLocale) {
    // The thousand separator follows along: it changes from a space to a comma.
    SetDecimalSeparator('.');
    EXPECT_EQ(Format("%.2f %n", 1.5, 1234.5), "1.50 1,234.50");
}

struct BadCase {
    const char* format;
    std::vector<FormatArg> args;
};

TEST_F(TextFormat, MismatchesAndMissingArgumentsThrow) {
    // Integers and floating-point values don't stand in for each other: "%d" refuses 1.5 and "%f"
    // refuses 1. A "*" needs an integer, an index must lie within the list, and a huge width is
    // refused instead of being padded out.
    const BadCase cases[] = {
        {"%d", {AnsiString("text")}},
        {"%d", {1.5}},
        {"%f", {1}},
        {"%s", {3}},
        {"%x", {"x"}},
        {"%p", {1}},
        {"%s %s", {"one"}},
        {"%d", {}},
        {"%*d", {"w", 1}},
        {"%3:s", {"a"}},
        {"%", {1}},
        {"%q", {1}},
        {"%999999999d", {1}},
    };
    for (const BadCase& c : cases)
        EXPECT_THROW(FormatV(c.format, c.args), FormatError) << c.format;
}

} // namespace
} // namespace lm
