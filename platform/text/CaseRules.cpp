/*
 * Folds case byte by byte through fixed rules that don't depend on the process's locale. The
 * Swedish rule handles its three extra capitals and leaves the rest to the ASCII one.
 */
#include "platform/text/CaseRules.h"

#include <algorithm>

namespace lm {

char AsciiLowerChar(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

AnsiString AsciiLower(const AnsiString& text) {
    AnsiString out(text);
    std::transform(out.begin(), out.end(), out.begin(), AsciiLowerChar);
    return out;
}

AnsiString AsciiUpper(const AnsiString& text) {
    AnsiString out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

bool SameTextAscii(const AnsiString& a, const AnsiString& b) {
    // Folding keeps the length, so texts of different sizes are told apart without making copies.
    return a.size() == b.size() && AsciiLower(a) == AsciiLower(b);
}

char SwedishLowerChar(char c) {
    // Where char is signed, byte 197 is negative and would match none of these cases without the
    // cast.
    switch (static_cast<unsigned char>(c)) {
    case 197:
        return static_cast<char>(229);
    case 196:
        return static_cast<char>(228);
    case 214:
        return static_cast<char>(246);
    default:
        return AsciiLowerChar(c);
    }
}

} // namespace lm
