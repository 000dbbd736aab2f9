#pragma once
// Plessey: a start digit B, the text's hexadecimal digits four bits each (least significant
// first), then the closing pattern. Check characters are appended by the caller.
#include "engine/barcodes/BarcodeBars.h"
#include "platform/text/AnsiString.h"

namespace lm {

// Value of a hexadecimal digit (either case); 0 for any other character.
int PlesseyDigitValue(char c);
void DrawPlessey(const AnsiString& text, BarcodeBars& bars);

} // namespace lm
