#pragma once
// Case conversion of the locale: every letter of code page 1252, accented ones included.
#include "platform/text/AnsiString.h"

namespace lm {

char LowerCaseLocaleChar(char c);
char UpperCaseLocaleChar(char c);
AnsiString LowerCaseLocale(const AnsiString& text);
AnsiString UpperCaseLocale(const AnsiString& text);
// First letter in upper case, the rest as it is.
AnsiString CapitalizeLocale(const AnsiString& text);

} // namespace lm
