/*
 * Builds text from a counted byte buffer, so the result is at most 255 bytes long.
 */
#include "padplugin/core/ShortText.h"

namespace lm::pad {

AnsiString ReadShortText(const unsigned char* source) {
    if (!source)
        return {};
    return AnsiString(reinterpret_cast<const char*>(source + 1), source[0]);
}

} // namespace lm::pad
