#include "engine/layout/ByteReader.h"

namespace lm {

void ByteReader::Require(std::size_t count) const {
    if (count > Remaining()) {
        const std::string read = std::to_string(count);
        const std::string at = std::to_string(pos_);
        const std::string size = std::to_string(data_.size());
        throw ByteReadError("read of " + read + " bytes at offset " + at +
                                " passes the end of the data (" + size + " bytes)",
                            "läsning av " + read + " byte vid position " + at +
                                " går förbi slutet av data (" + size + " byte)");
    }
}

void ByteReader::Seek(std::size_t position) {
    if (position > data_.size()) {
        const std::string at = std::to_string(position);
        const std::string size = std::to_string(data_.size());
        throw ByteReadError("position " + at + " is past the end (" + size + " bytes)",
                            "position " + at + " ligger efter slutet (" + size + " byte)");
    }
    pos_ = position;
}

void ByteReader::Skip(std::size_t count) {
    Require(count);
    pos_ += count;
}

void ByteReader::StepBack(std::size_t count) {
    if (count > pos_) {
        throw ByteReadError("cannot step back before the start of the data",
                            "kan inte gå tillbaka före början av data");
    }
    pos_ -= count;
}

std::uint8_t ByteReader::PeekByte() const {
    Require(1);
    return static_cast<std::uint8_t>(data_[pos_]);
}

std::uint8_t ByteReader::ReadByte() {
    Require(1);
    return static_cast<std::uint8_t>(data_[pos_++]);
}

// Returns a view into the original data, not a copy, so it is valid only as long as that data.
std::string_view ByteReader::ReadBytes(std::size_t count) {
    Require(count);
    std::string_view piece = data_.substr(pos_, count);
    pos_ += count;
    return piece;
}

// Never throws for a short block; at the end it returns an empty view.
std::string_view ByteReader::ReadAtMost(std::size_t count) {
    std::string_view piece = data_.substr(pos_, count < Remaining() ? count : Remaining());
    pos_ += piece.size();
    return piece;
}

std::uint16_t ByteReader::ReadUInt16LE() {
    std::string_view b = ReadBytes(2);
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(b[0]) |
                                      (static_cast<std::uint8_t>(b[1]) << 8));
}

std::uint32_t ByteReader::ReadUInt32LE() {
    std::string_view b = ReadBytes(4);
    std::uint32_t v = 0;
    // Starts from the last byte, the most significant one: 01 02 00 00 gives 0x0201 = 513.
    for (int i = 3; i >= 0; --i) {
        v = (v << 8) | static_cast<std::uint8_t>(b[static_cast<std::size_t>(i)]);
    }
    return v;
}

std::int64_t ByteReader::ReadInt64LE() {
    std::string_view b = ReadBytes(8);
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i) {
        v = (v << 8) | static_cast<std::uint8_t>(b[static_cast<std::size_t>(i)]);
    }
    return static_cast<std::int64_t>(v);
}

std::string ByteReader::ReadShortString() {
    std::size_t start = pos_;
    std::uint8_t length = ReadByte();
    if (length > Remaining()) {
        // Back to the length byte, so that a failed read changes nothing. Require then always
        // throws, and counts the length byte too: length 5 with 3 bytes left reports a read of 6.
        pos_ = start;
        Require(static_cast<std::size_t>(length) + 1);
    }
    return std::string(ReadBytes(length));
}

} // namespace lm
