#pragma once
// Independent decoders run on a bitmap written to a temporary file: zbarimg for linear
// barcodes and dmtxread for DataMatrix.
#include "platform/gfx/Bitmap.h"

#include <optional>
#include <string>

namespace lm::test {

// True when the program can be run.
bool HaveProgram(const std::string& name);
// The decoded texts, one per line as the decoder prints them; none when the decoder found
// nothing or could not run.
std::optional<std::string> DecodeLinear(const gfx::Bitmap& bitmap);
std::optional<std::string> DecodeDataMatrix(const gfx::Bitmap& bitmap);

} // namespace lm::test
