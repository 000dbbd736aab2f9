#pragma once
// Swedish collation ignoring case: symbols, then digits, then a..z followed by å ä ö; other
// accented letters sort with their base letter (é with e, ü with u), the plain letter first
// when two texts differ only in accents.
#include "platform/text/AnsiString.h"

namespace lm {

// <0, 0 or >0.
int CompareTextLocale(const AnsiString& a, const AnsiString& b);
bool SameTextLocale(const AnsiString& a, const AnsiString& b);

} // namespace lm
