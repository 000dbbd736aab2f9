#pragma once
// The words of the undo and redo captions: the change kinds, the object word of a selection
// and the signature of an object for property changes, with the description of what changed.
#include "editor/document/LayoutObject.h"
#include "editor/properties/PropertyPageChoice.h"
#include "platform/text/AnsiString.h"

#include <vector>

namespace lm::editor {

// The changes the history knows; the numbers are those of BeginUndo and EndUndo.
// Paste records the pasted objects, selected when it ends; its undo deletes them again.
enum class ChangeKind : int { Move = 1, Size = 2, Delete = 3, Align = 4, Change = 5, Paste = 6 };

// "flytta", "storlek", "ta bort", "justera", "ändra", "klistra in" (not translated).
AnsiString ChangeKindWord(ChangeKind kind);

// The object word of a selection shown on Page ("text" / "texter", ...); empty for the empty
// and the data-field page.
AnsiString ObjectKindWord(PropertyPage page, int selectedCount);

// The values a property change is described by, in signature order, without the record:
// text: font name, size in points, bold, italic, colour, alignment, caption, extra space;
// shape: pen colour, pen width, brush colour, shape type; card object: width, height (pixels);
// none for the other pages.
std::vector<AnsiString> ObjectSignature(PropertyPage page, const LayoutObject& object);

// What a property change changed, from the first object's signature and record before and
// after: the word of the last differing value in signature order, then of the record items
// the page looks at; empty when none differs.
AnsiString DescribeChange(PropertyPage page, const std::vector<AnsiString>& before,
                          const AnsiString& recordBefore, const std::vector<AnsiString>& after,
                          const AnsiString& recordAfter);

} // namespace lm::editor
