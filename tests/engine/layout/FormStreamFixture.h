/*
 * Builds, in memory, the binary component stream that the old layout converter reads: a four-byte
 * signature, then components made of a class name, an object name and typed properties. Each
 * writing method appends its bytes and returns the same object, so the order of the chained calls
 * is the byte order of the stream. The caller has to place the End calls, as nothing here tracks
 * which component is open.
 */
#pragma once
// Component streams written the way the previous version stored its layouts, for tests.
#include <cstdint>
#include <initializer_list>
#include <string>

namespace lm::test {

// Writes component streams the way the previous version's forms were stored.
class FormStream {
public:
    FormStream() : bytes_("TPF0") {}
    FormStream& Begin(const std::string& className, const std::string& name) {
        return Short(className).Short(name);
    }
    // The tests call this once after the properties of each component, and once more after the
    // last component.
    FormStream& End() { return Byte(0); }
    FormStream& Int(const std::string& prop, std::int32_t v) {
        Short(prop);
        // The narrowest signed form is chosen: -11 fits one byte, 255 already needs two and 70000
        // needs four.
        if (v >= -128 && v <= 127) {
            return Byte(2).Byte(static_cast<std::uint8_t>(v));
        }
        if (v >= -32768 && v <= 32767) {
            return Byte(3).Le(static_cast<std::uint32_t>(v), 2);
        }
        return Byte(4).Le(static_cast<std::uint32_t>(v), 4);
    }
    FormStream& Str(const std::string& prop, const std::string& v) {
        return Short(prop).Byte(6).Short(v);
    }
    FormStream& Ident(const std::string& prop, const std::string& v) {
        return Short(prop).Byte(7).Short(v);
    }
    // The length takes four bytes, so this is the way to write texts above 255 bytes.
    FormStream& LongStr(const std::string& prop, const std::string& v) {
        Short(prop).Byte(12).Le(static_cast<std::uint32_t>(v.size()), 4);
        bytes_ += v;
        return *this;
    }
    FormStream& Set(const std::string& prop, std::initializer_list<std::string> items) {
        Short(prop).Byte(11);
        for (const auto& item : items) {
            Short(item);
        }
        // A zero length byte ends the set, so an empty item would end it early.
        return Byte(0);
    }
    FormStream& Data(const std::string& prop, std::size_t size) {
        Short(prop).Byte(10).Le(static_cast<std::uint32_t>(size), 4);
        bytes_ += std::string(size, '\0');
        return *this;
    }
    // Writes a bare name with no type or value, so that a test can append a damaged value itself.
    FormStream& Short_(const std::string& s) { return Short(s); }
    FormStream& Raw(const std::string& bytes) {
        bytes_ += bytes;
        return *this;
    }
    FormStream& Geometry(int left, int top, int width, int height) {
        return Int("Left", left).Int("Top", top).Int("Width", width).Int("Height", height);
    }
    const std::string& bytes() const { return bytes_; }

private:
    FormStream& Byte(std::uint8_t b) {
        bytes_ += static_cast<char>(b);
        return *this;
    }
    FormStream& Short(const std::string& s) {
        // The length is a single byte, so s may hold at most 255 bytes.
        Byte(static_cast<std::uint8_t>(s.size()));
        bytes_ += s;
        return *this;
    }
    // Lowest byte first: 342 is 0x0156 and is written as 56 01.
    FormStream& Le(std::uint32_t v, int count) {
        for (int i = 0; i < count; ++i) {
            Byte(static_cast<std::uint8_t>(v >> (8 * i)));
        }
        return *this;
    }
    std::string bytes_;
};

} // namespace lm::test
