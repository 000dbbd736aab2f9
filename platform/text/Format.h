#pragma once
// Printf-like formatting with the argument types checked at run time:
//   %[index:][-][width][.precision]type, "*" for index, width or precision takes an integer
//   argument; types d u x (integers), e f g n m (floating point), s (text), p (pointer), %%.
// %f, %n and %m write the locale's decimal separator, %n and %m group thousands.
#include "platform/text/AnsiString.h"

#include <concepts>
#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <vector>

namespace lm {

// A malformed format, a missing argument or an argument of the wrong kind.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct FormatArg {
    enum class Kind { Integer, Float, Text, Pointer };

    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) FormatArg(T v)
        : kind(Kind::Integer), integer(static_cast<std::int64_t>(v)), wide(sizeof(T) > 4),
          isUnsigned(std::is_unsigned_v<T>) {}
    template <class E>
    requires std::is_enum_v<E> FormatArg(E v)
        : FormatArg(static_cast<std::underlying_type_t<E>>(v)) {}
    FormatArg(bool) = delete;
    FormatArg(char c) : kind(Kind::Text), text(1, c) {}
    FormatArg(double v) : kind(Kind::Float), real(v) {}
    FormatArg(float v) : kind(Kind::Float), real(v) {}
    FormatArg(long double v) : kind(Kind::Float), real(static_cast<double>(v)) {}
    FormatArg(const AnsiString& s) : kind(Kind::Text), text(s) {}
    FormatArg(std::string_view s) : kind(Kind::Text), text(s) {}
    FormatArg(const char* s) : kind(Kind::Text), text(s ? s : "") {}
    template <class T>
    requires(!std::same_as<std::remove_cv_t<T>, char>) FormatArg(T* p)
        : kind(Kind::Pointer), pointer(p) {}
    FormatArg(std::nullptr_t) : kind(Kind::Pointer) {}

    Kind kind;
    std::int64_t integer = 0;
    bool wide = true;        // from a 64-bit type; else %u and %x show 32 bits
    bool isUnsigned = false; // the 64 bits are an unsigned value
    double real = 0;
    AnsiString text;
    const volatile void* pointer = nullptr;
};

AnsiString FormatV(const AnsiString& fmt, const std::vector<FormatArg>& args);

template <class... A> AnsiString Format(const AnsiString& fmt, const A&... args) {
    return FormatV(fmt, std::vector<FormatArg>{FormatArg(args)...});
}

} // namespace lm
