#pragma once
// Data-field references ("{Namn[DB]5}") inside the editor's rich edits: the pure text routines
// that find and colour them, and the rich-edit commands built on them. Every rich edit that
// holds an object text (text dialog, stripe tracks, data-image file name) uses these.
//
// Positions are indices into the edit's plain text (QTextEdit::toPlainText), which equal the
// edit's cursor positions. A field-edit result is empty (nothing), the field alone, or the
// field, one TAB and the format.
#include "platform/text/AnsiString.h"

#include <QString>
#include <optional>
#include <vector>

class QTextEdit;

namespace lm::editor {

// Characters [start, start + length) of a text.
struct TextRange {
    int start = 0;
    int length = 0;
    bool operator==(const TextRange&) const = default;
};

// Every reference of Text from its "{" to its "}" inclusive, in text order: a "{" marks a
// start (a later "{" moves the mark), a "}" after a mark closes the range and clears the mark,
// a "}" without a mark does nothing. These are the characters drawn blue.
std::vector<TextRange> DataFieldRanges(const QString& text);

// The braces of the reference around Caret (characters before the caret): searching backwards
// from the character before the caret, a "}" means none and a "{" is the start; searching
// forwards from the caret, a "{" means none and a "}" is the end. None when Caret is 0 or not
// below the text's length. The range covers "{" to "}" inclusive.
std::optional<TextRange> FindDataFieldAround(const QString& text, int caret);

// The field-edit result of the text between a reference's braces. A reference without "["
// takes its first ":" as the field/format separator ({Namn:5}); a reference with "[" gets a
// TAB directly after its first "]" ({Namn[DB]5} gives Namn[DB], TAB, 5; a ":" in its format,
// as in a time picture, stays).
AnsiString DataFieldEditResultOf(const AnsiString& inner);

// Attaches the data-field highlighter to Edit (once) and colours every reference blue
// (RGB 0, 0, 255) now; the edit's later changes are coloured as they happen. The colouring
// is a display format only: it changes neither the text nor the selection and sends no
// change signal of the edit.
void HighlightDataFields(QTextEdit& edit);

// The reference around the caret as a field-edit result, empty when the caret is in none. A
// selection that begins with "{" and holds no other "{" counts as the reference at the caret.
AnsiString GetDataFieldAtCaret(const QTextEdit& edit);

// Replaces the reference around the caret with "{" + NewReference + "}", or inserts that at
// the caret (replacing the selection) when the caret is in none; an empty NewReference
// removes the reference or the selection. The caret ends after the inserted text.
void ReplaceDataFieldAtCaret(const AnsiString& newReference, QTextEdit& edit);

// The insert/edit data-field command: opens the data-field dialog ("Ändra datafält" on the
// reference at the caret, "Infoga datafält" otherwise) over FieldList (TAB list) and writes
// its result back as field and format together ({Namn[DB]3,5}). Returns true when the text
// was changed.
bool InsertOrEditDataField(const AnsiString& fieldList, QTextEdit& edit);

// A text for an object record: CR LF line breaks at the Qt boundary's "\n" (the Qt text of a
// multi-line edit) and back.
QString RecordTextToEditText(const AnsiString& text);
AnsiString EditTextToRecordText(const QString& text);

// Text without its TABs, CRs and LFs: what one record item can hold.
QString OneItemText(QString text);
// True when Text can be stored as one record item: no TAB, CR or LF.
bool IsStorableItemText(const AnsiString& text);
// Shows the message that a text with TAB or line breaks cannot be stored (through the ui
// service) and returns false when Text is not storable; true otherwise. Owner is the dialog.
bool CheckStorableItemText(const AnsiString& text, const AnsiString& what);

} // namespace lm::editor
