#pragma once
// Interleaved 2 of 5: digit pairs, the first digit in the bars and the second in the spaces,
// wide elements 3.5 times the narrow ones; an odd text gets a leading "0".
#include "engine/barcodes/BarcodeBars.h"
#include "platform/text/AnsiString.h"

namespace lm {

// The five elements of digit D (0-9), "1" marking a wide one.
const char* Interleaved2of5Pattern(int d);
// Draws nothing when Text holds anything but digits.
void DrawInterleaved2of5(const AnsiString& text, BarcodeBars& bars);

} // namespace lm
