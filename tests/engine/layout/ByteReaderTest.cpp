/*
 * Reads numbers and length-prefixed strings from a byte string and checks values, position and
 * errors. A failed read or move throws and leaves the position alone, so the same reader can go on
 * afterwards.
 */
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

TEST(ByteReaderTest, ReadPastTheEndThrowsAndKeepsThePosition) {
    const std::string data("\x05"
                           "ab",
                           3);
    ByteReader reader(data);
    // The length byte promises 5 characters but only 2 follow; the position returns to the length
    // byte, not behind it.
    EXPECT_THROW(reader.ReadShortString(), ByteReadError);
    EXPECT_EQ(reader.Position(), 0u);
    reader.Skip(1);
    EXPECT_THROW(reader.ReadUInt32LE(), ByteReadError);
    EXPECT_THROW(reader.Skip(3), ByteReadError);
    EXPECT_THROW(reader.Seek(4), ByteReadError);
    EXPECT_EQ(reader.Position(), 1u);
    // Unlike the other reads, this one accepts a short rest and returns what is left.
    EXPECT_EQ(reader.ReadAtMost(10), "ab");
    EXPECT_THROW(reader.PeekByte(), ByteReadError);
    reader.StepBack(3);
    EXPECT_THROW(reader.StepBack(1), ByteReadError);
}

} // namespace
} // namespace lm
