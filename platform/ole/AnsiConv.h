#pragma once
// Text between OLE wide strings and the system's 8-bit strings, through the ANSI code page
// (Windows-1252): characters outside it become "?".
#include "platform/ole/shared/Bstr.h"
#include "platform/text/AnsiString.h"

namespace lm::ole {

// The text of a BSTR; null is empty.
AnsiString BstrToAnsi(BSTR text);
// A newly allocated BSTR holding Text.
BSTR AnsiToBstr(const AnsiString& text);
// Frees the BSTR held in *Target and stores a new one holding Text; a null Target is ignored.
void AssignBstr(BSTR* target, const AnsiString& text);
// The text held in *Source; a null Source or a null BSTR is empty.
AnsiString ReadBstrRef(const BSTR* source);

} // namespace lm::ole
