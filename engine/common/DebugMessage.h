#pragma once
// A debugging message box and the mouse cursor's position.
#include "platform/text/AnsiString.h"
#include "platform/text/Format.h"

namespace lm {

// A system-modal information box without owner, captioned "String", with an OK button.
void ShowDebugMessage(const AnsiString& text);

template <class... A> void ShowDebugMessageFmt(const AnsiString& format, const A&... args) {
    ShowDebugMessage(Format(format, args...));
}

// The mouse cursor's screen position; 0 without a GUI application.
int CursorPosX();
int CursorPosY();

} // namespace lm
