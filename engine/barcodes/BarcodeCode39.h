#pragma once
// Code 39: start and stop character "*" around the upper-cased text, wide elements 2.5 times
// the narrow ones, one character of quiet zone on either side, no check character.
#include "engine/barcodes/BarcodeBars.h"
#include "platform/text/AnsiString.h"

namespace lm {

// The nine elements of C (bar first), "1" marking a wide one; nullptr for a character the
// symbology lacks.
const char* Code39Pattern(char c);
void DrawCode39(const AnsiString& text, BarcodeBars& bars);

} // namespace lm
