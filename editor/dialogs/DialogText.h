#pragma once
// Swedish texts of the dialogs: written as UTF-8 in the sources, kept as Windows-1252.
#include "platform/text/AnsiString.h"
#include "platform/text/Cp1252.h"

namespace lm::editor {

inline AnsiString Sv(const char* utf8) {
    return Utf8ToAnsi(utf8);
}

} // namespace lm::editor
