#pragma once
// A debugging message box and the mouse cursor's position.
#include "platform/text/AnsiString.h"

#if __has_include("platform/text/Format.h")
#include "platform/text/Format.h"
#define LM_DEBUGMESSAGE_HAVE_FORMAT 1
#endif

namespace lm {

// A system-modal information box without owner, captioned "String", with an OK button.
void ShowDebugMessage(const AnsiString& text);

#ifdef LM_DEBUGMESSAGE_HAVE_FORMAT
template <class... A> void ShowDebugMessageFmt(const AnsiString& format, const A&... args) {
    ShowDebugMessage(Format(format, args...));
}
#endif

// The mouse cursor's screen position; 0 without a GUI application.
int CursorPosX();
int CursorPosY();

} // namespace lm
