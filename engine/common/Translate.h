#pragma once
// The translation point of every user-visible text. No language table is enabled, so texts
// come back as their callers give them: a message's key is its English wording, its default
// the Swedish one that the user sees.
#include "platform/text/AnsiString.h"
#include "platform/text/Format.h"

#include <vector>

class QWidget;

namespace lm {

// Default; Key when Default is empty.
AnsiString Translate(const AnsiString& key, const AnsiString& def);

// Format of Translate(Key, Default) with Args; throws FormatError as Format does.
AnsiString TranslateFmtV(const AnsiString& key, const AnsiString& def,
                         const std::vector<FormatArg>& args);
template <class... A>
AnsiString TranslateFmt(const AnsiString& key, const AnsiString& def, const A&... args) {
    return Format(Translate(key, def), args...);
}

// Translates a window when it is created; Exclusions names components separated by ";".
// Without a language table the window keeps the texts of its form.
void TranslateForm(QWidget* form, const AnsiString& exclusions = {}, bool force = false);

} // namespace lm
