#pragma once
// Numbers written with either decimal separator, comparisons ignoring case and small string
// operations. Searches are case-sensitive unless stated.
#include "platform/text/AnsiString.h"

#include <cstdint>

namespace lm {

// Number in Text with "." or "," as decimal separator; 0 for an empty text or no number.
// A thousands separator is not supported ("1.234,5" gives 0).
double StrToFloatAnySep(const AnsiString& text);
// True when no character is outside 0-9 (an empty text is true).
bool IsDigitsOnly(const AnsiString& text);
// Decimal text of Value with "0" put in front up to Width characters (-5 in 4 gives "00-5");
// with Cut a longer text is cut to its first Width characters.
AnsiString IntToStrZeroPad(int width, int64_t value, bool cut);
// Equal under the locale's comparison that ignores case.
bool SameTextCI(const AnsiString& a, const AnsiString& b);
// SubText occurs in Text, both under the ASCII case rule; false for an empty SubText.
bool ContainsText(const AnsiString& subText, const AnsiString& text);

AnsiString ReplaceChar(char oldChar, char newChar, const AnsiString& text);
// The first occurrence of Old replaced; an empty Old changes nothing.
AnsiString ReplaceFirst(const AnsiString& oldText, const AnsiString& newText,
                        const AnsiString& text);
// Every occurrence replaced, left to right, replaced text not rescanned; an empty Old changes
// nothing.
AnsiString ReplaceAll(const AnsiString& oldText, const AnsiString& newText, const AnsiString& text);
AnsiString TabsToSemicolons(const AnsiString& text);
AnsiString SemicolonsToTabs(const AnsiString& text);
// Text before / after the first Separator, found under the locale's lower case; empty when
// Separator (or an empty Separator) does not occur.
AnsiString TextBefore(const AnsiString& separator, const AnsiString& text);
AnsiString TextAfter(const AnsiString& separator, const AnsiString& text);
// TextBefore(Right, TextAfter(Left, Text)).
AnsiString TextBetween(const AnsiString& left, const AnsiString& right, const AnsiString& text);
AnsiString ReverseString(const AnsiString& text);

} // namespace lm
