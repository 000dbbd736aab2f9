#pragma once
// Windows-1252 <-> Unicode. Used only at the Qt, OLE and file-system boundaries.
#include "platform/text/AnsiString.h"

#include <QString>
#include <string>

namespace lm {

// Unicode code point of one 1252 byte; undefined bytes (0x81, 0x8D, 0x8F, 0x90, 0x9D)
// map to the C1 control of the same value, as the system's converter does.
char32_t Cp1252ToUnicode(unsigned char byte);
// The 1252 byte of a code point, or '?' when the code page has none.
unsigned char UnicodeToCp1252(char32_t codePoint);

QString AnsiToQString(const AnsiString& text);
AnsiString QStringToAnsi(const QString& text);

std::u16string AnsiToUtf16(const AnsiString& text);
AnsiString Utf16ToAnsi(const std::u16string& text);

std::string AnsiToUtf8(const AnsiString& text);
AnsiString Utf8ToAnsi(const std::string& text);

} // namespace lm
