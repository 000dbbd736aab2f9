#pragma once
// The Plessey check characters: the 8-bit CRC (generator x^8 + x^7 + x^6 + x^5 + x^3 + 1) over
// the bits of the text's hexadecimal digits in the order they are drawn, least significant bit
// of each digit first.
#include "platform/text/AnsiString.h"

namespace lm {

// Two hexadecimal digits (upper case) whose drawn bits are the CRC of Text; a character that
// is not a hexadecimal digit counts as 0, as it is drawn.
AnsiString PlesseyCheckCharacters(const AnsiString& text);

} // namespace lm
