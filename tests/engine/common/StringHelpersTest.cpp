/*
 * Checks small text helpers for reading numbers, padding, comparing, replacing and splitting. They
 * work on single-byte text, and they differ in how far they ignore case, which the tables pin down
 * with letters outside ASCII. Number reading is run once for each decimal separator, because the
 * result must not depend on the locale.
 */
#include "engine/common/StringHelpers.h"

#include "platform/text/Locale.h"

#include <gtest/gtest.h>

namespace lm {
namespace {

class StrToFloatAnySepTest : public ::testing::TestWithParam<char> {
protected:
    void SetUp() override { SetDecimalSeparator(GetParam()); }
    // The separator is global state, so it is reset before another test can see it.
    void TearDown() override { ResetLocaleForTests(); }
};

TEST_P(StrToFloatAnySepTest, ReadsEitherSeparator) {
    struct Case {
        const char* text;
        // The whole text must be one number: trailing letters give 0, and so does a mix of both
        // separators, as grouping is not supported. The words inf and nan are refused too,
        // although common parsers accept them.
        double value;
    } const cases[] = {
        {"12,5", 12.5}, {"12.5", 12.5},   {"-0.25", -0.25}, {"7", 7.0},       {"", 0.0},
        {"abc", 0.0},   {"12.5abc", 0.0}, {"1.234,5", 0.0}, {"1,234.5", 0.0}, {"inf", 0.0},
        {"nan", 0.0},   {",5", 0.5},      {"1e3", 1000.0},  {"2,82", 2.82},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(StrToFloatAnySep(c.text), c.value) << c.text << " sep " << GetParam();
}

INSTANTIATE_TEST_SUITE_P(BothSeparators, StrToFloatAnySepTest, ::testing::Values('.', ','));

TEST(StringHelpers, DigitsAndZeroPadding) {
    // True because no character breaks the rule; callers that need at least one digit have to test
    // for empty text themselves.
    EXPECT_TRUE(IsDigitsOnly(""));
    EXPECT_TRUE(IsDigitsOnly("0123456789"));
    EXPECT_FALSE(IsDigitsOnly("12a"));
    EXPECT_FALSE(IsDigitsOnly("-1"));

    struct Case {
        int width;
        int64_t value;
        bool cut;
        // Zeros go in front of the finished text, sign included, so -5 at width 4 becomes 00-5.
        // Cutting keeps the leading characters: 1234 at width 2 gives 12. Without cutting, the
        // width is a minimum, and zero or less adds nothing.
        const char* text;
    } const cases[] = {
        {3, 7, false, "007"},   {2, 1234, true, "12"}, {2, 1234, false, "1234"},
        {4, -5, false, "00-5"}, {0, 5, false, "5"},    {0, 5, true, ""},
        {-2, 5, false, "5"},    {3, 123, true, "123"}, {1, 0, false, "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IntToStrZeroPad(c.width, c.value, c.cut), c.text) << c.width << " " << c.value;
}

TEST(StringHelpers, ComparisonsIgnoringCase) {
    EXPECT_TRUE(SameTextCI("Size", "sIZE"));
    EXPECT_TRUE(SameTextCI("\xC5ngstr\xD6m", "\xE5ngstr\xF6m"));
    EXPECT_TRUE(SameTextCI("\xC9t\xE9", "\xE9t\xC9"));
    EXPECT_FALSE(SameTextCI("a", "ab"));

    struct Case {
        const char* sub;
        const char* text;
        // Case is ignored for ASCII letters only, unlike SameTextCI above: 0xE5 is not found in
        // 0xC5. An empty search text is contained in nothing, not even in an empty text.
        bool contained;
    } const cases[] = {
        {"ab", "xABy", true}, {"", "abc", false},      {"", "", false},
        {"abc", "ab", false}, {"\xE5", "\xC5", false}, {"Y", "xy", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ContainsText(c.sub, c.text), c.contained) << c.sub << " in " << c.text;
}

TEST(StringHelpers, Replacements) {
    struct Case {
        const char* oldText;
        const char* newText;
        const char* text;
        const char* first;
        const char* all;
    } const cases[] = {
        {"a", "b", "banana", "bbnana", "bbnbnb"},
        {"aa", "a", "aaaa", "aaa", "aa"}, // replaced text is not rescanned
        {"a", "aa", "aba", "aaba", "aabaa"},
        {"x", "y", "abc", "abc", "abc"},
        {"", "y", "abc", "abc", "abc"},  // an empty pattern changes nothing
        {"A", "y", "abc", "abc", "abc"}, // case-sensitive
        {"ab", "", "abcab", "cab", "c"},
        {"a", "b", "", "", ""},
    };
    // Both functions run on the same input, so a row shows the difference: removing ab from abcab
    // leaves cab after the first match and c after all of them.
    for (const Case& c : cases) {
        EXPECT_EQ(ReplaceFirst(c.oldText, c.newText, c.text), c.first) << c.oldText << c.text;
        EXPECT_EQ(ReplaceAll(c.oldText, c.newText, c.text), c.all) << c.oldText << c.text;
    }
    EXPECT_EQ(ReplaceChar('.', ',', "1.2.3"), "1,2,3");
    EXPECT_EQ(TabsToSemicolons("a\tb\t"), "a;b;");
    EXPECT_EQ(SemicolonsToTabs("a;b;"), "a\tb\t");
    // The expected text is split in two literals because a hex escape would otherwise swallow the
    // letters c, b and a.
    EXPECT_EQ(ReverseString("abc\xC5"), "\xC5"
                                        "cba");
    EXPECT_EQ(ReverseString(""), "");
}

TEST(StringHelpers, TextAroundASeparator) {
    struct Case {
        const char* separator;
        const char* text;
        const char* before;
        // The split is at the first match, so a=b=c gives a and b=c. Case is ignored, also for
        // 0xC9 and 0xE9. A missing or empty separator gives an empty text on both sides, so the
        // caller cannot tell that from a text that is just the separator.
        const char* after;
    } const cases[] = {
        {"=", "Size=Small", "Size", "Small"},
        {"=", "a=b=c", "a", "b=c"},
        {"#", "Size=Small", "", ""},
        {"", "Size=Small", "", ""},
        {"AND", "x and y", "x ", " y"},
        {"\xC9", "caf\xE9s", "caf", "s"},
        {"=", "=x", "", "x"},
        {"=", "x=", "x", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextBefore(c.separator, c.text), c.before) << c.separator << " " << c.text;
        EXPECT_EQ(TextAfter(c.separator, c.text), c.after) << c.separator << " " << c.text;
    }
    EXPECT_EQ(TextBetween("[", "]", "a[bc]d"), "bc");
    // Without the closing mark the result is empty, not the rest of the text.
    EXPECT_EQ(TextBetween("[", "]", "a[bc"), "");
    EXPECT_EQ(TextBetween("<B>", "</b>", "x<b>bold</B>y"), "bold");
}

} // namespace
} // namespace lm
