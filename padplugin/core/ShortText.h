#pragma once
// Length-prefixed 8-bit strings as hosts pass them: one length byte, then that many bytes.
#include "platform/text/AnsiString.h"

namespace lm::pad {

// The text at Source; null is empty. Reads the length byte and exactly that many bytes.
AnsiString ReadShortText(const unsigned char* source);

} // namespace lm::pad
