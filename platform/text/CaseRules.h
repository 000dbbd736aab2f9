#pragma once
// The three case rules. Each routine that ignores case names the rule it uses.
#include "platform/text/AnsiString.h"

namespace lm {

// ASCII rule: A-Z folded to a-z, every other byte as it is.
char AsciiLowerChar(char c);
AnsiString AsciiLower(const AnsiString& text);
AnsiString AsciiUpper(const AnsiString& text);
bool SameTextAscii(const AnsiString& a, const AnsiString& b);

// Swedish rule: the ASCII rule plus the capitals Å, Ä, Ö (1252: 197, 196, 214).
char SwedishLowerChar(char c);

} // namespace lm
