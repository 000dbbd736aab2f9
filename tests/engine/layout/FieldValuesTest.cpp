#include "engine/layout/FieldValues.h"

#include "platform/text/Locale.h"

#include <gtest/gtest.h>

namespace lm {
namespace {

struct FormatCase {
    const char* format;
    const char* value;
    const char* result;
};

TEST(FieldValuesTest, CountsPiecesWidthsAndReplacements) {
    const FormatCase cases[] = {
        {"", "as is", "as is"},
        {"5", "Hello World", "Hello"},
        {"-5", "Hello World", "World"},
        {"5", "42", "00042"},
        {"3", "Ab", " Ab"},
        {"5", "", "00000"},
        {"-3", "-12", "-12"},
        {"3,4", "ABCDEFGH", "CDEF"},
        {"3,0", "ABCDEFGH", "CDEFGH"},
        {"3,*", "ABCDEFGH", "CDEFGH"},
        {"-1,3", "ABCDEFGH", "FGH"},
        {"2,-3", "ABCDEFGH", "EFG"},
        {"0,3", "ABCDEFGH", "FGH"},
        {"*,10", "1234", "0000001234"},
        {"*,6", "ab", "    ab"},
        {"0,0", "ABC", "ABC"},
        {"0,0&A,B", "ABC", "ABC"},
        {"9,2", "ABC", ""},
        {"3,2", "ABC", "C"}, // from the last character
        {"4,2", "ABC", ""},
        {"1,0&.,,", "12.50", "12,50"},
        {"1,0&aa,a", "aaaa", "aa"},
        {"1,0&x", "x1", "x1"},
        {"x,3", "value", "value"},
        {"abc", "value", "value"},
        {"-", "value", "value"},
        {"1,", "value", "value"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(FormatFieldValue(c.format, c.value), c.result)
            << "format " << c.format << " on " << c.value;
    }
}

TEST(FieldValuesTest, HugeWidthsAreCapped) {
    EXPECT_EQ(FormatFieldValue("2000000000", "1").size(), MaxFieldWidth);
    EXPECT_EQ(FormatFieldValue("*,-2000000000", "").size(), MaxFieldWidth);
    // The start lies far past the three characters, so the result is empty and no padding is
    // added.
    EXPECT_EQ(FormatFieldValue("2000000000,2000000000", "abc"), "");
}

// The letter case of the picture sets the case of the name: MMMM gives MARS, Mmmm gives Mars and
// mmmm gives mars. Commas stay literal here instead of parting a start from a count.
TEST(FieldValuesTest, DatePicturesWithNamesCasesAndCommas) {
    ResetLocaleForTests();
    const FormatCase cases[] = {
        {"Date|yyyy-mm-dd", "2009-03-05 14:30", "2009-03-05"},
        {"date|long", "2009-03-05", "5 mars 2009"},
        {"DATE|LONG", "2009-03-05", "5 mars 2009"},
        {"Date|d MMMM yyyy", "2009-03-05", "5 MARS 2009"},
        {"Date|d Mmmm yyyy", "2009-03-05", "5 Mars 2009"},
        {"Date|d mmmm yyyy", "2009-03-05", "5 mars 2009"},
        {"Date|Mmm d", "2009-03-05", "Mar 5"},
        {"Date|Dddd, d mmmm", "2009-03-05", "Torsdag, 5 mars"},
        {"Date|DDD d/m", "2009-03-05", "TO 5-3"},
        {"date|dd,mm,yyyy", "2009-03-05", "05,03,2009"},
        {"Date|yyyy", "abc", ""},
        {"date|long", "", ""},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(FormatFieldValue(c.format, c.value), c.result)
            << "format " << c.format << " on " << c.value;
    }
}

// Inserted values are not scanned again. With A="{" and B="x}" the output is "{x}", which stays as
// text although it looks like a placeholder.
TEST(FieldValuesTest, PlaceholdersExpandInOnePass) {
    struct Case {
        const char* text;
        const char* list;
        const char* result;
    } cases[] = {
        {"Dear {Name[DB]},", "Name=Holder\t", "Dear Holder,"},
        {"{Nr[DB]5}", "Nr=42\t", "00042"},
        {"{name}", "Name=Holder\t", "Holder"},
        {"[{Missing[DB]}]", "Name=Holder\t", "[]"},
        {"{Missing[DB]3}", "", "000"},
        {"} {A[DB]} {B[DB]}", "A=1\tB=2\t", "} 1 2"},
        {"{A[DB]}", "A={A[DB]}\t", "{A[DB]}"},
        {"{A[DB]}{B[DB]}", "A={\tB=x}\t", "{x}"},
        {"open {A[DB] here", "A=1\t", "open {A[DB] here"},
        {"{A[DB}", "A=12345\t", "12345"},
        {"{A[DB]1,2}", "A=abc\t", "ab"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ExpandPlaceholders(c.text, c.list), c.result) << c.text;
    }
}

} // namespace
} // namespace lm
