#include "padplugin/core/CaptureEntry.h"

namespace lm::pad {

// The pad runtime is not part of this build yet: every capture reports failure.
std::int32_t CaptureImageStream(const AnsiString&) {
    return 0;
}

bool GetSignatureData(const AnsiString&, AnsiString&) {
    return false;
}

} // namespace lm::pad
