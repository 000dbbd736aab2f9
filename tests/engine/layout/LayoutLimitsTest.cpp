#include "engine/layout/LayoutReadingFiles.h"
#include "engine/layout/LayoutRecordsFile.h"
#include "engine/layout/LayoutRecordsText.h"
#include "engine/layout/OldLayout.h"
#include "engine/layout/PackedLayout.h"

#include "tests/engine/layout/FormStreamFixture.h"
#include "tests/support/TestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace lm {
namespace {

using ::testing::HasSubstr;

const std::string kCard = "typcsz\twid85.60\thei54.00\t\r\n";

// A text record whose line has Length bytes.
std::string RecordOfLength(std::size_t length) {
    // The head takes 10 bytes, so length must be at least 10 or the unsigned subtraction wraps
    // round.
    const std::string head = "typftx\tdat";
    return head + std::string(length - head.size(), 'x');
}

// Runs Read and returns the message of its LayoutFileError ("" when it read).
template <typename Read> std::string ErrorOf(Read read) {
    // Exceptions of unrelated types are not caught here and fail the test that called.
    try {
        read();
    } catch (const LayoutFileError& e) {
        return e.what();
    }
    return "";
}

TEST(LayoutLimitsTest, LinesUpToTheLimitAreRead) {
    const std::string text = kCard + RecordOfLength(kMaxLayoutLineLength) + "\r\n" + kCard;
    const AnsiStringList lines = SplitLayoutLinesBounded(text);
    ASSERT_EQ(lines.size(), 3u);
    // The limit is inclusive and leaves out the line break.
    EXPECT_EQ(lines[1].size(), kMaxLayoutLineLength);
    EXPECT_EQ(SplitLayoutLinesBounded(text), SplitLayoutLines(text));
    EXPECT_EQ(SplitLayoutLinesBounded("a\rb\nc\r\n\r\n"), SplitLayoutLines("a\rb\nc\r\n\r\n"));
}

TEST(LayoutLimitsTest, ALongerLineOrTooManyLinesAreErrorsThatNameThem) {
    const struct {
        std::string text;
        const char* message;
    } cases[] = {
        {kCard + RecordOfLength(kMaxLayoutLineLength + 1) + "\r\n",
         "line 2 is longer than 1048576 bytes"},
        {kCard + kCard + "\n" + RecordOfLength(50 << 20), "line 4 is longer than 1048576 bytes"},
        {std::string(kMaxLayoutLines + 1, '\n'), "more than 1000000 lines"},
        {std::string(kMaxLayoutLines, '\r') + "x", "more than 1000000 lines"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ErrorOf([&] { SplitLayoutLinesBounded(c.text); }), c.message);
    EXPECT_EQ(SplitLayoutLinesBounded(std::string(kMaxLayoutLines, '\n')).size(), kMaxLayoutLines);
}

TEST(LayoutLimitsTest, APackedLayoutThatIsNotThereIsAnErrorThatNamesIt) {
    test::TempFolder folder;
    const auto missing = folder / "missing.lmb";
    AnsiStringList lines = {"kept"};
    EmbeddedImageCache images;
    EXPECT_EQ(ErrorOf([&] { LoadPackedLayout(missing, lines, images); }),
              missing.string() + ": cannot open the layout file");
    EXPECT_EQ(lines, AnsiStringList{"kept"});
}

TEST(LayoutLimitsTest, EveryReaderRefusesALongLineAndNamesTheFile) {
    test::TempFolder folder;
    const std::string longLine = kCard + RecordOfLength(kMaxLayoutLineLength + 1) + "\r\n";
    const auto plain = folder.write("card.lma", longLine);
    EXPECT_EQ(ErrorOf([&] { LoadTextLines(plain); }),
              plain.string() + ": line 2 is longer than 1048576 bytes");

    // The old content shows whether a reader touches the list before the whole file has passed.
    AnsiStringList lines = {"kept"};
    EXPECT_THAT(ErrorOf([&] { OpenLayoutFile(plain, lines); }), HasSubstr("line 2 is longer"));
    EXPECT_EQ(lines, AnsiStringList{"kept"});

    const auto packed = folder.write("card.lmb", PackLayout(longLine, {}));
    EmbeddedImageCache images;
    EXPECT_EQ(ErrorOf([&] { LoadPackedLayout(packed, lines, images); }),
              packed.string() + ": line 2 is longer than 1048576 bytes");
    // Unpacking from memory knows no path, so the message comes without a file name.
    EXPECT_EQ(ErrorOf([&] { UnpackLayout(PackLayout(longLine, {}), true); }),
              "line 2 is longer than 1048576 bytes");
    EXPECT_EQ(lines, AnsiStringList{"kept"});

    test::FormStream s;
    s.Begin("TfrmCard", "frmCard").Int("Width", 342).Int("Height", 216).End();
    s.Begin("TjuRotateLabel", "lbl1")
        .Geometry(4, 4, 80, 20)
        .LongStr("Caption", std::string(kMaxLayoutLineLength, 'c'))
        .End()
        .End();
    const auto old = folder.write("card.lay", s.bytes());
    EXPECT_EQ(ErrorOf([&] { ReadFormStreamLayout(old, lines); }),
              old.string() + ": record 2 is longer than 1048576 bytes");
    EXPECT_EQ(lines, AnsiStringList{"kept"});
}

} // namespace
} // namespace lm
