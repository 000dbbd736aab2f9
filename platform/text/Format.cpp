/*
 * Expands a format text against a list of tagged arguments. Run copies literal text and passes
 * each % specifier to Specifier, which reads its optional parts, lets Convert write the value and
 * then pads the piece. Two cursors carry the state: pos_ moves forward through the format, while
 * next_ walks the arguments and can be moved by an explicit index. Malformed specifiers, missing
 * arguments and arguments of the wrong kind throw FormatError, so a caller gets the whole text or
 * none.
 */
#include "platform/text/Format.h"

#include "platform/text/FloatText.h"
#include "platform/text/Locale.h"
#include "platform/text/NumberText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

namespace lm {
namespace {

constexpr int kMaxWidth = 100000; // guards against absurd widths in format texts

// Serves one call: Run does not reset the cursors or out_, and the format and arguments are held
// by reference, so they must outlive the object. The separators are read once, so a locale change
// during the call does not reach later specifiers.
class Formatter {
public:
    Formatter(const AnsiString& fmt, const std::vector<FormatArg>& args)
        : fmt_(fmt), args_(args), decimalSep_(DecimalSeparator()),
          thousandSep_(ThousandSeparator()) {}

    AnsiString Run() {
        while (pos_ < fmt_.size()) {
            const char c = fmt_[pos_++];
            if (c != '%') {
                out_ += c;
                continue;
            }
            if (pos_ < fmt_.size() && fmt_[pos_] == '%') {
                out_ += '%';
                ++pos_;
                continue;
            }
            Specifier();
        }
        return out_;
    }

private:
    [[noreturn]] void Invalid() const {
        throw FormatError("Format '" + fmt_ + "' invalid or incompatible with argument");
    }

    const FormatArg& NextArg() {
        // Too few arguments is an error; arguments left over at the end are not.
        if (next_ >= args_.size())
            throw FormatError("No argument for format '" + fmt_ + "'");
        return args_[next_++];
    }

    // Digits or "*" (an integer argument); nullopt when neither is there.
    std::optional<long> Number() {
        if (pos_ < fmt_.size() && fmt_[pos_] == '*') {
            ++pos_;
            const FormatArg& a = NextArg();
            if (a.kind != FormatArg::Kind::Integer)
                Invalid();
            // The clamp leaves room for one step past the limit on both sides, so an oversized
            // width or precision still fails the check in Specifier instead of being cut to a
            // legal one.
            return static_cast<long>(
                std::clamp<std::int64_t>(a.integer, -kMaxWidth - 1, kMaxWidth + 1));
        }
        if (pos_ >= fmt_.size() || fmt_[pos_] < '0' || fmt_[pos_] > '9')
            return std::nullopt;
        long v = 0;
        while (pos_ < fmt_.size() && fmt_[pos_] >= '0' && fmt_[pos_] <= '9') {
            v = v * 10 + (fmt_[pos_++] - '0');
            // Tested after every digit, so a long run of digits is refused before v can overflow.
            if (v > kMaxWidth)
                Invalid();
        }
        return v;
    }

    void Specifier() {
        // This number may be an index or a width; only a ':' after it tells which.
        std::optional<long> n = Number();
        if (n && pos_ < fmt_.size() && fmt_[pos_] == ':') {
            ++pos_;
            if (*n < 0)
                Invalid();
            // Indexes count from 0 and the cursor stays where it is put: after %0:s, a plain %s
            // takes argument 1. An index past the end is caught by NextArg.
            next_ = static_cast<std::size_t>(*n);
            n.reset();
        }
        bool left = false;
        if (!n && pos_ < fmt_.size() && fmt_[pos_] == '-') {
            left = true;
            ++pos_;
            n = Number();
        }
        long width = n.value_or(0);
        // Only "*" can give a negative width, as Number reads no sign from the text. It means
        // left-aligned: -8 acts like "-8".
        if (width < 0) {
            left = true;
            width = -width;
        }
        std::optional<long> precision;
        if (pos_ < fmt_.size() && fmt_[pos_] == '.') {
            ++pos_;
            // A point with no number after it means precision 0. A negative one, possible only
            // through "*", counts as no precision at all.
            precision = Number().value_or(0);
            if (*precision < 0)
                precision.reset();
        }
        if (width > kMaxWidth || (precision && *precision > kMaxWidth) || pos_ >= fmt_.size())
            Invalid();
        // Setting bit 0x20 turns an upper case letter into lower case, so %D and %d are the same.
        const char type = static_cast<char>(fmt_[pos_++] | 0x20);
        // The value is taken after any "*" arguments, so %*d expects the width first and then the
        // number.
        AnsiString piece = Convert(type, precision);
        // Width is a minimum; a longer piece is kept whole.
        if (static_cast<long>(piece.size()) < width) {
            const std::size_t pad = static_cast<std::size_t>(width) - piece.size();
            if (left)
                piece.append(pad, ' ');
            else
                piece.insert(0, pad, ' ');
        }
        out_ += piece;
    }

    const FormatArg& ArgOf(FormatArg::Kind kind) {
        const FormatArg& a = NextArg();
        if (a.kind != kind)
            Invalid();
        return a;
    }

    // Precision counts digits without the sign, and the zeros go after it: -5 with precision 3
    // gives "-005".
    static AnsiString ZeroPadded(AnsiString digits, std::optional<long> precision) {
        const bool negative = !digits.empty() && digits[0] == '-';
        const std::size_t len = digits.size() - (negative ? 1 : 0);
        if (precision && static_cast<long>(len) < *precision)
            digits.insert(negative ? 1 : 0, static_cast<std::size_t>(*precision) - len, '0');
        return digits;
    }

    // A negative 32-bit argument was sign-extended when it was stored. The mask removes the added
    // bits, so an int of -1 shows as FFFFFFFF and a 64-bit -1 as sixteen F's.
    static std::uint64_t UnsignedBits(const FormatArg& a) {
        const auto bits = static_cast<std::uint64_t>(a.integer);
        return a.wide ? bits : (bits & 0xFFFFFFFFull);
    }

    int FloatPrecision(std::optional<long> precision, int byDefault) const {
        return static_cast<int>(std::clamp<long>(precision.value_or(byDefault), 0, 18));
    }

    AnsiString Convert(char type, std::optional<long> precision) {
        using Kind = FormatArg::Kind;
        switch (type) {
        case 'd': {
            const FormatArg& a = ArgOf(Kind::Integer);
            // The field is signed, so unsigned values above the signed 64-bit maximum must be cast
            // back or they would print as negative.
            return ZeroPadded(a.isUnsigned ? std::to_string(static_cast<std::uint64_t>(a.integer))
                                           : std::to_string(a.integer),
                              precision);
        }
        case 'u':
            return ZeroPadded(std::to_string(UnsignedBits(ArgOf(Kind::Integer))), precision);
        case 'x':
            return IntToHex(UnsignedBits(ArgOf(Kind::Integer)),
                            static_cast<int>(precision.value_or(0)));
        case 'e':
            return FloatToTextExponent(ArgOf(Kind::Float).real,
                                       std::max(1, FloatPrecision(precision, 15)), 3, decimalSep_);
        case 'f':
            // A thousands separator of 0 turns grouping off; %n differs from %f only in this.
            return FloatToTextFixed(ArgOf(Kind::Float).real, FloatPrecision(precision, 2),
                                    decimalSep_, 0);
        case 'g':
            return FloatToTextGeneral(ArgOf(Kind::Float).real,
                                      std::max(1, FloatPrecision(precision, 15)), 3, decimalSep_);
        case 'n':
            return FloatToTextFixed(ArgOf(Kind::Float).real, FloatPrecision(precision, 2),
                                    decimalSep_, thousandSep_);
        case 'm': {
            const double v = ArgOf(Kind::Float).real;
            // Tested here as well, so that no currency text is added to "INF" or "NAN".
            if (!std::isfinite(v))
                return NonFiniteText(v);
            const AnsiString amount =
                FloatToTextFixed(v, FloatPrecision(precision, 2), decimalSep_, thousandSep_);
            return amount + " " + CurrencyString();
        }
        case 's': {
            AnsiString s = ArgOf(Kind::Text).text;
            // For text the precision is a maximum length in bytes, and shorter text is not filled
            // up.
            if (precision && static_cast<long>(s.size()) > *precision)
                s.resize(static_cast<std::size_t>(*precision));
            return s;
        }
        case 'p':
            // Two hex digits for each byte, so a pointer has a fixed length (16 digits where
            // pointers are 64 bits); any precision is ignored.
            return IntToHex(reinterpret_cast<std::uintptr_t>(ArgOf(Kind::Pointer).pointer),
                            static_cast<int>(sizeof(void*) * 2));
        default:
            Invalid();
        }
    }

    const AnsiString& fmt_;
    const std::vector<FormatArg>& args_;
    char decimalSep_;
    char thousandSep_;
    std::size_t pos_ = 0;
    std::size_t next_ = 0;
    AnsiString out_;
};

} // namespace

AnsiString FormatV(const AnsiString& fmt, const std::vector<FormatArg>& args) {
    return Formatter(fmt, args).Run();
}

} // namespace lm
