/*
 * Converts between the text a user edits, with field references such as {Kund[DB]5}, and the
 * stored form, a "!!special:" prefix followed by items. An item is a two-letter kind, an optional
 * format and a quoted text closed by a quote and an exclamation mark. ToSpecialText writes this
 * form, ParseSpecialText splits it into items, and ConvertSpecialText turns it back into editable
 * text. A DataFieldTable maps display names to stored names in one direction and back in the
 * other.
 */
#include "engine/layout/SpecialText.h"

#include <gtest/gtest.h>

#include <vector>

namespace lm {
namespace {

// Each entry is a display name, an equals sign and the stored name. A name the table lacks, such
// as Datum, passes through both conversions unchanged.
DataFieldTable KundTable() {
    DataFieldTable table;
    table.fields = {"Kund=F\xE4lt 1", "Ort=F\xE4lt 2"};
    return table;
}

// A single-digit format is widened, so 5 is written as 05, while 2,5 and date|long stay as they
// are. A reference without the [DB] marker is still a field, a tab becomes a space, and a brace
// that is not closed starts a second fixed item.
TEST(SpecialTextTest, WritesItemsWithStoredNamesAndWidenedFormats) {
    struct Case {
        const char* text;
        const char* special;
    } cases[] = {
        {"", "!!special:"},
        {"Nr {Kund[DB]}", "!!special:ft\"Nr \"!kd\"F\xE4lt 1\"!"},
        {"{Kund[DB]5}", "!!special:kd05\"F\xE4lt 1\"!"},
        {"{Kund[DB]2,5} x", "!!special:kd2,5\"F\xE4lt 1\"!ft\" x\"!"},
        {"{Datum[DB]date|long}", "!!special:kddate|long\"Datum\"!"},
        {"{Ort}", "!!special:kd\"F\xE4lt 2\"!"},
        {"a\tb", "!!special:ft\"a b\"!"},
        {"open { brace", "!!special:ft\"open \"!ft\"{ brace\"!"},
        // The marker splits a reference, so that a name holding a bracket stays whole.
        {"{123][DB]}", "!!special:kd\"123]\"!"},
        {"{Pris][DB]5}", "!!special:kd05\"Pris]\"!"},
        {"{[Nr][db]}", "!!special:kd\"[Nr]\"!"},
    };
    DataFieldTable table = KundTable();
    for (const Case& c : cases) {
        EXPECT_EQ(ToSpecialText(c.text, table), c.special) << c.text;
    }
}

TEST(SpecialTextTest, ReadsBackWithDisplayNames) {
    struct Case {
        const char* special;
        const char* text;
    } cases[] = {
        {"!!special:", ""},
        {"!!special:kd05\"F\xE4lt 1\"!", "{Kund[DB]05}"},
        {"!!SPECIAL:ft\"Nr \"!kd\"Datum\"!", "Nr {Datum[DB]}"},
        {"!!special:ft\"a\"!zz\"b\"!ft\"c\"!", "a"},
        {"no special", "no special"},
        {"!!special:ft\"unended", "unended"},
        {"!!special:ft\"a\"!kd05\"Datum", "a{Datum[DB]05}"}, // an unended name is the rest
    };
    DataFieldTable table = KundTable();
    for (const Case& c : cases) {
        EXPECT_EQ(ConvertSpecialText(c.special, table), c.text) << c.special;
    }
    // Without a quote there is no name, so the reference comes back with an empty name and the
    // format as it stands.
    EXPECT_EQ(ConvertSpecialText("!!special:kd5"), "{[DB]5}");
}

TEST(SpecialTextTest, QuotesAndBangsInFixedTextSurviveARoundTrip) {
    // Items end at a quote followed by an exclamation mark, so texts that hold this pair, or end
    // in a quote, are the ones that could be cut short.
    const char* texts[] = {
        "Say \"hi\" {Kund[DB]} now", "x\"!y", "\"", "\"!", "end\"", "a!b\"\"!!c", "{Kund[DB]}\"",
    };
    DataFieldTable table = KundTable();
    for (const char* text : texts) {
        AnsiString special = ToSpecialText(text, table);
        EXPECT_EQ(ConvertSpecialText(special, table), text) << special;
    }
}

TEST(SpecialTextTest, ParsedItemsGiveKindsFormatsAndNames) {
    // The trailing xx has neither quotes nor an end, yet it is returned as an item of kind Other
    // instead of being dropped.
    auto items = ParseSpecialText("!!special:ft\"A\"!kd2,3\"F\xE4lt 1\"!xx");
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].kind, SpecialTextItem::Kind::Fixed);
    EXPECT_EQ(items[0].text, "A");
    EXPECT_EQ(items[1].kind, SpecialTextItem::Kind::Field);
    EXPECT_EQ(items[1].format, "2,3");
    EXPECT_EQ(items[1].text, "F\xE4lt 1");
    EXPECT_EQ(items[2].kind, SpecialTextItem::Kind::Other);
    EXPECT_TRUE(ParseSpecialText("!!notspec:ft\"A\"!").empty());
    EXPECT_TRUE(ParseSpecialText("!!special").empty());
}

// A text cut off inside its last fixed item keeps what it has, down to nothing.
TEST(SpecialTextTest, ACutOffFixedItemIsReadUpToTheEnd) {
    struct Case {
        const char* special;
        std::vector<AnsiString> texts;
        const char* converted;
    } cases[] = {
        {"!!special:ft", {""}, ""},
        {"!!special:ft\"", {""}, ""},
        {"!!special:ft\"A\"!ft", {"A", ""}, "A"},
        {"!!special:ft\"A\"!ft\"B", {"A", "B"}, "AB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.special);
        std::vector<SpecialTextItem> items;
        ASSERT_NO_THROW(items = ParseSpecialText(c.special));
        ASSERT_EQ(items.size(), c.texts.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i].kind, SpecialTextItem::Kind::Fixed);
            EXPECT_EQ(items[i].text, c.texts[i]);
        }
        AnsiString converted;
        ASSERT_NO_THROW(converted = ConvertSpecialText(c.special, KundTable()));
        EXPECT_EQ(converted, c.converted);
    }
}

} // namespace
} // namespace lm
