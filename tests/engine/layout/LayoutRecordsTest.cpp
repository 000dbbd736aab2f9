/*
 * Tests the table of record types, the helpers that split and encode record text, and the
 * functions that read and write layout files. The table tests look types up by tag and check kind,
 * first key and last key, while the text tests compare short strings exactly. The file tests work
 * in temporary folders and watch contents, mode and the count of open descriptors. A missing file
 * comes back as an empty optional, whereas a failed write or a read that breaks off throws
 * LayoutFileError.
 */
#include "engine/layout/LayoutRecords.h"
#include "engine/layout/LayoutRecordsFile.h"
#include "engine/layout/LayoutRecordsText.h"

#include "tests/support/TestSupport.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lm {
namespace {

TEST(LayoutRecordsTest, EveryTypeHasItsKindAndStartsWithTyp) {
    struct Case {
        const char* typ;
        ObjectKind kind;
    } cases[] = {
        {"csz", ObjectKind::LayoutHeader}, {"lob", ObjectKind::ListObject},
        {"ftx", ObjectKind::FixedText},    {"dtx", ObjectKind::DataText},
        {"ctx", ObjectKind::Text},         {"dfl", ObjectKind::DataField},
        {"bar", ObjectKind::Barcode2of5},  {"bam", ObjectKind::BarcodeImage},
        {"shp", ObjectKind::Shape},        {"crd", ObjectKind::CardObject},
        {"fim", ObjectKind::FixedImage},   {"pho", ObjectKind::DynamicImage},
    };
    // The size check keeps the list complete: a type added to the table without a row here fails,
    // which the loop alone would not notice.
    ASSERT_EQ(RecordTypes().size(), std::size(cases));
    for (const Case& c : cases) {
        const RecordType* type = FindRecordType(c.typ);
        ASSERT_NE(type, nullptr) << c.typ;
        EXPECT_EQ(type->kind, c.kind) << c.typ;
        EXPECT_EQ(type->keys.front().key, "typ") << c.typ;
    }
    // Lookup by tag is exact in case, unlike IsRecordOfType below.
    EXPECT_EQ(FindRecordType("FTX"), nullptr);
    EXPECT_FALSE(ObjectKindOfType("xyz").has_value());
    // Both "ftx" and "ctx" have the kind Text, so going from kind back to type has to settle on
    // one, and that is "ftx".
    EXPECT_EQ(RecordTypeOfKind(ObjectKind::Text), "ftx");
    EXPECT_EQ(RecordTypeOfKind(ObjectKind::Shape), "shp");
}

TEST(LayoutRecordsTest, DatIsLastWhereTheWritersPutItLast) {
    for (const char* typ : {"ftx", "dtx", "dfl", "bar", "bam", "fim"}) {
        const RecordType* type = FindRecordType(typ);
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->keys.back().key, "dat") << typ;
        EXPECT_EQ(type->keys.back().writing, KeyWriting::Last) << typ;
    }
    const RecordType* shape = FindRecordType("shp");
    EXPECT_EQ(FindRecordKey(*shape, "dat"), nullptr);
    // The equals sign belongs to the key's name here.
    EXPECT_EQ(FindRecordKey(*FindRecordType("fim"), "ImFxLineSpace=")->syntax,
              ValueSyntax::Measure);
}

TEST(LayoutRecordsTest, TextRecordTypeTakesOnlyOneUnformattedReference) {
    struct Case {
        const char* text;
        const char* typ;
    } cases[] = {
        {"{Kund[DB]}", "dtx"},     {"{Kund[DB]5}", "ftx"}, {"Nr {Kund[DB]}", "ftx"},
        {"{A[DB]}{B[DB]}", "ftx"}, {"plain", "ftx"},       {"", "ftx"},
    };
    // Only a text that is one bare reference becomes "dtx". A 5 after the bracket, text in front
    // or a second reference makes it "ftx", as does an empty text.
    for (const Case& c : cases) {
        EXPECT_EQ(TextRecordType(c.text), c.typ) << c.text;
    }
}

TEST(LayoutRecordsTest, RecordTypeRuleIgnoresAsciiCase) {
    EXPECT_TRUE(IsRecordOfType("typFIM\tdatx", "fim"));
    // The tag may end the line or be followed by a tab. Another letter, as in "typfimx", makes it
    // a different type.
    EXPECT_TRUE(IsRecordOfType("typfim", "fim"));
    EXPECT_FALSE(IsRecordOfType("typfimx", "fim"));
    // The field is the key "dat" followed directly by its value, so "data b.bmp" gives "a b.bmp".
    EXPECT_EQ(RecordDataOf("typfim\tlft1\tdata b.bmp"), "a b.bmp");
}

TEST(LayoutRecordsTextTest, LinesSplitAtEveryLineBreakForm) {
    // CR LF counts as one break. A final break ends the last line and starts no empty one, but an
    // empty line in the middle is kept.
    EXPECT_EQ(SplitLayoutLines("a\r\nb\rc\nd"), (AnsiStringList{"a", "b", "c", "d"}));
    EXPECT_EQ(SplitLayoutLines("a\r\n"), (AnsiStringList{"a"}));
    EXPECT_EQ(SplitLayoutLines("a\n\nb"), (AnsiStringList{"a", "", "b"}));
    EXPECT_TRUE(SplitLayoutLines("").empty());
    EXPECT_EQ(JoinLayoutLines({"a", "", "b"}), "a\r\n\r\nb\r\n");
}

TEST(LayoutRecordsTextTest, LineBreaksBecomeOneByteEach) {
    // "\n\r" is no pair, so it gives two bytes where "\r\n" gives one. The literals are split
    // because a letter from a to f after \xFF would be read as part of the hex escape.
    EXPECT_EQ(EncodeLineBreaks("a\r\nb\rc\nd\n\re"), "a\xFF"
                                                     "b\xFF"
                                                     "c\xFF"
                                                     "d\xFF\xFF"
                                                     "e");
    EXPECT_EQ(DecodeLineBreaks("a\xFF"
                               "b"),
              "a\r\nb");
    // A tab separates fields, so inside a value it has to become a space.
    EXPECT_EQ(SanitizeRecordValue("a\tb\r\nc"), "a b\xFF"
                                                "c");
}

TEST(LayoutRecordsFileTest, AtomicWriteReplacesTheFileAndKeepsItsMode) {
    test::TempFolder folder;
    auto path = folder.write("card.lma", "old");
    ::chmod(path.c_str(), 0640);
    // The mode was set by hand beforehand, so a replacement that kept the default mode of a new
    // file would normally show up below.
    SaveTextLines(path, {"typcsz\twid1", "typftx"});
    EXPECT_EQ(test::ReadFileBytes(path), "typcsz\twid1\r\ntypftx\r\n");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(LoadTextLines(path), (AnsiStringList{"typcsz\twid1", "typftx"}));
    EXPECT_FALSE(LoadTextLines(folder / "missing.lma").has_value());
}

TEST(LayoutRecordsFileTest, FailedWriteLeavesTheOldFileWhole) {
    test::TempFolder folder;
    auto path = folder.write("card.lma", "old");
    EXPECT_THROW(WriteFileAtomically(folder / "no-such-folder" / "x.lma", "new"), LayoutFileError);
    // A folder in place of the target cannot be replaced by a file.
    std::filesystem::create_directory(folder / "dir.lma");
    std::filesystem::path dirTarget = folder / "dir.lma";
    EXPECT_THROW(WriteFileAtomically(dirTarget, "new"), LayoutFileError);
    EXPECT_EQ(test::ReadFileBytes(path), "old");
    // The check looks for names that begin with a dot, in the folder where both the good file and
    // the refused target lie.
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        EXPECT_NE(entry.path().filename().string().front(), '.') << "temporary file left";
    }
}

TEST(LayoutRecordsFileTest, ReadsAFileToItsEndWhateverItsSizeSays) {
    test::TempFolder folder;
    // The pattern repeats every 253 bytes, which no power of two is a multiple of, so a lost or
    // repeated block of such a size would shift it and show. It also contains zero bytes.
    std::string bytes(100000, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i % 253);
    const auto path = folder.write("card.lmb", bytes);
    const std::size_t before = test::OpenFileCount();
    for (int i = 0; i < 10; ++i)
        ASSERT_EQ(ReadFileBytes(path), bytes);
    EXPECT_EQ(test::OpenFileCount(), before); // nothing is left open
    EXPECT_EQ(ReadFileBytes(folder.write("empty.lmb", "")), "");
    EXPECT_FALSE(ReadFileBytes(folder / "missing.lmb").has_value());
    EXPECT_FALSE(ReadFileBytes(folder.path()).has_value());
    // A file whose size says 0 while it holds text.
    const std::optional<std::string> status = ReadFileBytes("/proc/self/status");
    ASSERT_TRUE(status);
    // Searching backwards from position 0 can match only at the start, so this tests a prefix.
    EXPECT_EQ(status->rfind("Name:", 0), 0u);
    EXPECT_NE(status->find("\nPid:"), std::string::npos);
}

TEST(LayoutRecordsFileTest, ReadsAFileOpenedAsDescriptorZero) {
    // With standard input closed, the file opens as descriptor 0.
    test::TempFolder folder;
    const auto path = folder.write("card.lma", "typcsz\r\n");
    // The copy allows standard input to be put back. Once 0 is closed it is the lowest free
    // descriptor, which the next open gets.
    const int savedIn = ::dup(0);
    ASSERT_GE(savedIn, 0);
    ::close(0);
    const std::optional<std::string> bytes = ReadFileBytes(path);
    const std::optional<AnsiStringList> lines = LoadTextLines(path);
    // This has to be asked before dup2 fills descriptor 0 again.
    const bool zeroFree = ::fcntl(0, F_GETFD) < 0; // the read closed what it opened
    ASSERT_EQ(::dup2(savedIn, 0), 0);
    ::close(savedIn);
    // The results are checked only after standard input is back, so a failure here does not leave
    // later tests without it.
    EXPECT_EQ(bytes, "typcsz\r\n");
    EXPECT_EQ(lines, (AnsiStringList{"typcsz"}));
    EXPECT_TRUE(zeroFree);
}

TEST(LayoutRecordsFileTest, AFileThatFailsWhileReadIsAnErrorThatNamesIt) {
    // Reading this process's memory at address 0 fails after the file has opened.
    const std::size_t before = test::OpenFileCount();
    try {
        ReadFileBytes("/proc/self/mem");
        ADD_FAILURE() << "read";
    } catch (const LayoutFileError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("cannot read /proc/self/mem: ", 0), 0u) << e.what();
    }
    // The descriptor is closed on the error path too.
    EXPECT_EQ(test::OpenFileCount(), before);
}

} // namespace
} // namespace lm
