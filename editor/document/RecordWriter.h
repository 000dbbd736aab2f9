#pragma once
// Writes objects and the layout's own records back as layout records, in the writing orders of
// the record catalogue. What the control knows (place, font, colours, angle, shape, bars) is
// read from the control and the object's millimetres; what only the record knows comes from
// the stored text.
#include "editor/document/LayoutDocument.h"
#include "editor/document/LayoutSettings.h"
#include "platform/text/AnsiString.h"

namespace lm::editor {

// The object's record; empty for an object that writes none (a fixed picture without file).
AnsiString WriteObjectRecord(const LayoutDocument& doc, const LayoutObject& object);

// The header for a file with the extension Ext (lower case, with "."): mal and bak only for
// ".lma" and ".lmb"; the label-sheet items for a label sheet and for any layout saved as ".lme".
AnsiString WriteLayoutHeader(const LayoutDocument& doc, const AnsiString& ext);
// The list record of a list layout (ListLayout()), or of List.
AnsiString WriteListRecord(const LayoutDocument& doc);
AnsiString WriteListRecord(const LayoutDocument& doc, const ListLayoutSettings& list);
// The background record of a background stored in the layout.
AnsiString WriteBackgroundRecord(const LayoutDocument& doc);

// Every line of the layout as saved to a file with the extension Ext (lower case); a layout
// that is no list layout gets a list record of DefaultListSettings in a ".lml" file.
AnsiStringList BuildLayoutLines(LayoutDocument& doc, const AnsiString& ext);

// "1" exactly bold, "2" exactly italic, "3" both, else "0".
AnsiString FontStyleCode(const gfx::Font& font);

} // namespace lm::editor
