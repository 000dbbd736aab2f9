/*
 * Maps the letters of code page 1252 between cases one byte at a time, without asking the system
 * locale. The string functions work on a copy and change bytes in place, so the length stays the
 * same.
 */
#include "platform/text/LocaleCase.h"

namespace lm {
namespace {

// 1252 pairs outside A-Z and the block 0xC0-0xDE / 0xE0-0xFE.
unsigned char LowerOf(unsigned char c) {
    if (c >= 'A' && c <= 'Z')
        return static_cast<unsigned char>(c + 32);
    // 0xD7 is the multiplication sign in the middle of the letters; adding 32 would turn it into
    // the division sign.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return static_cast<unsigned char>(c + 32);
    switch (c) {
    case 0x8A:
        return 0x9A; // Š
    case 0x8C:
        return 0x9C; // Œ
    case 0x8E:
        return 0x9E; // Ž
    case 0x9F:
        return 0xFF; // Ÿ
    default:
        return c;
    }
}

unsigned char UpperOf(unsigned char c) {
    if (c >= 'a' && c <= 'z')
        return static_cast<unsigned char>(c - 32);
    // The mirror case: 0xF7 is the division sign. The sharp s, 0xDF, lies below the range and
    // stays as it is.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return static_cast<unsigned char>(c - 32);
    switch (c) {
    case 0x9A:
        return 0x8A;
    case 0x9C:
        return 0x8C;
    case 0x9E:
        return 0x8E;
    // Outside the range above because 0xFF minus 32 is 0xDF, the sharp s.
    case 0xFF:
        return 0x9F;
    default:
        return c;
    }
}

} // namespace

char LowerCaseLocaleChar(char c) {
    return static_cast<char>(LowerOf(static_cast<unsigned char>(c)));
}

char UpperCaseLocaleChar(char c) {
    return static_cast<char>(UpperOf(static_cast<unsigned char>(c)));
}

AnsiString LowerCaseLocale(const AnsiString& text) {
    AnsiString out(text);
    for (char& c : out)
        c = LowerCaseLocaleChar(c);
    return out;
}

AnsiString UpperCaseLocale(const AnsiString& text) {
    AnsiString out(text);
    for (char& c : out)
        c = UpperCaseLocaleChar(c);
    return out;
}

AnsiString CapitalizeLocale(const AnsiString& text) {
    AnsiString out(text);
    if (!out.empty())
        out[0] = UpperCaseLocaleChar(out[0]);
    return out;
}

} // namespace lm
