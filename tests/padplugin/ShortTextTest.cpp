#include "padplugin/core/ShortText.h"

#include <gtest/gtest.h>

namespace lm::pad {
namespace {

TEST(ShortText, ReadsTheLengthByteAndExactlyThatManyBytes) {
    const unsigned char bmp[] = {3, 'b', 'm', 'p'};
    EXPECT_EQ(ReadShortText(bmp), "bmp");
    const unsigned char empty[] = {0};
    EXPECT_EQ(ReadShortText(empty), "");
    EXPECT_EQ(ReadShortText(nullptr), "");
    // A heap block of exactly 1 + length bytes: nothing past it is read (ASan checks).
    auto* exact = new unsigned char[3]{2, 0xC5, 'x'};
    EXPECT_EQ(ReadShortText(exact), "\xC5x");
    delete[] exact;
}

} // namespace
} // namespace lm::pad
