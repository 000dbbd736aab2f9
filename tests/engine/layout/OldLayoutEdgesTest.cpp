/*
 * Feeds small form streams to the converter and checks the records at the limits of tags, fonts,
 * colours, picture files and value encodings. Where ConvertOne is used, the component under test
 * stands between a card and a fixed text, so three lines mean that it was converted and two that
 * it was dropped. The last two tests put raw bytes together instead, to reach lengths that run up
 * to or past the end of the data. Expected sizes are a quarter of the stream's numbers, written
 * with the decimal comma that the fixture sets.
 */
#include "engine/layout/OldLayout.h"

#include "platform/text/Locale.h"
#include "tests/engine/layout/FormStreamFixture.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>

namespace lm {
namespace {

using test::FormStream;

// The separator is shared by the whole process, so it is reset before and after each test. Without
// the comma, expected texts such as "fsz3,00" would not match.
struct OldLayoutEdgesTest : ::testing::Test {
    void SetUp() override {
        ResetLocaleForTests();
        SetDecimalSeparator(',');
    }
    void TearDown() override { ResetLocaleForTests(); }
};

// A card followed by the one component that Add writes and a fixed text after it.
AnsiStringList ConvertOne(const std::function<void(FormStream&)>& add,
                          FormStreamConversion& conversion) {
    FormStream s;
    s.Begin("TfrmCard", "frmCard").Int("Width", 342).Int("Height", 216).End();
    add(s);
    // The callback leaves its component open, and the first End here closes it. A callback that
    // called End itself would upset the nesting.
    s.End().Begin("TjuRotateLabel", "after").Geometry(4, 4, 4, 4).Str("Caption", "After").End();
    s.End();
    return ConvertFormStream(s.bytes(), conversion);
}

// For tests that look only at the lines and not at the failed classes or the options in the
// conversion.
AnsiStringList ConvertOne(const std::function<void(FormStream&)>& add) {
    FormStreamConversion conversion;
    return ConvertOne(add, conversion);
}

TEST_F(OldLayoutEdgesTest, FontStylesGiveTheirStyleNumber) {
    struct Case {
        std::initializer_list<std::string> style;
        const char* fst;
    };
    // Bold counts 1 and italic 2, and the numbers add up in either order, so both together give 3.
    // Underline and strike-out add nothing: italic with strike-out stays 2.
    const Case cases[] = {
        {{}, "fst0"},
        {{"fsBold"}, "fst1"},
        {{"fsItalic"}, "fst2"},
        {{"fsBold", "fsItalic"}, "fst3"},
        {{"fsItalic", "fsBold"}, "fst3"},
        {{"fsUnderline"}, "fst0"},
        {{"fsItalic", "fsStrikeOut"}, "fst2"},
        {{"fsUnderline", "fsBold"}, "fst1"},
    };
    for (const Case& c : cases) {
        AnsiStringList lines = ConvertOne([&](FormStream& s) {
            s.Begin("TjuRotateLabel", "a")
                .Geometry(0, 0, 4, 4)
                .Int("Font.Height", -12)
                .Str("Font.Name", "Arial")
                .Set("Font.Style", c.style);
        });
        ASSERT_EQ(lines.size(), 3u) << c.fst;
        // The tabs on both sides make the whole field match, so "fst1" could not pass for a longer
        // number. The height -12 gives 12 / 4 = 3,00.
        EXPECT_NE(lines[1].find("\tfnmArial\tfsz3,00\t" + AnsiString(c.fst) + "\t"),
                  AnsiString::npos)
            << c.fst << ": " << lines[1];
    }
}

TEST_F(OldLayoutEdgesTest, FontHeightsOfEitherSignGiveTheSameSize) {
    struct Case {
        int height;
        const char* fsz;
    };
    // The sign is dropped and the height divided by four: -11 and 11 both give 2,75, and -128
    // gives 32,00. A height of 0 is kept as 0,00 and not replaced by a default.
    const Case cases[] = {{-11, "\tfsz2,75\t"},
                          {11, "\tfsz2,75\t"},
                          {-1, "\tfsz0,25\t"},
                          {0, "\tfsz0,00\t"},
                          {-128, "\tfsz32,00\t"}};
    for (const Case& c : cases) {
        AnsiStringList lines = ConvertOne([&](FormStream& s) {
            s.Begin("TjuRotateLabel", "a").Geometry(0, 0, 4, 4).Int("Font.Height", c.height);
        });
        ASSERT_EQ(lines.size(), 3u) << c.height;
        EXPECT_NE(lines[1].find(c.fsz), AnsiString::npos) << c.height << ": " << lines[1];
    }
}

TEST_F(OldLayoutEdgesTest, OnlyTagFiveMakesAFrameAndOnlyTagSevenAPhoto) {
    test::TempFolder folder;
    // The file has to exist, because an image that is no photo is dropped when its hint names a
    // missing file.
    const auto picture = folder.write("p.bmp", "BM");
    struct Case {
        const char* className;
        int tag;
        AnsiString record;
    };
    // A frame has a pen colour and -1 for its fill, and an area the reverse. The 255 in the area
    // is clRed.
    const AnsiString frame = "typshp\tlft0,00\ttop0,00\twid1,00\thei1,00\tbcl-1\tpcl0\tpsz0,25";
    const AnsiString area = "typshp\tlft0,00\ttop0,00\twid1,00\thei1,00\tbcl255\tpcl-1\tpsz0,25";
    const AnsiString photo = "typpho\tlft0,00\ttop0,00\twid1,00\thei1,00\t";
    const AnsiString file = "typfim\tlft0,00\ttop0,00\twid1,00\thei1,00\ttrp0\trat1\tdat";
    // The tags next to 5 and 7 show that no range is meant. The class does not choose between
    // frame and area, since TMyShape with 4 and TLabel with 6 both give an area, but it does
    // decide whether the other tags mean a shape or a picture.
    const Case cases[] = {
        {"TMyShape", 4, area}, {"TMyShape", 5, frame}, {"TLabel", 6, area},
        {"TLabel", -5, area},  {"TImage", 6, file},    {"TPanel", 7, photo},
        {"TImage", 8, file},   {"TImage", 0, file},    {"TImage", 7, photo},
    };
    for (const Case& c : cases) {
        AnsiStringList lines = ConvertOne([&](FormStream& s) {
            // Every row gets the same colour and hint, so the class and tag alone explain the
            // different records. The frame shows that its colour is ignored.
            s.Begin(c.className, "x")
                .Geometry(0, 0, 4, 4)
                .Int("Tag", c.tag)
                .Ident("Color", "clRed")
                .Str("Hint", picture.string());
        });
        ASSERT_EQ(lines.size(), 3u) << c.className << c.tag;
        EXPECT_TRUE(lines[1].starts_with(c.record)) << c.className << c.tag << ": " << lines[1];
    }
}

TEST_F(OldLayoutEdgesTest, AComponentThatCannotBeReadIsDroppedAndTheNextConverts) {
    struct Case {
        const char* what;
        std::function<void(FormStream&)> add;
    };
    // Each component lacks one value that its record needs, or has text where a number belongs. No
    // half-filled record may come out of it, and the reader must still find the start of the next
    // component.
    const Case cases[] = {
        {"no width",
         [](FormStream& s) {
             s.Begin("TjuRotateLabel", "a").Int("Left", 0).Int("Top", 0).Int("Height", 4);
         }},
        {"left not a number",
         [](FormStream& s) {
             s.Begin("TjuRotateDBText", "a")
                 .Str("Left", "x")
                 .Int("Top", 0)
                 .Int("Width", 4)
                 .Int("Height", 4);
         }},
        {"font height not a number",
         [](FormStream& s) {
             s.Begin("TjuRotateLabel", "a").Geometry(0, 0, 4, 4).Str("Font.Height", "big");
         }},
        {"shape without a tag",
         [](FormStream& s) { s.Begin("TMyShape", "a").Geometry(0, 0, 4, 4); }},
        {"picture tag not a number",
         [](FormStream& s) { s.Begin("TImage", "a").Geometry(0, 0, 4, 4).Str("Tag", "seven"); }},
        {"barcode without a top",
         [](FormStream& s) {
             s.Begin("Tju2of5", "a").Int("Left", 0).Int("Width", 4).Int("Height", 4);
         }},
    };
    for (const Case& c : cases) {
        FormStreamConversion conversion;
        AnsiStringList lines = ConvertOne(c.add, conversion);
        ASSERT_EQ(lines.size(), 2u) << c.what;
        EXPECT_TRUE(lines[0].starts_with("typcsz\t")) << c.what;
        EXPECT_TRUE(lines[1].ends_with("\tdatAfter\t")) << c.what << ": " << lines[1];
        // A dropped component is reported here, so a caller can tell it from one that was never in
        // the stream.
        EXPECT_EQ(conversion.failedClasses.size(), 1u) << c.what;
    }
}

TEST_F(OldLayoutEdgesTest, AMissingPictureIsDroppedUnlessAskedToKeepIt) {
    test::TempFolder folder;
    const auto add = [&](FormStream& s) {
        s.Begin("TImage", "a")
            .Geometry(0, 0, 4, 4)
            .Int("Tag", 1)
            .Str("Hint", (folder / "gone.bmp").string());
    };
    FormStreamConversion dropping;
    AnsiStringList lines = ConvertOne(add, dropping);
    ASSERT_EQ(lines.size(), 2u);
    // A missing picture is left out but does not count as a failure, unlike the unreadable
    // components in the test above.
    EXPECT_TRUE(dropping.failedClasses.empty());
    FormStreamConversion keeping;
    keeping.keepMissingPictures = true;
    lines = ConvertOne(add, keeping);
    ASSERT_EQ(lines.size(), 3u);
    // The kept record holds the path as the hint gave it, although no file is there.
    EXPECT_TRUE(lines[1].ends_with("\tdat" + (folder / "gone.bmp").string() + "\t"));
    // A picture without any hint names no file either.
    lines = ConvertOne(
        [](FormStream& s) { s.Begin("TImage", "a").Geometry(0, 0, 4, 4).Int("Tag", 1); });
    // Only the card and the fixed text remain.
    EXPECT_EQ(lines.size(), 2u);
}

TEST_F(OldLayoutEdgesTest, MemoFieldsTakeTheirSourceAndOtherFieldsStayAsTheyAre) {
    struct Case {
        const char* field;
        const char* source;
        const char* dat;
    };
    // The field name "memo" matches in any case and keeps its own spelling, while the source must
    // be exactly "dsPerson" to give PD. Thus "MEMO" with "dsKund" becomes "MEMOKD", and "dsperson"
    // or no source gives KD as well. "Memos" and "Mem" are other names and get no suffix.
    const Case cases[] = {
        {"Memo", "dsPerson", "\tdatMemoPD\t"}, {"MEMO", "dsKund", "\tdatMEMOKD\t"},
        {"memo", "dsperson", "\tdatmemoKD\t"}, {"Memo", "", "\tdatMemoKD\t"},
        {"Memos", "dsPerson", "\tdatMemos\t"}, {"Mem", "dsPerson", "\tdatMem\t"},
    };
    for (const Case& c : cases) {
        AnsiStringList lines = ConvertOne([&](FormStream& s) {
            s.Begin("TDBMemo", "m").Geometry(0, 0, 4, 4).Str("DataField", c.field);
            // An empty source leaves the property out of the stream altogether, which is a
            // different case from writing it with an empty value.
            if (*c.source) {
                s.Ident("DataSource", c.source);
            }
        });
        ASSERT_EQ(lines.size(), 3u) << c.dat;
        EXPECT_TRUE(lines[1].starts_with("typdtx\t")) << c.dat;
        EXPECT_NE(lines[1].find(c.dat), AnsiString::npos) << c.dat << ": " << lines[1];
    }
}

TEST_F(OldLayoutEdgesTest, AnglesAndColoursOfTexts) {
    struct Case {
        std::function<void(FormStream&)> add;
        const char* item;
    };
    // The prefix "ang" is written once, whether the value is "ang270" or "45". Colour names are
    // matched by case: "clWhite" is known, but "clwhite" is an unknown name starting with "cl" and
    // becomes 0. Text without that prefix, such as "Red", goes through unchanged.
    const Case cases[] = {
        {[](FormStream&) {}, "\tang0\t"},
        {[](FormStream& s) { s.Ident("Angle", "ang270"); }, "\tang270\t"},
        {[](FormStream& s) { s.Str("Angle", "45"); }, "\tang45\t"},
        {[](FormStream& s) { s.Ident("Font.Color", "clWhite"); }, "\tcol16777215\t"},
        {[](FormStream& s) { s.Ident("Font.Color", "clwhite"); }, "\tcol0\t"},
        {[](FormStream& s) { s.Ident("Font.Color", "clNone"); }, "\tcol536870911\t"},
        {[](FormStream& s) { s.Int("Font.Color", 16777215); }, "\tcol16777215\t"},
        {[](FormStream& s) { s.Ident("Font.Color", "Red"); }, "\tcolRed\t"},
    };
    for (const Case& c : cases) {
        AnsiStringList lines = ConvertOne([&](FormStream& s) {
            s.Begin("TjuRotateLabel", "a").Geometry(0, 0, 4, 4);
            // The first case adds nothing here, so it shows the angle of a text that states none.
            c.add(s);
        });
        ASSERT_EQ(lines.size(), 3u) << c.item;
        EXPECT_NE(lines[1].find(c.item), AnsiString::npos) << c.item << ": " << lines[1];
    }
}

TEST_F(OldLayoutEdgesTest, PictureDataEndingTheFileExactlyIsSkippedOneByteMoreIsAnError) {
    FormStream s;
    s.Begin("TfrmCard", "frmCard").Int("Width", 342).Int("Height", 216).End();
    s.Begin("TImage", "img").Geometry(0, 0, 4, 4).Int("Tag", 7).Short_("Picture.Data");
    const std::string head = s.bytes();
    // The four length bytes come lowest first, so this says 3, and exactly "abc" is left. The
    // literal needs its explicit size of 5, since it would otherwise end at the first zero byte.
    const std::string exact = head + std::string("\x0A\x03\x00\x00\x00", 5) + "abc";
    AnsiStringList lines = ConvertFormStream(exact);
    // The stream stops right after the data, with no End for the image or the card, and both still
    // give their records.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[1].starts_with("typpho\t"));
    const std::string past = head + std::string("\x0A\x04\x00\x00\x00", 5) + "abc";
    // A length of 4 with three bytes left is an error for the whole stream, not just a dropped
    // component.
    EXPECT_THROW(ConvertFormStream(past), OldLayoutError);
}

TEST_F(OldLayoutEdgesTest, ValueTypesAndTheLongestName) {
    // A property is one length byte, the name and then the value, which starts with its type byte.
    const auto block = [](const std::string& name, const std::string& value) {
        return std::string(1, static_cast<char>(name.size())) + name + value;
    };
    struct Case {
        std::string value;
        AnsiString read;
    };
    // Numbers are stored lowest byte first: 70 11 01 00 is 0x11170, or 70000. A text whose length
    // runs past the end reads as empty and is never cut short, as with length 4 before "abc". Wide
    // and UTF-8 texts come back in the single-byte encoding, where C3 A5 becomes E5. A wide length
    // counts characters, so 2 covers four bytes and 3 is already too long.
    const Case cases[] = {
        {std::string("\x02\x7F", 2), "127"},
        {std::string("\x03\xFF\x7F", 3), "32767"},
        {std::string("\x04\x70\x11\x01\x00", 5), "70000"},
        {std::string("\x08", 1), "False"},
        {std::string("\x09", 1), "True"},
        {std::string("\x0B\x06"
                     "fsBold\x00\x06z",
                     10),
         "\x06"
         "fsBold"},
        {std::string("\x0C\x03\x00\x00\x00"
                     "abc",
                     8),
         "abc"},
        {std::string("\x0C\x04\x00\x00\x00"
                     "abc",
                     8),
         ""},
        {std::string("\x12\x02\x00\x00\x00"
                     "A\x00\xE5\x00",
                     9),
         "A\xE5"},
        {std::string("\x12\x03\x00\x00\x00"
                     "A\x00\xE5\x00",
                     9),
         ""},
        {std::string("\x14\x02\x00\x00\x00"
                     "\xC3\xA5",
                     7),
         "\xE5"},
        {std::string("\x06\x02"
                     "ab",
                     4),
         "ab"},
        {std::string("\x06\x03"
                     "ab",
                     4),
         ""},
    };
    for (const Case& c : cases) {
        // A failure prints the type byte, which tells the rows apart.
        EXPECT_EQ(ReadFormStreamValue("Caption", block("Caption", c.value)), c.read)
            << static_cast<int>(c.value[0]);
    }
    // 255 is the largest length that one byte can state. It has to be read as unsigned, or it
    // would turn into -1.
    const std::string longest(255, 'n');
    EXPECT_EQ(ReadFormStreamValue(longest, block(longest, "\x02\x05")), "5");
    // A name length of zero gives no value, even when the empty name is asked for.
    EXPECT_EQ(ReadFormStreamValue("", std::string("\x00\x02\x05", 3)), "");
    // Property names are matched by case.
    EXPECT_EQ(ReadFormStreamValue("caption", block("Caption", "\x02\x05")), "");
}

} // namespace
} // namespace lm
