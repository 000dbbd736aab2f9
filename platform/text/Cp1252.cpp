/*
 * Converts between single-byte text and Unicode, with one 32-entry table for 0x80..0x9F; the
 * remaining bytes equal their code points. The UTF-16 functions map one character at a time, and
 * the QString and UTF-8 functions go through them. A byte survives the trip to Unicode and back,
 * while a character the code page lacks turns into '?'.
 */
#include "platform/text/Cp1252.h"

#include <array>

namespace lm {
namespace {

// 0x80..0x9F; 0 marks a byte the code page leaves undefined.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

} // namespace

char32_t Cp1252ToUnicode(unsigned char byte) {
    if (byte >= 0x80 && byte < 0xA0) {
        const char16_t mapped = kHigh[byte - 0x80];
        return mapped ? mapped : byte;
    }
    return byte;
}

unsigned char UnicodeToCp1252(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<unsigned char>(cp);
    for (std::size_t i = 0; i < kHigh.size(); ++i) {
        // A zero entry matches its own C1 code, so U+0081 gives byte 0x81; U+0080 ends as '?'
        // because its slot holds 0x20AC.
        if (kHigh[i] == cp || (kHigh[i] == 0 && cp == 0x80 + i))
            return static_cast<unsigned char>(0x80 + i);
    }
    return '?';
}

std::u16string AnsiToUtf16(const AnsiString& text) {
    std::u16string out;
    out.reserve(text.size());
    for (unsigned char c : text)
        out.push_back(static_cast<char16_t>(Cp1252ToUnicode(c)));
    return out;
}

AnsiString Utf16ToAnsi(const std::u16string& text) {
    AnsiString out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        // A surrogate pair is joined into one code point and so gives a single '?'; an unpaired
        // half goes on alone and gives one too.
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] < 0xE000) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        out.push_back(static_cast<char>(UnicodeToCp1252(cp)));
    }
    return out;
}

QString AnsiToQString(const AnsiString& text) {
    const std::u16string wide = AnsiToUtf16(text);
    return QString::fromUtf16(wide.data(), static_cast<qsizetype>(wide.size()));
}

AnsiString QStringToAnsi(const QString& text) {
    return Utf16ToAnsi(text.toStdU16String());
}

std::string AnsiToUtf8(const AnsiString& text) {
    return AnsiToQString(text).toStdString();
}

AnsiString Utf8ToAnsi(const std::string& text) {
    return QStringToAnsi(QString::fromStdString(text));
}

} // namespace lm
