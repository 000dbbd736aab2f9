/*
 * Converts whole card forms and compares the resulting records, for the most part as complete
 * lines. Tests start from CardForm, chain components onto it and hand the bytes to
 * ConvertFormStream, or store them in a temporary file for ReadFormStreamLayout. The card's own
 * record comes first, so components are counted from index 1. ReadFormStreamLayout appends to the
 * caller's list, and the tests put a line in beforehand to see that a failed read leaves the list
 * as it was.
 */
#include "engine/layout/OldLayout.h"

#include "engine/layout/LayoutRecordsFile.h"
#include "platform/text/Locale.h"
#include "tests/engine/layout/FormStreamFixture.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace lm {
namespace {

using test::FormStream;

// The card is returned still open, so a caller has to call End before it begins the first
// component. Each test gets its own stream to extend.
FormStream CardForm() {
    FormStream s;
    s.Begin("TfrmCard", "frmCard").Int("Width", 342).Int("Height", 216);
    return s;
}

// The expected records are written with a decimal comma, so it is set before each test and reset
// afterwards for tests elsewhere in the process.
struct OldLayoutTest : ::testing::Test {
    void SetUp() override {
        ResetLocaleForTests();
        SetDecimalSeparator(',');
    }
    void TearDown() override { ResetLocaleForTests(); }
};

TEST_F(OldLayoutTest, ConvertsTextsWithFontsAnglesAndColours) {
    FormStream s = CardForm();
    s.End()
        .Begin("TjuRotateLabel", "lbl1")
        .Geometry(40, -8, 200, 300)
        .Ident("Angle", "ang90")
        .Ident("Font.Color", "clWindowText")
        .Int("Font.Height", -11)
        .Str("Font.Name", "Times New Roman")
        .Set("Font.Style", {"fsBold", "fsItalic"})
        .Str("Caption", "Rad 1\r\nRad\t2")
        .End()
        .Begin("TjuRotateDBText", "db1")
        .Geometry(4, 4, 8, 8)
        .Int("Font.Color", 255)
        .Str("DataField", "memo")
        .Ident("DataSource", "dsPerson")
        .End()
        .Begin("TDBMemo", "memo1")
        .Geometry(4, 4, 8, 8)
        .Str("DataField", "Kund")
        .End()
        .End();
    AnsiStringList lines = ConvertFormStream(s.bytes());
    ASSERT_EQ(lines.size(), 4u);
    // Sizes are divided by four: 342 gives 85,50 and 216 gives 54,00.
    EXPECT_EQ(lines[0], "typcsz\twid85,50\thei54,00\ttblLumora\t");
    // The top of -8 stays negative and gives -2,00. Bold and italic add up to 3, and the font
    // height -11 gives 2,75. In the caption the CR LF becomes the single byte FF and the tab a
    // space, because a raw tab would start a new field.
    EXPECT_EQ(lines[1], "typftx\tlft10,00\ttop-2,00\twid50,00\thei75,00\tang90\t"
                        "fnmTimes New Roman\tfsz2,75\tfst3\tcol-2147483640\tdatRad 1\xFFRad 2\t");
    // No font name, height or style was given, so Arial, 2,75 and 0 fill in. The field "memo" gets
    // PD from its source dsPerson.
    EXPECT_EQ(lines[2], "typdtx\tlft1,00\ttop1,00\twid2,00\thei2,00\tang0\tfnmArial\tfsz2,75\t"
                        "fst0\tcol255\tdatmemoPD\t");
    // Without a font colour the memo has an empty "col" field and not "col0". The field "Kund" is
    // no memo field and takes no suffix.
    EXPECT_EQ(lines[3], "typdtx\tlft1,00\ttop1,00\twid2,00\thei2,00\tang0\tfnmArial\tfsz2,75\t"
                        "fst0\tcol\tdatKund\t");
}

TEST_F(OldLayoutTest, ShapesBarcodesAndPictures) {
    test::TempFolder folder;
    // Two bytes are enough, since the conversion needs the file to exist and not to hold a whole
    // picture.
    auto picture = folder.write("logo.bmp", "BM");
    FormStream s = CardForm();
    s.End()
        .Begin("TMyShape", "frame")
        .Geometry(0, 0, 4, 4)
        .Int("Tag", 5)
        .End()
        .Begin("TLabel", "area")
        .Geometry(0, 0, 4, 4)
        .Int("Tag", 1)
        .Ident("Color", "clRed")
        .End()
        .Begin("TLabel", "noTag")
        .Geometry(0, 0, 4, 4)
        .End()
        .Begin("Tju2of5", "bar")
        .Geometry(0, 0, 4, 4)
        .Str("Text", "1234")
        .Str("DataField", "Nr")
        .End()
        .Begin("TImage", "photo")
        .Geometry(0, 0, 4, 4)
        .Int("Tag", 7)
        .End()
        .Begin("TImage", "logo")
        .Geometry(0, 0, 4, 4)
        .Int("Tag", 1)
        .Str("Hint", picture.string())
        .End()
        .Begin("TImage", "gone")
        .Geometry(0, 0, 4, 4)
        .Int("Tag", 1)
        .Str("Hint", (folder / "missing.bmp").string())
        .End()
        .End();
    AnsiStringList lines = ConvertFormStream(s.bytes());
    // Seven components give only five records after the card: the label without a tag and the
    // image whose file is missing are left out.
    ASSERT_EQ(lines.size(), 6u);
    const AnsiString g = "lft0,00\ttop0,00\twid1,00\thei1,00\t";
    // Without a Color the frame still gets its pen colour 0. Apart from the colours, frame and
    // area differ in "prn".
    EXPECT_EQ(lines[1], "typshp\t" + g + "bcl-1\tpcl0\tpsz0,25\tknd0\tprn0\t");
    EXPECT_EQ(lines[2], "typshp\t" + g + "bcl255\tpcl-1\tpsz0,25\tknd0\tprn1\t");
    // The bar code becomes a "bam" record and not "bar". Its fixed text goes to "tdt" and its data
    // field to "dat".
    EXPECT_EQ(lines[3], "typbam\t" + g + "btpInterleaved2of5\tang0\ttdt1234\tdatNr\t");
    // A photo record ends after the geometry and has no "dat" field.
    EXPECT_EQ(lines[4], "typpho\t" + g);
    EXPECT_EQ(lines[5], "typfim\t" + g + "trp0\trat1\tdat" + picture.string() + "\t");
}

TEST_F(OldLayoutTest, PictureDataIsSkippedAndUnknownClassesJoinTheirPredecessor) {
    FormStream s = CardForm();
    s.End()
        .Begin("TImage", "img")
        .Geometry(0, 0, 4, 4)
        .Int("Tag", 7)
        .Data("Picture.Data", 70000)
        .End()
        .Begin("TjuRotateLabel", "a")
        .Geometry(4, 4, 4, 4)
        .Str("Caption", "A")
        .End()
        .Begin("TButton", "b")
        .Geometry(8, 8, 8, 8)
        .Str("Caption", "B")
        .End()
        .End();
    AnsiStringList lines = ConvertFormStream(s.bytes());
    // The button gives no record of its own, and its properties count as further ones of the label
    // before it. The first value found wins, so the label keeps its left of 4 / 4 = 1,00 and the
    // caption "A" instead of the button's 8 and "B".
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(lines[1].starts_with("typpho\t"));
    EXPECT_TRUE(lines[2].starts_with("typftx\tlft1,00\t"));
    EXPECT_TRUE(lines[2].ends_with("datA\t"));
}

TEST_F(OldLayoutTest, PictureDataThatLooksLikeAComponentIsNoComponent) {
    FormStream ghost;
    ghost.Begin("TjuRotateLabel", "ghost").Geometry(1, 1, 9, 9).Str("Caption", "Ghost").End();
    // With the four signature bytes cut off and a zero byte in front, the data looks like a
    // component that follows another one inside a stream.
    const std::string data = std::string(1, '\0') + ghost.bytes().substr(4); // without "TPF0"
    // The length goes out as four bytes, lowest first: 300 would be 2C 01 00 00. The cast keeps
    // the low eight bits of each shifted value.
    std::string size;
    for (int i = 0; i < 4; ++i)
        size += static_cast<char>(data.size() >> (8 * i));
    FormStream s = CardForm();
    s.End()
        .Begin("TImage", "img")
        .Geometry(0, 0, 4, 4)
        .Int("Tag", 7)
        .Short_("Picture.Data")
        .Raw("\x0A" + size + data)
        .End()
        .Begin("TjuRotateLabel", "a")
        .Geometry(4, 4, 4, 4)
        .Str("Caption", "A")
        .End()
        .End();
    const AnsiStringList lines = ConvertFormStream(s.bytes());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(lines[1].starts_with("typpho\t"));
    EXPECT_TRUE(lines[2].ends_with("datA\t"));
    // A line with "Ghost" would mean that the search for components had gone into the picture
    // bytes instead of jumping over them by their length.
    for (const AnsiString& line : lines)
        EXPECT_EQ(line.find("Ghost"), AnsiString::npos) << line;
}

TEST_F(OldLayoutTest, AnEmptyStreamHasNoRecords) {
    EXPECT_TRUE(ConvertFormStream("").empty());
    // A lone zero byte counts as an empty stream too and raises no error.
    EXPECT_TRUE(ConvertFormStream(std::string(1, '\0')).empty());
}

TEST_F(OldLayoutTest, LongCaptionsAndSignedValues) {
    // 300 characters are more than a one-byte length can state, so the caption has to be written
    // in the long form.
    std::string caption(300, 'x');
    FormStream s = CardForm();
    s.End()
        .Begin("TjuRotateLabel", "a")
        .Geometry(-200, 70000, 4, 4)
        .Int("Font.Height", -300)
        .LongStr("Caption", caption)
        .End()
        .End();
    AnsiStringList lines = ConvertFormStream(s.bytes());
    ASSERT_EQ(lines.size(), 2u);
    // The values cover wider numbers and both signs: -200 / 4 is -50,00, and 70000, too large for
    // 16 bits, gives 17500,00. The font height -300 gives 75,00 without its sign.
    EXPECT_TRUE(lines[1].starts_with("typftx\tlft-50,00\ttop17500,00\t")) << lines[1];
    EXPECT_NE(lines[1].find("\tfsz75,00\t"), AnsiString::npos);
    EXPECT_TRUE(lines[1].ends_with("dat" + caption + "\t"));
}

TEST_F(OldLayoutTest, ARecordLongerThanALayoutLineIsRefused) {
    // The streams differ only in the length of the caption, so every further character makes the
    // record exactly one byte longer.
    const auto layout = [](std::size_t captionSize) {
        FormStream s = CardForm();
        s.End()
            .Begin("TjuRotateLabel", "a")
            .Geometry(0, 0, 4, 4)
            .LongStr("Caption", std::string(captionSize, 'x'))
            .End()
            .End();
        return s.bytes();
    };
    const AnsiStringList shortOne = ConvertFormStream(layout(1));
    ASSERT_EQ(shortOne.size(), 2u);
    // The short record holds a caption of one character, so one is taken off. A caption of the
    // limit less this number then fills the line exactly.
    const std::size_t around = shortOne[1].size() - 1; // the record less its caption
    test::TempFolder folder;
    AnsiStringList lines;
    EXPECT_TRUE(ReadFormStreamLayout(
        folder.write("longest.lay", layout(kMaxLayoutLineLength - around)), lines));
    ASSERT_EQ(lines.size(), 2u);
    // The limit itself is still allowed, and one byte more is refused.
    EXPECT_EQ(lines[1].size(), kMaxLayoutLineLength);
    AnsiStringList kept{"kept"};
    EXPECT_THROW(ReadFormStreamLayout(
                     folder.write("longer.lay", layout(kMaxLayoutLineLength - around + 1)), kept),
                 OldLayoutError);
    // The card was valid, yet not even its record was appended before the error.
    EXPECT_EQ(kept, AnsiStringList{"kept"});
}

TEST_F(OldLayoutTest, NoValueBreaksTheRecordLine) {
    FormStream s = CardForm();
    s.End()
        .Begin("TjuRotateLabel", "a")
        .Geometry(0, 0, 4, 4)
        .Str("Angle", "9\n0")
        .Str("Font.Color", "1\t2")
        .End()
        .Begin("TLabel", "b")
        .Geometry(0, 0, 4, 4)
        .Int("Tag", 1)
        .Str("Color", "3\r4")
        .End()
        .End();
    AnsiStringList lines = ConvertFormStream(s.bytes());
    ASSERT_EQ(lines.size(), 3u);
    // Angles and colours that are no known names go through as text, so they need the same
    // cleaning as captions. A lone LF or CR becomes FF and a tab a space, which keeps each record
    // on one line with its fields intact. The literal is split so that the digit is not read as
    // part of the hex escape.
    EXPECT_NE(lines[1].find("\tang9\xFF"
                            "0\t"),
              AnsiString::npos);
    EXPECT_NE(lines[1].find("\tcol1 2\t"), AnsiString::npos);
    EXPECT_NE(lines[2].find("\tbcl3\xFF"
                            "4\t"),
              AnsiString::npos);
}

TEST_F(OldLayoutTest, ValuesAndNames) {
    // Class names are matched without regard to case. The signature "TPF0" has a number of its
    // own, and an unknown class gives -1.
    EXPECT_EQ(FormClassToKind("tjurotatelabel"), 101);
    EXPECT_EQ(FormClassToKind("TPF0"), 121);
    EXPECT_EQ(FormClassToKind("TButton"), -1);
    EXPECT_EQ(ColorNameToValue("clAqua"), "16776960");
    // A name that starts with "cl" but is not in the table becomes "0", while text without that
    // prefix is returned as it is.
    EXPECT_EQ(ColorNameToValue("clBtnFace"), "0");
    EXPECT_EQ(ColorNameToValue("12345"), "12345");
    // Both values are signed. The single byte F5 is 245 - 256 = -11, and the bytes 00 80, lowest
    // first, are 0x8000, or -32768.
    std::string block = std::string("\x04"
                                    "Left\x02\xF5"
                                    "\x03Top\x03\x00\x80",
                                    14);
    EXPECT_EQ(ReadFormStreamValue("Left", block), "-11");
    EXPECT_EQ(ReadFormStreamValue("Top", block), "-32768");
    EXPECT_EQ(ReadFormStreamValue("Width", block), "");
    // The type byte announces a four-byte number but one byte is left, so the result is empty,
    // just as for a name that is absent.
    EXPECT_EQ(ReadFormStreamValue("Cut", std::string("\x03"
                                                     "Cut\x04\x01",
                                                     6)),
              "");
}

TEST_F(OldLayoutTest, ABadDataSizeIsAClearErrorAndAppendsNothing) {
    FormStream s = CardForm();
    s.End().Begin("TImage", "img").Geometry(0, 0, 4, 4).Short_("Picture.Data");
    // The stated length is 0x7FFFFFFF, or 2147483647, with three bytes left. It must be checked
    // against what remains before it is skipped.
    std::string bytes = s.bytes() + std::string("\x0A\xFF\xFF\xFF\x7F"
                                                "abc",
                                                8);
    EXPECT_THROW(ConvertFormStream(bytes), OldLayoutError);
    // Here the length field itself is cut off after one of its four bytes.
    EXPECT_THROW(ConvertFormStream(s.bytes() + "\x0A\x05"), OldLayoutError);

    test::TempFolder folder;
    AnsiStringList lines{"kept"};
    EXPECT_THROW(ReadFormStreamLayout(folder.write("bad.lay", bytes), lines), OldLayoutError);
    EXPECT_EQ(lines, AnsiStringList{"kept"});
    // A missing file gives false and no exception, and the comparison at the end shows that it
    // adds no line either.
    EXPECT_FALSE(ReadFormStreamLayout(folder / "missing.lay", lines));
    // A card without components is a valid layout, and its one record goes after the line already
    // in the list.
    EXPECT_TRUE(
        ReadFormStreamLayout(folder.write("ok.lay", CardForm().End().End().bytes()), lines));
    EXPECT_EQ(lines, (AnsiStringList{"kept", "typcsz\twid85,50\thei54,00\ttblLumora\t"}));
}

} // namespace
} // namespace lm
