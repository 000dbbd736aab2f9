#pragma once
// Turns layout records into objects of the document, and makes the new objects of the object
// tools. The layout header and the list record make no object: they set the document's layout
// values and the label-sheet and list settings. The background record sets the card
// background. Unreadable measures and integers throw (MeasureError, std::invalid_argument);
// nothing is added to the document then.
#include "editor/document/LayoutDocument.h"
#include "platform/text/AnsiString.h"

#include <memory>
#include <vector>

namespace lm::editor {

// The object kind of a record type ("ftx" 101 ... "lob" 141, exact); nullopt for any other.
std::optional<ObjectKind> KindOfRecordType(const AnsiString& typ);

// A fixed-picture record without a file name: it makes no object, as the writer would drop
// it silently; the readers tell the user instead (NamelessPicturesMessage).
bool IsPictureWithoutName(const AnsiString& record);
// "Bilder utan filnamn togs inte med: rad 3, 5" for the given 1-based line numbers.
AnsiString NamelessPicturesMessage(const std::vector<std::size_t>& lines);

// Reads one record: creates and adds the object (returned), or applies a header, list or
// background record (null). A type that is not listed, or a picture without a name, gives null
// and changes nothing.
LayoutObject* CreateLayoutObject(LayoutDocument& doc, const AnsiString& record);
// The object a record describes, not yet added to the document (null as above).
std::unique_ptr<LayoutObject> ReadLayoutObject(LayoutDocument& doc, const AnsiString& record);
// Applies a record to an existing object of the same control class (re-apply mode): the
// object keeps its id and its control. False when the record is of another class.
bool ApplyLayoutRecord(LayoutDocument& doc, LayoutObject& object, const AnsiString& record);

// A new, invisible object of a tool's kind with its defaults, added on top. Null for a fixed
// picture whose file choice was cancelled or whose file cannot be read (reported), and for
// kinds that make no object.
LayoutObject* CreateNewLayoutObject(LayoutDocument& doc, ObjectKind kind);

// The header and list records.
void ReadLayoutHeader(LayoutDocument& doc, const AnsiString& record);
void ReadListRecord(LayoutDocument& doc, const AnsiString& record);

} // namespace lm::editor
