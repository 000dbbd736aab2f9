#pragma once
// Code 128 and EAN 128 bars: each codeword as three bars and three spaces of whole modules,
// then the stop pattern.
#include "engine/barcodes/BarcodeBars.h"
#include "platform/text/AnsiString.h"

#include <array>

namespace lm {

// Module widths of codeword V (0-105): bar, space, bar, space, bar, space.
const std::array<int, 6>& Code128Pattern(int v);
// Bars and spaces of the stop pattern (ending with a bar).
const std::array<int, 7>& Code128StopPattern();
// Modules along the symbol for Text encoded as Codewords codewords (start to check character):
// eleven for every character and two more characters' worth, or, when that is too short, the
// leading quiet zone, the codewords, the stop pattern and a trailing quiet zone.
double Code128ModuleCount(const AnsiString& text, std::size_t codewords);
// Draws nothing for a text that cannot be encoded.
void DrawCode128(const AnsiString& text, bool ean, BarcodeBars& bars);

} // namespace lm
