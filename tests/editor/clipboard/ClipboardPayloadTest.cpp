// The clipboard text of copied objects: writing, reading, and refusing damaged or foreign
// texts before anything is pasted.
#include "editor/clipboard/ClipboardPayload.h"
#include "editor/clipboard/EditCommands.h"
#include "editor/document/ObjectFactory.h"
#include "engine/layout/ImageStore.h"
#include "engine/layout/PackedLayout.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace lm::editor {
namespace {

using Reason = ClipboardPayloadError::Reason;

const AnsiString kShape = "typshp\tlft1.00\ttop2.00\twid3.00\thei4.00\tshp0\t";
// An item is a three-letter key with its value attached, so "data.bmp" is the key dat with the
// file name a.bmp.
const AnsiString kPictureA = "typfim\tlft5.00\ttop5.00\twid2.00\thei2.00\trat1\tang0\tdata.bmp";
const AnsiString kPictureB = "typfim\tlft6.00\ttop6.00\twid2.00\thei2.00\trat1\tang0\tdatb.bmp";

// Fills n bytes in steps of 7 from the seed. Because 7 is odd, the first 256 values all differ, so
// a lost or moved byte shows in a comparison. Sums past 255 wrap around: the seed '\xFE' gives FE,
// 05, 0C.
std::string Bytes(std::size_t n, char seed) {
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; ++i)
        s[i] = static_cast<char>(seed + i * 7);
    return s;
}

// N + 2^64 in decimal: the text of a size that wraps around to N in 64 bits.
std::string PastTheRange(std::size_t n) {
    // This is 2^64 itself. The loop adds N to it as text, because the sum does not fit in 64 bits.
    // carry holds both what is left of N and the carry of the last digit: for N = 100 the closing
    // 616 becomes 716.
    std::string digits = "18446744073709551616";
    std::size_t carry = n;
    for (auto it = digits.rbegin(); it != digits.rend() && carry > 0; ++it) {
        const std::size_t d = static_cast<std::size_t>(*it - '0') + carry % 10;
        carry = carry / 10 + d / 10;
        *it = static_cast<char>('0' + d % 10);
    }
    return digits;
}

// N in decimal with its last digit written as the character ten places further on (as in
// "9:" for 100): a digit-by-digit reading that takes any character gets N back.
std::string PastTheDigits(std::size_t n) {
    // The tens give up one so that the last character can count for ten more: 108 becomes "9B",
    // where B stands 18 places after '0' and 9 * 10 + 18 is 108. Below 20 nothing is left to put
    // in front. N must be at least 10, since a smaller one would come out ten too large.
    const std::string tens = n >= 20 ? std::to_string(n / 10 - 1) : std::string();
    return tens + static_cast<char>('0' + 10 + n % 10);
}

// An image store in a temporary folder of its own, with the sources that a copy searches for
// picture files. The folder is declared first because the store is built from its path. sources
// points to the store member, so a copy of the fixture would still refer to the first one's store.
struct StoreFixture {
    lm::test::TempFolder folder;
    ImageStore store{folder.path()};
    PackSources sources;
    StoreFixture() {
        store.EnsureImageStore(true);
        sources.store = &store;
        sources.hostDir = folder.path().string() + "/";
    }
};

TEST(ClipboardPayload, CopyTextReadsBackByteExact) {
    StoreFixture f;
    const std::string a = Bytes(200, 'a');
    const std::string b = Bytes(3, '\xFE'); // marker and line-break bytes inside a picture
    ASSERT_TRUE(f.store.SaveToImageStore("a.bmp", a));
    ASSERT_TRUE(f.store.SaveToImageStore("b.bmp", b));
    const AnsiString text = "typftx\tlft1.00\ttop1.00\twid9.00\thei3.00\tdatR\xE4ksm\xF6rg\xE5s";
    const std::string copy =
        ClipboardCopyText("42", {kShape, kPictureA, text, kPictureB}, f.sources);

    // The source line and each record end in CR LF, and the size in the header counts those bytes
    // too: 4 + 46 + 59 + 54 + 59 = 222.
    const std::string recordText =
        "42\r\n" + kShape + "\r\n" + kPictureA + "\r\n" + text + "\r\n" + kPictureB + "\r\n";
    // The first \xFE closes the header. The sizes after the record size are raw byte counts, one
    // for each picture record in record order; the shape and the text get none.
    EXPECT_EQ(copy.substr(0, copy.find('\xFE') + 1),
              "RovaveVida CopyObject\t42\t" + std::to_string(recordText.size()) + "\t200\t3\t\xFE");
    const std::string tail = copy.substr(copy.find('\xFE') + 1 + recordText.size());
    // The pictures are joined before they are encoded, so 203 bytes give one run of 272
    // characters. Encoded one by one, the first would end in padding in the middle of the run. The
    // sizes alone tell the reader where b starts.
    EXPECT_EQ(tail, MimeBase64Lines(a + b));
    EXPECT_TRUE(tail.ends_with("\r\n"));
    // The walk needs CR LF after the last line as well: end is then a real position, and start
    // lands exactly on tail.size() to finish the loop.
    for (std::size_t start = 0; start < tail.size();) {
        const std::size_t end = tail.find("\r\n", start);
        EXPECT_LE(end - start, 76u);
        start = end + 2;
    }

    const ClipboardPayload payload = ReadClipboardPayload(copy);
    EXPECT_EQ(payload.source, "42");
    EXPECT_EQ(payload.recordText, recordText);
    // The source line belongs to recordText but is not one of the records.
    EXPECT_EQ(payload.records, (AnsiStringList{kShape, kPictureA, text, kPictureB}));
    ASSERT_EQ(payload.pictures.size(), 2u);
    EXPECT_EQ(payload.pictures[0].name, "a.bmp");
    EXPECT_EQ(payload.pictures[0].bytes, a);
    EXPECT_EQ(payload.pictures[1].name, "b.bmp");
    EXPECT_EQ(payload.pictures[1].bytes, b);
}

TEST(ClipboardPayload, APictureFoundNowhereKeepsItsPlaceWithSizeZero) {
    StoreFixture f;
    const std::string b = Bytes(10, 'b');
    ASSERT_TRUE(f.store.SaveToImageStore("b.bmp", b));
    const std::string copy = ClipboardCopyText("7", {kPictureA, kPictureB}, f.sources);
    // Sizes are matched to picture records by position. Without the 0 for a.bmp, the 10 bytes of
    // b.bmp would be read as the first picture.
    EXPECT_NE(copy.find("\t0\t10\t\xFE"), std::string::npos);
    const ClipboardPayload payload = ReadClipboardPayload(copy);
    ASSERT_EQ(payload.pictures.size(), 2u);
    EXPECT_EQ(payload.pictures[0].name, "a.bmp");
    EXPECT_EQ(payload.pictures[0].bytes, "");
    EXPECT_EQ(payload.pictures[1].name, "b.bmp");
    EXPECT_EQ(payload.pictures[1].bytes, b);
}

TEST(ClipboardPayload, APictureFileIsFoundBesideTheHost) {
    StoreFixture f;
    const std::string a = Bytes(50, 'x');
    // The file goes into the folder itself and is not saved to the store, so the bytes have to
    // come by way of hostDir. The record names it with a leading backslash.
    f.folder.write("a.bmp", a);
    const AnsiString record = "typfim\tlft5.00\ttop5.00\twid2.00\thei2.00\tdat\\a.bmp";
    const ClipboardPayload payload =
        ReadClipboardPayload(ClipboardCopyText("7", {record}, f.sources));
    ASSERT_EQ(payload.pictures.size(), 1u);
    EXPECT_EQ(payload.pictures[0].bytes, a);
}

TEST(ClipboardPayload, DamagedAndForeignTextsYieldNothing) {
    StoreFixture f;
    ASSERT_TRUE(f.store.SaveToImageStore("a.bmp", Bytes(100, 'a')));
    const std::string good = ClipboardCopyText("9", {kShape, kPictureA}, f.sources);
    const std::size_t marker = good.find('\xFE');
    const std::string body = good.substr(marker + 1);
    // These are 3 + 46 + 59 = 108 bytes and the picture has 100, so the right sizes are
    // "108\t100\t". The cases below depart from these two numbers.
    const std::string records = "9\r\n" + kShape + "\r\n" + kPictureA + "\r\n";
    const std::string prefix = "RovaveVida CopyObject\t9\t";
    // Builds a text with a valid tag and source, so that a case differs from a good text in its
    // sizes or in what follows the marker.
    auto with = [&](const std::string& sizes, const std::string& rest) {
        return prefix + sizes + "\xFE" + rest;
    };
    const std::string recordSize = std::to_string(records.size());
    const std::string shapeOnly = "9\r\n" + kShape + "\r\n";
    struct Case {
        const char* what;
        std::string text;
        Reason reason;
    };
    // Several cases miss by little. A record size of 109 takes in the first Base64 character, and
    // 105 cuts the last record inside its file name. Two sizes of 50 add up to the right 100 but
    // belong to one picture record. The tag without anything after it is NotOurs, while a tag with
    // sizes but no marker is NoMarker.
    std::vector<Case> cases = {
        {"no marker", prefix + recordSize + "\t" + records, Reason::NoMarker},
        {"no sizes", with("", body), Reason::Damaged},
        {"size not a number", with("12a\t100\t", body), Reason::Damaged},
        {"negative size", with("-5\t", body), Reason::Damaged},
        {"huge size", with("99999999999999999999\t", body), Reason::Damaged},
        // Characters past the digits that, counted as digits, would give the right sizes.
        {"record size with a letter", with(PastTheDigits(records.size()) + "\t100\t", body),
         Reason::Damaged},
        {"picture size with a colon", with(recordSize + "\t9:\t", body), Reason::Damaged},
        {"empty picture size", with(recordSize + "\t\t", records), Reason::Damaged},
        // Sizes that would wrap around to the right values.
        {"record size past the range", with(PastTheRange(records.size()) + "\t100\t", body),
         Reason::Damaged},
        {"picture size past the range", with(recordSize + "\t" + PastTheRange(100) + "\t", body),
         Reason::Damaged},
        {"record size too large", with(std::to_string(body.size() + 1) + "\t", body),
         Reason::Damaged},
        {"record size one more than the records",
         with(std::to_string(records.size() + 1) + "\t100\t", body), Reason::Damaged},
        {"record size one more than the whole text",
         with(std::to_string(shapeOnly.size() + 1) + "\t", shapeOnly), Reason::Damaged},
        {"record size cuts a line", with(std::to_string(records.size() - 3) + "\t100\t", body),
         Reason::Damaged},
        {"picture size too large", with(recordSize + "\t101\t", body), Reason::Damaged},
        {"picture size too small", with(recordSize + "\t99\t", body), Reason::Damaged},
        {"more pictures than records", with(recordSize + "\t50\t50\t", body), Reason::Damaged},
        {"Base64 garbage", with(recordSize + "\t100\t", records + "@@@@\r\n"), Reason::Damaged},
        {"no source line", with(std::to_string(kShape.size() + 2) + "\t", kShape + "\r\n"),
         Reason::Damaged},
        {"not ours", "hej\tRovaveVida CopyObject", Reason::NotOurs},
        {"tag alone", "RovaveVida CopyObject", Reason::NotOurs},
    };
    // Truncated anywhere after the marker.
    for (std::size_t cut : {marker + 1, marker + 5, marker + records.size() - 1,
                            marker + records.size() + 1, good.size() - 10, good.size() - 3})
        cases.push_back({"truncated", good.substr(0, cut), Reason::Damaged});
    // Records that are no objects: layout header, list record, background, unknown type.
    for (const AnsiString& foreign :
         {AnsiString("typcsz\tver4.12\twid10.00\thei10.00\t"), AnsiString("typlob\tlft1\t"),
          AnsiString("typfim\tlft0\ttop0\twid1\thei1\tdatbgb_back.bmp"), AnsiString("typxyz\t"),
          AnsiString("")}) {
        // The foreign record follows a valid shape, so one bad record must refuse the whole text
        // and not just be left out.
        const std::string r = "9\r\n" + kShape + "\r\n" + foreign + "\r\n";
        cases.push_back(
            {"foreign record", with(std::to_string(r.size()) + "\t", r), Reason::Damaged});
    }
    // The shortest truncation takes off CR LF and one more character. 100 bytes leave one over
    // after groups of three, so the Base64 ends in "==" and the lost character is padding: the
    // text is refused although no picture byte is missing.
    for (const Case& c : cases) {
        try {
            ReadClipboardPayload(c.text);
            ADD_FAILURE() << c.what << " was read";
        } catch (const ClipboardPayloadError& e) {
            EXPECT_EQ(e.reason(), c.reason) << c.what << ": " << e.what();
        }
    }
    EXPECT_NO_THROW(ReadClipboardPayload(good));
    // A picture found nowhere has the size 0.
    EXPECT_NO_THROW(ReadClipboardPayload(with(recordSize + "\t0\t", records)));
    // Here 49 bytes are the whole text, the counterpart of the 50 refused above. Without picture
    // records the header needs no picture size and nothing follows the records.
    EXPECT_NO_THROW(ReadClipboardPayload(with(std::to_string(shapeOnly.size()) + "\t", shapeOnly)));
    // Sizes of up to 18 digits, leading zeros included, are read.
    const auto padded = [](std::size_t value) {
        // 108 becomes "000000000000000108". The value may have at most 18 digits, or the
        // subtraction below would wrap around.
        const std::string s = std::to_string(value);
        return std::string(18 - s.size(), '0') + s;
    };
    const ClipboardPayload zeros =
        ReadClipboardPayload(with(padded(records.size()) + "\t" + padded(100) + "\t", body));
    EXPECT_EQ(zeros.records, ReadClipboardPayload(good).records);
    ASSERT_EQ(zeros.pictures.size(), 1u);
}

TEST(ClipboardPayload, CharactersOutsideTheBase64AlphabetAreSkipped) {
    StoreFixture f;
    const std::string a = Bytes(100, 'a');
    ASSERT_TRUE(f.store.SaveToImageStore("a.bmp", a));
    const std::string good = ClipboardCopyText("9", {kShape, kPictureA}, f.sources);
    // The Base64 part is the end of the text, so its start is found by counting back its length.
    // The assertion after this guards every position used below.
    const std::size_t base64 = good.size() - MimeBase64Lines(a).size();
    ASSERT_EQ(good.substr(base64), MimeBase64Lines(a));
    const char* inserts[] = {" ", "\t", "  \t ", "\x01", "*", "\xE4", "-_.", "\r\n\r\n"};
    for (const char* insert : inserts) {
        // The places are the start, inside the first group of four, inside the first line, before
        // the closing CR LF and after it.
        for (std::size_t at : {base64, base64 + 3, base64 + 40, good.size() - 2, good.size()}) {
            std::string text = good;
            text.insert(at, insert);
            SCOPED_TRACE(testing::PrintToString(text.substr(base64)));
            ClipboardPayload payload;
            ASSERT_NO_THROW(payload = ReadClipboardPayload(text));
            ASSERT_EQ(payload.pictures.size(), 1u);
            EXPECT_EQ(payload.pictures[0].bytes, a);
        }
    }
    // The sizes still hold: a skipped character is no picture byte.
    std::string shortened = good;
    // Four characters are one Base64 group and carry three bytes. With spaces in their place 97
    // bytes are decoded where the header says 100, although the text is as long as before.
    shortened.replace(base64, 4, "    ");
    EXPECT_THROW(ReadClipboardPayload(shortened), ClipboardPayloadError);
}

TEST(ClipboardPayload, PastableTypesAreTheObjectRecordsOfTheFactory) {
    for (const char* typ :
         {"ftx", "dtx", "ctx", "fim", "bar", "shp", "crd", "pho", "bam", "dfl", "csz", "lob"}) {
        const std::optional<ObjectKind> kind = KindOfRecordType(typ);
        ASSERT_TRUE(kind.has_value()) << typ;
        // The expected answer comes from the factory's own kinds, so the two functions cannot
        // drift apart for these types. Of the list, csz and lob are the ones refused.
        const bool object = *kind != ObjectKind::LayoutHeader && *kind != ObjectKind::ListObject;
        EXPECT_EQ(IsPastableRecordType(typ), object) << typ;
    }
    EXPECT_FALSE(IsPastableRecordType("FTX"));
    EXPECT_FALSE(IsPastableRecordType(""));
}

TEST(ClipboardPayload, OffsetMovesLeftAndTopItemsOnly) {
    struct Case {
        AnsiString record;
        int count;
        AnsiString expected;
    };
    const Case cases[] = {
        {"typshp\tlft1.00\ttop2.00\twid3.00\t", 1, "typshp\tlft3.00\ttop4.00\twid3.00\t"},
        {"typshp\tlft1.00\ttop2.00\twid3.00\t", 2, "typshp\tlft5.00\ttop6.00\twid3.00\t"},
        {"typshp\tlft1,5\ttop0\t", 1, "typshp\tlft3.50\ttop2.00\t"},
        // A value that merely contains the key is no item of it.
        {"typftx\tdatlft9 top9\tlft1.00\ttop1.00\t", 1, "typftx\tdatlft9 top9\tlft3.00\ttop3.00\t"},
        {"typftx\tdatlft9\t", 1, "typftx\tdatlft9\t"},
        {"typshp\tlftabc\ttop1.00\t", 1, "typshp\tlftabc\ttop3.00\t"},
        {"typshp\tlft\ttop1.00\t", 1, "typshp\tlft\ttop3.00\t"},
        {"typshp\twid1.00\t", 3, "typshp\twid1.00\t"},
    };
    // Each count adds 2 mm to both items: with a count of 2, lft1.00 becomes lft5.00. A decimal
    // comma is read, and the result is written with a point and two decimals. A value that is no
    // number stays as it is while the other item still moves, and a missing item is not added.
    for (const Case& c : cases)
        EXPECT_EQ(OffsetPastedRecord(c.record, c.count), c.expected) << c.record;
}

TEST(ClipboardPayload, ClipImageNamesAreTheFirstFree) {
    lm::test::TempFolder folder;
    ImageStore store(folder.path());
    ASSERT_TRUE(store.EnsureImageStore(true));
    EXPECT_EQ(NextClipImageName(store, ".bmp"), "ClipImage_1.bmp");
    ASSERT_TRUE(store.SaveToImageStore("ClipImage_1.bmp", "BM"));
    // The number moves on because ClipImage_1.bmp is now in the store. Numbers are taken for each
    // extension separately, so .emf still starts at 1.
    EXPECT_EQ(NextClipImageName(store, ".bmp"), "ClipImage_2.bmp");
    EXPECT_EQ(NextClipImageName(store, ".emf"), "ClipImage_1.emf");
}

} // namespace
} // namespace lm::editor
