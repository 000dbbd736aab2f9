// The texts of text records: fixed texts, data values, memo lines, conditions, expansion.
#include "engine/render/RenderTextValues.h"
#include "engine/layout/FieldValues.h"
#include "engine/layout/LayoutReadingState.h"
#include "engine/render/RenderContext.h"

#include <gtest/gtest.h>

namespace lm {
namespace {

// Checks which texts a record yields before anything is drawn, with card data held as name, tab
// and value. The tests run from whole records, split into numbered pieces or joined into one
// string, down to the conditions, placeholders and functions applied to a single text. The mode in
// the context decides whether fields are filled in or shown as written, so tests set it where it
// matters. The context refers to the shared state, which lets a test exchange the data list
// afterwards.
struct RenderTextValues : ::testing::Test {
    LayoutReadingState state;
    RenderContext ctx{state};

    void SetUp() override {
        state.cardDataList = {"Kund\tAndersson", "Ort\tLund",    "Tom\t",
                              "memokd1\tEtt",    "memokd2\t",    "memokd3\tTre",
                              "memokd4\t***",    "memokd5\tFem", "Hela\t{Kund[DB]} i {Ort[DB]}"};
    }
};

TEST_F(RenderTextValues, PiecesOfRecords) {
    const struct {
        int mode;
        const char* record;
        std::vector<TextPiece> expected;
    } cases[] = {
        {kRenderModePrint, "typftx\tdatHello", {{0, "Hello"}}},
        {kRenderModePrint, "typftx\tdat", {}},
        {kRenderModePrint, "typdtx\tdatKund[DB]", {{0, "Andersson"}}},
        {kRenderModePlaceholders, "typdtx\tdatkund[db]", {{0, "Andersson"}}},
        {kRenderModePreview, "typdtx\tdatKund[DB]", {{0, "Kund[DB]"}}},
        {kRenderModePrint, "typdtx\tdatSaknas[DB]", {}},
        {kRenderModePrint, "typdtx\tdatKund[DB]3", {{0, FormatFieldValue("3", "Andersson")}}},
        {kRenderModePrint, "typdtx\tdatHela[DB]", {{0, "Andersson i Lund"}}},
        // The empty second value keeps its line; "***" ends the memo.
        {kRenderModePrint, "typdtx\tdatmemokd1[DB]", {{0, "Ett"}, {2, "Tre"}}},
        {kRenderModePrint, "typdtx\tdatMEMOKD7[DB]", {{0, "Ett"}, {2, "Tre"}}},
        {kRenderModePrint, "typshp\tdatHello", {}},
    };
    for (const auto& c : cases) {
        ctx.mode = c.mode;
        EXPECT_EQ(TextPieces(ctx, c.record), c.expected) << c.record;
    }
}

TEST_F(RenderTextValues, MemoWithoutEndReadsAllLines) {
    state.cardDataList.clear();
    for (int n = 1; n <= 300; ++n)
        state.cardDataList.push_back("memopd" + std::to_string(n) + "\tL" + std::to_string(n));
    const std::vector<TextPiece> pieces = TextPieces(ctx, "typdtx\tdatmemopd1[DB]");
    ASSERT_EQ(pieces.size(), 256u);
    EXPECT_EQ(pieces.back(), (TextPiece{255, "L256"}));
}

TEST_F(RenderTextValues, RecordTextJoinsMemoLines) {
    ctx.mode = kRenderModePreview; // the text does not depend on the mode
    // Here the empty second line disappears, unlike in the numbered pieces, where it leaves a gap.
    EXPECT_EQ(RecordText(ctx, "typdtx\tdatmemokd1[DB]"), "Ett\r\nTre");
    EXPECT_EQ(RecordText(ctx, "typDTX\tdatKund[DB]"), "Andersson");
    EXPECT_EQ(RecordText(ctx, "typFtx\tdatFast"), "Fast");
    EXPECT_EQ(RecordText(ctx, "typbam\tdatKund[DB]"), "");
}

TEST_F(RenderTextValues, DataCondition) {
    // A missing field counts as empty, and both prevent drawing. "Kund" without "[DB]" is not
    // looked up; being non-empty text, it lets the record through.
    const struct {
        const char* record;
        bool drawn;
    } cases[] = {
        {"typftx\tdatA", true},
        {"typftx\tdblKund[DB]\tdatA", true},
        {"typftx\tdblKund\tdatA", true},
        {"typftx\tdblTom[DB]\tdatA", false},
        {"typftx\tdblSaknas[DB]\tdatA", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HasDataCondition(ctx, c.record), c.drawn) << c.record;
}

TEST_F(RenderTextValues, PlaceholdersInFixedTextsUseTheExtraList) {
    const AnsiString text = "Till {Kund[DB]}!";
    EXPECT_EQ(FixedTextValue(ctx, text), text); // no extra list
    // Only this list is consulted: the card data holds "Andersson" for the same name, yet "Berg"
    // is expected. An unset list leaves the placeholder standing, while a list without the name
    // replaces it with nothing.
    ctx.extraDataList = AnsiStringList{"Kund\tBerg"};
    EXPECT_EQ(FixedTextValue(ctx, text), "Till Berg!");
    ctx.extraDataList = AnsiStringList{};
    EXPECT_EQ(FixedTextValue(ctx, text), "Till !");
    ctx.mode = kRenderModePreview;
    EXPECT_EQ(FixedTextValue(ctx, text), text);
}

TEST_F(RenderTextValues, ExpandedText) {
    // Special texts are expanded before functions, so a function may be put together from several
    // items: the fourth case first becomes "Kort function_mod10(+=12345)" and then "Kort 123455".
    // Preview leaves special texts as written but still evaluates the check digit.
    const struct {
        int mode;
        const char* text;
        const char* expected;
    } cases[] = {
        {kRenderModePrint, "!!special:ft\"Nr \"!kd\"Ort\"!", "Nr Lund"},
        {kRenderModePlaceholders, "!!special:kd\"Kund\"!", "Andersson"},
        {kRenderModePreview, "!!special:kd\"Kund\"!", "!!special:kd\"Kund\"!"},
        {kRenderModePrint, "!!special:ft\"Kort function_mod10(\"!ft\"+=12345)\"!", "Kort 123455"},
        {kRenderModePreview, "Kort function_mod10(12345)", "Kort 5"},
        {kRenderModePrint, "plain", "plain"},
    };
    for (const auto& c : cases) {
        ctx.mode = c.mode;
        EXPECT_EQ(ExpandedText(ctx, c.text), c.expected) << c.text;
    }
}

} // namespace
} // namespace lm
