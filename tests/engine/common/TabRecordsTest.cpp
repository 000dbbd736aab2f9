#include "engine/common/TabRecords.h"

#include <gtest/gtest.h>

namespace lm {
namespace {

const AnsiString T(1, TAB);

// Joins items with TAB; Trailing adds a TAB after the last one.
AnsiString Items(std::initializer_list<const char*> items, bool trailing) {
    AnsiString out;
    // A flag is used instead of testing whether out is empty, so that an empty first item would
    // still be followed by its TAB.
    bool first = true;
    for (const char* item : items) {
        if (!first)
            out += TAB;
        out += item;
        first = false;
    }
    if (trailing)
        out += TAB;
    return out;
}

// Holds one lookup with the results of both getters, so their difference in case handling is
// visible side by side.
struct GetCase {
    const char* key;
    AnsiString record;
    const char* exact; // GetTabValue
    const char* ci;    // GetTabValueCI
};

TEST(TabRecords, GetTabValueFindsTheFirstItemBeginningWithTheKey) {
    const AnsiString rec = Items({"typ107", "lft12.50", "top3"}, true);
    const GetCase cases[] = {
        {"lft", rec, "12.50", "12.50"},
        {"LFT", rec, "", "12.50"},
        {"top", rec, "3", "3"},
        {"top", Items({"typ107", "lft12.50", "top3"}, false), "3", "3"},
        {"wid", "typ107", "", ""},
        {"wid", "", "", ""},
        {"fs", "fsz12", "z12", "z12"},
        {"dat", Items({"datA", "datB"}, true), "A", "A"},
        {"ImFx=", Items({"ImFxLineSpace=3", "ImFx=7"}, true), "7", "7"},
        {"", Items({"typ107", "lft1"}, true), "", ""},
        {"n\xE5m", "N\xC5Mx\xC5", "", "x\xC5"},
        {"\xE9t", "\xC9tz", "", ""},
        {"typ", T + "typ5", "5", "5"},
        {"lft", "typ1\t\tlft2", "2", "2"},
        // Only at the start of an item.
        {"lft", "xlft5\tlft7", "7", "7"},
        {"lft", "xlft5", "", ""},
        // A key over more than one item.
        {"lft12.50\ttop", rec, "3", "3"},
        {"typ107\t", rec, "lft12.50", "lft12.50"},
        {"lft12\ttop", rec, "", ""},
        {"top3\t", Items({"typ107", "top3"}, false), "", ""},
    };
    for (const GetCase& c : cases) {
        EXPECT_EQ(GetTabValue(c.key, c.record), c.exact) << c.key << " in " << c.record;
        EXPECT_EQ(GetTabValueCI(c.key, c.record), c.ci) << c.key << " in " << c.record;
    }
}

struct SetCase {
    const char* key;
    const char* value;
    AnsiString record;
    AnsiString expected;
};

TEST(TabRecords, SetTabValueTabReplacesAppendsAndRemoves) {
    // An item is replaced where it stands and the record's ending is kept. A new item is appended
    // with a TAB after it, adding the one before it if missing. An empty value removes the item
    // together with one TAB, and changes nothing if the key is absent. The key is matched without
    // regard to case but written as given, so lft5 becomes LFT2. Of several matches, just the
    // first is changed.
    const SetCase cases[] = {
        {"lft", "7", Items({"typ101", "lft5"}, false), Items({"typ101", "lft7"}, false)},
        {"lft", "7", Items({"typ101", "lft5"}, true), Items({"typ101", "lft7"}, true)},
        {"lft", "", Items({"typ101", "lft5", "top3"}, true), Items({"typ101", "top3"}, true)},
        {"lft", "", Items({"typ101", "lft5"}, false), "typ101"},
        {"lft", "", "lft5", ""},
        {"typ", "", Items({"typ101", "lft5"}, false), "lft5"},
        {"val", "x", "", "valx\t"},
        {"val", "", "", ""},
        {"top", "9", Items({"typ101", "lft5"}, false), Items({"typ101", "lft5", "top9"}, true)},
        {"top", "9", Items({"typ101", "lft5"}, true), Items({"typ101", "lft5", "top9"}, true)},
        {"top", "", Items({"typ101", "lft5"}, false), Items({"typ101", "lft5"}, false)},
        {"dat", "Z", Items({"datA", "lft1", "datB"}, true), Items({"datZ", "lft1", "datB"}, true)},
        {"LFT", "2", Items({"typ1", "lft5", "top3"}, true), Items({"typ1", "LFT2", "top3"}, true)},
        {"", "2", Items({"typ1"}, true), Items({"typ1"}, true)},
        {"typ", "2", "typ1", "typ2"},
    };
    for (const SetCase& c : cases)
        EXPECT_EQ(SetTabValueTab(c.key, c.value, c.record), c.expected)
            << c.key << "=" << c.value << " on " << c.record;
}

TEST(TabRecords, SetTabValueWithOtherSeparatorAndIntegers) {
    EXPECT_EQ(SetTabValue("b", "9", "a1;b2;c3", ';'), "a1;b9;c3");
    EXPECT_EQ(SetTabValue("b", "", "a1;b2;c3;", ';'), "a1;c3;");
    // The integer version takes the record and separator before the value, unlike the text
    // version.
    EXPECT_EQ(SetTabValueInt("lft", "typ1\t", TAB, -42), "typ1\tlft-42\t");
    // The value exceeds 32 bits, so it must stay 64 bits wide until it is written.
    EXPECT_EQ(SetTabValueInt("big", "", TAB, 9000000000LL), "big9000000000\t");
    EXPECT_EQ(SetNameValueInt("Size", "Size=1\t", 0), "Size=0\t");
}

TEST(NameValueList, SetNameValueReplacesOrRemovesTheFirstItem) {
    const AnsiString list = Items({"Size=Small", "PenSize=Bold"}, true);
    struct Case {
        const char* name;
        const char* value;
        AnsiString list;
        // The equals sign may be given or left out. Names are compared from the start of an item,
        // so Size leaves PenSize alone. Removing the last item of an unterminated list keeps the
        // TAB before it: Size=Small, PenSize=Bold without PenSize ends in a TAB. SetTabValueTab
        // drops that TAB in the same situation. Removing an earlier item leaves the ending as it
        // was.
        AnsiString expected;
    } const cases[] = {
        {"Size", "Large", list, Items({"Size=Large", "PenSize=Bold"}, true)},
        {"Size=", "Large", list, Items({"Size=Large", "PenSize=Bold"}, true)},
        {"size", "", list, Items({"PenSize=Bold"}, true)},
        {"PenSize", "", list, Items({"Size=Small"}, true)},
        {"Colour", "", list, list},
        {"Colour", "FF0000", list, Items({"Size=Small", "PenSize=Bold", "Colour=FF0000"}, true)},
        {"PenSize", "", Items({"Size=Small", "PenSize=Bold"}, false), Items({"Size=Small"}, true)},
        {"a", "", Items({"a=1", "b=2", "a=3"}, true), Items({"b=2", "a=3"}, true)},
        {"Size", "", Items({"Size=Small", "PenSize=Bold", "PenColor=FF0000"}, true),
         Items({"PenSize=Bold", "PenColor=FF0000"}, true)},
        {"Size", "", Items({"Size=Small", "PenSize=Bold", "PenColor=FF0000"}, false),
         Items({"PenSize=Bold", "PenColor=FF0000"}, false)},
        {"a", "", "a=1", ""},
        {"x", "1", "", "x=1\t"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SetNameValue(c.name, c.value, c.list), c.expected)
            << c.name << "=" << c.value << " on " << c.list;
}

TEST(NameValueList, GettersMatchTheNameTogetherWithItsEquals) {
    const AnsiString list = Items({"Size=Small", "Empty=", "N\xC5MN=\xC5", "Dup=1", "Dup=2"}, true);
    struct Case {
        const char* name;
        const char* value;
        bool has;
        const char* withDefault;
    } const cases[] = {
        {"Size", "Small", true, "Small"},
        {"Size=", "Small", true, "Small"},
        {"size", "Small", true, "Small"},
        {"Siz", "", false, "def"},
        {"PenColor", "", false, "def"},
        {"Empty", "", true, ""},
        {"n\xE5mn", "\xC5", false, "def"}, // HasName folds ASCII only
        {"N\xC5MN", "\xC5", true, "\xC5"},
        {"Dup", "1", true, "1"},
        {"", "", false, "def"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetNameValue(c.name, list), c.value) << c.name;
        EXPECT_EQ(HasName(c.name, list), c.has) << c.name;
        EXPECT_EQ(GetNameValueDef(c.name, list, "def"), c.withDefault) << c.name;
    }
    EXPECT_EQ(GetNameValueDef("PenColor", "Size=Small\t", "000000"), "000000");
    // An item without a name is no item of the empty name.
    EXPECT_FALSE(HasName("", "=x\t"));
    EXPECT_EQ(GetNameValue("", "=x\t"), "");
    EXPECT_EQ(GetNameValueDef("", "=x\t", "def"), "def");
}

TEST(NameValueList, IntegerAndBooleanValues) {
    struct Case {
        const char* value;
        int64_t asInt; // default 77
        bool asBool;
    } const cases[] = {
        {"-5", -5, false},
        {"+5", 5, false},
        {"1", 1, true},
        {"12a", 77, false},
        {"", 77, false},
        {"-", 77, false},
        {"123456789012", 77, false},
        {"2147483647", 2147483647, false},
        {"-2147483648", -2147483648LL, false},
        {"2147483648", 77, false},
        {"-2147483649", 77, false},
        {"-123456789012", 77, false},
        {"-99999999999999999999999", 77, false},
        {"00000000002147483647", 2147483647, false},
        {"true", 77, false},
        {"01", 1, false},
        {" 1", 77, false},
    };
    for (const Case& c : cases) {
        const AnsiString list = SetTabValueTab("V=", c.value, "A=1\t");
        const AnsiString handWritten = AnsiString("A=1\tV=") + c.value + "\t";
        EXPECT_EQ(GetNameValueInt("V", handWritten, 77), c.asInt) << c.value;
        EXPECT_EQ(GetNameValueBool("V", handWritten), c.asBool) << c.value;
        EXPECT_EQ(GetNameValueInt("V", list, 77), c.asInt) << c.value;
    }
}

TEST(NameValueList, NthNameAndValue) {
    const AnsiString list = Items({"a=1", "plain", "a=2", "b=", "=x"}, true);
    struct Case {
        int index;
        const char* name;
        // The value is looked up by the name found at the index, not taken from the item itself,
        // so a repeated name yields its first value. An item without an equals sign is all name,
        // one that begins with it has an empty name and no value, and a negative index counts as
        // 0.
        const char* value;
    } const cases[] = {
        {0, "a", "1"}, {1, "plain", ""}, {2, "a", "1"}, // an earlier duplicate hides item 2
        {3, "b", ""},  {4, "", ""},      {5, "", ""},   {-1, "a", "1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetNthName(c.index, list), c.name) << c.index;
        EXPECT_EQ(GetNthValue(c.index, list), c.value) << c.index;
    }
}

TEST(NameValueList, NthItemWithoutEqualsHasNoValueThoughALaterItemHasItsName) {
    const AnsiString list = Items({"plain", "plain=2", "Plain"}, true);
    EXPECT_EQ(GetNthName(0, list), "plain");
    EXPECT_EQ(GetNthValue(0, list), "");
    EXPECT_EQ(GetNthValue(1, list), "2");
    EXPECT_EQ(GetNthValue(2, list), "");
}

TEST(TabList, FieldsAndCounts) {
    struct Case {
        AnsiString text;
        int count;
        const char* field0;
        const char* field1;
        // A TAB closes an item, so "a" and "a\t" both count 1, a lone TAB is one empty item, and
        // two are two. Fields past the end are empty, and a negative index reads the first field.
        const char* field2;
    } const cases[] = {
        {"", 0, "", "", ""},           {"a", 1, "a", "", ""},     {"a\t", 1, "a", "", ""},
        {"\t", 1, "", "", ""},         {"a\tb", 2, "a", "b", ""}, {"a\t\tc", 3, "a", "", "c"},
        {"a\t\tb\t", 3, "a", "", "b"}, {"\t\t", 2, "", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CountTabItems(c.text), c.count) << c.text;
        EXPECT_EQ(GetTabField(0, c.text), c.field0) << c.text;
        EXPECT_EQ(GetTabField(1, c.text), c.field1) << c.text;
        EXPECT_EQ(GetTabField(2, c.text), c.field2) << c.text;
        EXPECT_EQ(GetTabField(-3, c.text), c.field0) << c.text;
    }
}

TEST(TabList, SetTabFieldWritesATabAfterEveryItem) {
    struct Case {
        int index;
        AnsiString text;
        const char* value;
        // Missing fields are filled with empty ones: index 3 on "a" gives a, two empty fields and
        // x, each followed by a TAB. The final TAB is added even if the input had none, and an
        // empty value clears the field but keeps its place.
        AnsiString expected;
    } const cases[] = {
        {2, "", "x", "\t\tx\t"},    {0, "", "x", "x\t"},         {1, "a\tb", "x", "a\tx\t"},
        {1, "a\tb\t", "", "a\t\t"}, {3, "a", "x", "a\t\t\tx\t"}, {-1, "a\tb", "x", "x\tb\t"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SetTabField(c.index, c.text, c.value), c.expected) << c.index << " " << c.text;
}

TEST(TabList, TrailingTabs) {
    EXPECT_EQ(EnsureTrailingTab(""), "");
    EXPECT_EQ(EnsureTrailingTab("a"), "a\t");
    EXPECT_EQ(EnsureTrailingTab("a\t"), "a\t");
    // Takes off a single TAB, so that an empty last item is not lost along with it.
    EXPECT_EQ(RemoveTrailingTab("a\t\t"), "a\t");
    EXPECT_EQ(RemoveTrailingTab("a"), "a");
    EXPECT_EQ(RemoveTrailingTab(""), "");
}

TEST(TabList, AppendAndContainItems) {
    EXPECT_EQ(AppendItem("c", "a\tb", TAB), "a\tb\tc");
    EXPECT_EQ(AppendItem("c", "a\tb\t", TAB), "a\tb\tc");
    EXPECT_EQ(AppendItem("c", "", TAB), "c");
    // An existing separator at the end is recognised whatever its case and kept as written, so no
    // second one is added. The result does not end in a separator.
    EXPECT_EQ(AppendItem("c", "a AND ", " and "), "a AND c");
    EXPECT_EQ(AppendItem("c", "a", ", "), "a, c");

    struct Case {
        const char* item;
        AnsiString list;
        // Whole items are compared, without regard to case, so neither the start nor the end of an
        // item is enough. An empty item is found between two adjacent TABs.
        bool contained;
    } const cases[] = {
        {"ab", "xab\tcd", false}, {"AB", "ab\tcd", true}, {"cd", "ab\tcd", true},
        {"cd", "ab\tcd\t", true}, {"c", "ab\tcd", false}, {"ab", "", false},
        {"", "a\t\tb", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ContainsItem(c.item, c.list, TAB), c.contained) << c.item << " in " << c.list;
}

TEST(TabList, StringsToTabTextAndSplit) {
    EXPECT_EQ(StringsToTabText({"a", "", "b"}), "a\t\tb\t");
    // No strings give an empty text, whereas one empty string corresponds to a lone TAB, as the
    // split below shows; the two stay distinct.
    EXPECT_EQ(StringsToTabText({}), "");
    EXPECT_EQ(SplitTabItems("a\t\tb\t"), (AnsiStringList{"a", "", "b"}));
    EXPECT_EQ(SplitTabItems("\t"), (AnsiStringList{""}));
}

TEST(TabList, SortTabItemsIgnoresCaseUnderTheLocale) {
    struct Case {
        AnsiString text;
        bool descending;
        // The letters 0xE5, 0xE4 and 0xF6 sort after z in that order, as in Swedish, which a
        // comparison by byte value would not give. Empty items come first when ascending, and a
        // final TAB appears in the result only if the input had one.
        AnsiString expected;
    } const cases[] = {
        {"b\tA\tc\t", false, "A\tb\tc"},
        {"b\tA\tc", true, "c\tb\tA"},
        {"\xF6\t\xE5\tz\t\xE4", false, "z\t\xE5\t\xE4\t\xF6"},
        {"b\t\ta", false, "\ta\tb"},
        {"", false, ""},
        {"x", true, "x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SortTabItems(c.text, c.descending), c.expected) << c.text;
}

TEST(TabRecordTests, LowerCaseSwedishAndIsInteger) {
    // Folds ASCII letters and 0xC5, 0xC4 and 0xD6, but leaves 0xC9 as it is. The literals are
    // split because A, B and a would be read as further hex digits.
    EXPECT_EQ(LowerCaseSwedish("\xC5\xC4\xD6"
                               "ABZ\xC9"
                               "a"),
              "\xE5\xE4\xF6"
              "abz\xC9"
              "a");
    struct Case {
        const char* text;
        // Tests the form alone: an optional sign followed by digits, where the digits may be
        // missing. A lone minus therefore passes here, although GetNameValueInt answers it with
        // the default.
        bool integer;
    } const cases[] = {
        {"", false},    {"-", true},    {"+", true},   {"12", true}, {"-12", true},
        {"1-2", false}, {"12a", false}, {" 1", false}, {"+0", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsInteger(c.text), c.integer) << c.text;
}

} // namespace
} // namespace lm
