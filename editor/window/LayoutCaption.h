#pragma once
// The editor window's caption by the kind of the file it saves to.
#include "platform/text/AnsiString.h"

namespace lm::editor {

// The kind word for an extension without its point ("lmi" -> "Interfacelayout"), compared
// without regard to ASCII case; any other extension is a card layout ("Layout").
AnsiString LayoutKindCaption(const AnsiString& extension);

// "Ändra <kind> - <name>" when FileName equals TypeName under the Swedish case rule, else
// "Ny <kind> - <name>"; name is TypeName's file name with extension.
AnsiString LayoutWindowCaption(const AnsiString& fileName, const AnsiString& typeName);

} // namespace lm::editor
