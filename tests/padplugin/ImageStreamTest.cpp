/*
 * Checks the one image stream shared by the whole process: SetImageStream fills it, ReadImageData
 * copies out the next piece and moves the position, FreeImageStream drops it.
 */
#include "padplugin/core/ImageStream.h"

#include <gtest/gtest.h>
#include <numeric>

namespace lm::pad {
namespace {

class ImageStreamTest : public ::testing::Test {
protected:
    // Without this a stream would leak into the next test, and the first read below expects none.
    void TearDown() override { FreeImageStream(); }
    static std::vector<std::uint8_t> Bytes(std::size_t n) {
        std::vector<std::uint8_t> bytes(n);
        // Counts up from 0 and wraps after 255.
        std::iota(bytes.begin(), bytes.end(), std::uint8_t{0});
        return bytes;
    }
};

TEST_F(ImageStreamTest, ReadsInPiecesUntilTheEnd) {
    const auto bytes = Bytes(10000);
    SetImageStream(bytes);
    std::vector<std::uint8_t> out(10000);
    std::vector<std::int32_t> pieces;
    std::size_t at = 0;
    for (std::int32_t n; (n = ReadImageData(out.data() + at, 4096)) > 0; at += n)
        pieces.push_back(n);
    // 10000 bytes are two full pieces of 4096 and a rest of 1808.
    EXPECT_EQ(pieces, (std::vector<std::int32_t>{4096, 4096, 1808}));
    EXPECT_EQ(out, bytes);
    EXPECT_EQ(ReadImageData(out.data(), 4096), 0);
}

TEST_F(ImageStreamTest, NothingToReadWithoutAStreamOrWithBadArguments) {
    std::uint8_t buffer[16];
    EXPECT_EQ(ReadImageData(buffer, 16), 0);
    SetImageStream(Bytes(8));
    EXPECT_EQ(ReadImageData(buffer, 0), 0);
    EXPECT_EQ(ReadImageData(buffer, -5), 0);
    EXPECT_EQ(ReadImageData(nullptr, 8), 0);
    // Refused reads must not move the position, so the next read still gets all 8 bytes.
    EXPECT_EQ(ImageStreamPosition(), 0u);
    EXPECT_EQ(ReadImageData(buffer, 16), 8);
}

TEST_F(ImageStreamTest, FreeIsHarmlessTwiceAndANewStreamStartsAtZero) {
    SetImageStream(Bytes(100));
    std::uint8_t buffer[100];
    EXPECT_EQ(ReadImageData(buffer, 60), 60);
    // Replaces the stream while 40 bytes are unread; none of them may show up afterwards.
    SetImageStream(Bytes(30));
    EXPECT_EQ(ImageStreamSize(), 30u);
    EXPECT_EQ(ReadImageData(buffer, 100), 30);
    EXPECT_EQ(FreeImageStream(), 0);
    EXPECT_EQ(FreeImageStream(), 0);
    EXPECT_FALSE(HasImageStream());
    EXPECT_EQ(ReadImageData(buffer, 100), 0);
}

} // namespace
} // namespace lm::pad
