#pragma once
// A bounds-checked cursor over a block of bytes. Every read that would pass the end throws
// ByteReadError and leaves the position unchanged.
#include "platform/text/TranslatedError.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace lm {

class ByteReadError : public TranslatedError {
public:
    using TranslatedError::TranslatedError;
};

class ByteReader {
public:
    explicit ByteReader(std::string_view data) : data_(data) {}

    std::size_t Position() const { return pos_; }
    std::size_t Size() const { return data_.size(); }
    std::size_t Remaining() const { return data_.size() - pos_; }
    bool AtEnd() const { return pos_ >= data_.size(); }
    std::string_view Data() const { return data_; }

    // Moves to an absolute position (the end itself is allowed).
    void Seek(std::size_t position);
    void Skip(std::size_t count);
    void StepBack(std::size_t count = 1);

    std::uint8_t PeekByte() const;
    std::uint8_t ReadByte();
    std::string_view ReadBytes(std::size_t count);
    // Up to Count bytes: fewer when the data ends first.
    std::string_view ReadAtMost(std::size_t count);

    std::int8_t ReadInt8() { return static_cast<std::int8_t>(ReadByte()); }
    std::uint16_t ReadUInt16LE();
    std::int16_t ReadInt16LE() { return static_cast<std::int16_t>(ReadUInt16LE()); }
    std::uint32_t ReadUInt32LE();
    std::int32_t ReadInt32LE() { return static_cast<std::int32_t>(ReadUInt32LE()); }
    std::int64_t ReadInt64LE();

    // One length byte, then that many bytes.
    std::string ReadShortString();

private:
    void Require(std::size_t count) const;

    std::string_view data_;
    std::size_t pos_ = 0;
};

} // namespace lm
