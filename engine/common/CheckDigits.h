#pragma once
// Modulo-10 check digits for barcodes.
#include "platform/text/AnsiString.h"

namespace lm {

// One check digit over Digits, weights applied from the right:
//   Mode 1 (or below): Luhn, weights 2 and 1, products above 9 reduced by 9;
//   Mode 2: GS1 (EAN/UPC), weights 3 and 1;
//   Mode 3 and above: weights 2 and 1 without the reduction.
// Empty when Digits is empty or holds a character that is not a digit.
AnsiString CheckDigitMod10(const AnsiString& digits, int mode);
AnsiString LuhnCheckDigit(const AnsiString& digits);

} // namespace lm
