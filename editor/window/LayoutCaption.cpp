/*
 * Builds the window caption from two file names: the extension of the save target picks the kind
 * word, and comparing the two names picks between editing and new.
 */
#include "editor/window/LayoutCaption.h"

#include "engine/common/Paths.h"
#include "engine/common/Translate.h"
#include "platform/text/CaseRules.h"
#include "platform/text/Cp1252.h"

namespace lm::editor {

AnsiString LayoutKindCaption(const AnsiString& extension) {
    const AnsiString ext = AsciiLower(extension);
    if (ext == "lmm")
        return Translate("Page layout", "Blankettmall");
    if (ext == "lml")
        return Translate("List layout", "Listlayout");
    if (ext == "lme")
        return Translate("Label layout", "Etikettlayout");
    if (ext == "lmi")
        return Translate("Interface layout", "Interfacelayout");
    return Translate("Layout", "Layout");
}

AnsiString LayoutWindowCaption(const AnsiString& fileName, const AnsiString& typeName) {
    const AnsiString kind = LayoutKindCaption(FileExtNoDot(typeName));
    const AnsiString name = FileNameOf(typeName, true);
    // Folding works on copies, so the caption keeps the letter case of typeName. Whole strings are
    // compared: the same file written with a different path counts as new.
    AnsiString sameFold = fileName, typeFold = typeName;
    for (char& c : sameFold)
        c = SwedishLowerChar(c);
    for (char& c : typeFold)
        c = SwedishLowerChar(c);
    const AnsiString verb =
        sameFold == typeFold ? Translate("Edit", Utf8ToAnsi("Ändra")) : Translate("New", "Ny");
    return verb + " " + kind + " - " + name;
}

} // namespace lm::editor
