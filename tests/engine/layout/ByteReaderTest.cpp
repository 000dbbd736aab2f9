#include "engine/layout/ByteReader.h"

#include <gtest/gtest.h>

namespace lm {
namespace {

TEST(ByteReaderTest, ReadsLittleEndianAndSignedValues) {
    // The literal is split after \x03 because a, b and c are hex digits and would join the escape.
    const std::string data("\xF5\x34\x12\xFE\xFF\xFF\xFF\x03"
                           "abc",
                           11);
    ByteReader reader(data);
    EXPECT_EQ(reader.ReadInt8(), -11);
    EXPECT_EQ(reader.ReadUInt16LE(), 0x1234);
    EXPECT_EQ(reader.ReadInt32LE(), -2);
    EXPECT_EQ(reader.ReadShortString(), "abc");
    EXPECT_TRUE(reader.AtEnd());
}

TEST(ByteReaderTest, EveryByteOfAWideValueCounts) {
    // Each byte distinct, so that a byte read twice or left out shows.
    const std::string data("\x01\x02\x03\x84"
                           "\x11\x22\x33\x44\x55\x66\x77\x88"
                           "\xFE\xFF\xFF\xFF\xFF\xFF\xFF\xFF"
                           "\xFE\xFF\x00",
                           23);
    ByteReader reader(data);
    EXPECT_EQ(reader.ReadUInt32LE(), 0x84030201u);
    EXPECT_EQ(reader.ReadInt64LE(), static_cast<std::int64_t>(0x8877665544332211u));
    EXPECT_EQ(reader.ReadInt64LE(), -2);
    EXPECT_EQ(reader.ReadInt16LE(), -2);
    EXPECT_EQ(reader.PeekByte(), 0);
    EXPECT_EQ(reader.ReadShortString(), "");
    EXPECT_TRUE(reader.AtEnd());
    reader.Seek(data.size()); // the end itself is a position
    EXPECT_EQ(reader.Remaining(), 0u);
    reader.Seek(4);
    EXPECT_EQ(reader.ReadByte(), 0x11);
}

TEST(ByteReaderTest, ReadPastTheEndThrowsAndKeepsThePosition) {
    const std::string data("\x05"
                           "ab",
                           3);
    ByteReader reader(data);
    EXPECT_THROW(reader.ReadShortString(), ByteReadError);
    EXPECT_EQ(reader.Position(), 0u);
    reader.Skip(1);
    EXPECT_THROW(reader.ReadUInt32LE(), ByteReadError);
    EXPECT_THROW(reader.Skip(3), ByteReadError);
    EXPECT_THROW(reader.Seek(4), ByteReadError);
    EXPECT_EQ(reader.Position(), 1u);
    EXPECT_EQ(reader.ReadAtMost(10), "ab");
    EXPECT_THROW(reader.PeekByte(), ByteReadError);
    EXPECT_THROW(reader.ReadByte(), ByteReadError);
    EXPECT_EQ(reader.Position(), 3u);
    reader.StepBack(3);
    EXPECT_THROW(reader.StepBack(1), ByteReadError);
}

} // namespace
} // namespace lm
