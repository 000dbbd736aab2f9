/*
 * Converts between BSTR and 8-bit text by way of UTF-16.
 */
#include "platform/ole/AnsiConv.h"

#include "platform/text/Cp1252.h"

namespace lm::ole {

AnsiString BstrToAnsi(BSTR text) {
    return Utf16ToAnsi(BstrToU16(text));
}

BSTR AnsiToBstr(const AnsiString& text) {
    return U16ToBstr(AnsiToUtf16(text));
}

void AssignBstr(BSTR* target, const AnsiString& text) {
    if (!target)
        return;
    // Allocated before the old string is freed, so a conversion that throws leaves *target intact.
    BSTR fresh = AnsiToBstr(text);
    SysFreeString(*target);
    *target = fresh;
}

AnsiString ReadBstrRef(const BSTR* source) {
    return source ? BstrToAnsi(*source) : AnsiString();
}

} // namespace lm::ole
