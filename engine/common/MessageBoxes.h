#pragma once
// The message boxes through which the system shows information, warnings and questions.
// Each returns the identifier (ui::IDOK ...) of the button pressed.
#include "platform/text/AnsiString.h"
#include "platform/text/Format.h"
#include "platform/ui/MessageBoxFlags.h"

namespace lm {

// Caption empty: the application's title. Flags | ExtraFlags are shown. With an active form,
// pending messages run first and the form owns the box; without one the application window
// owns it and MB_SYSTEMMODAL is added.
int MsgBox(const AnsiString& text, const AnsiString& caption = AnsiString(),
           unsigned flags = ui::MB_OK, unsigned extraFlags = 0);
// Captioned with the application's title.
int MsgBoxFlags(const AnsiString& text, unsigned iconFlags, unsigned buttonFlags);
int MsgBoxIcon(const AnsiString& text, unsigned flags);
// Information icon and an OK button.
int ShowInfo(const AnsiString& text);

template <class... A> int ShowInfoFmt(const AnsiString& format, const A&... args) {
    return ShowInfo(Format(format, args...));
}

} // namespace lm
