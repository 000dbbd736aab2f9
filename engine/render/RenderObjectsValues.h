#pragma once
// Value helpers shared by the drawing of barcodes, shapes and pictures.
#include "platform/text/AnsiString.h"

#include <cstdint>

namespace lm {

// True (and Out set) when Text is a decimal whole number with an optional minus sign.
bool IsWholeNumberText(const AnsiString& text, std::int32_t& out);

// The text of a "!!special:" value with its fixed items and card data fields put together.
AnsiString ExpandObjectSpecialText(const AnsiString& text);

} // namespace lm
