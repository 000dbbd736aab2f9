/*
 * Finds data-field references in braces in a rich edit's text, and colours, reads, replaces and
 * inserts them. InsertOrEditDataField ties the parts together: it reads the reference at the
 * caret, lets the dialog change it as field and format, and writes the joined result back through
 * ReplaceDataFieldAtCaret. Reading and replacing both rely on FindDataFieldAround, so they agree
 * on where a reference begins and ends. The last functions convert line breaks between edits and
 * records and keep TABs and breaks out of single items.
 */
#include "editor/dialogs/DataFieldEditing.h"

#include "editor/dialogs/DataFieldHighlighter.h"
#include "editor/dialogs/DialogText.h"
#include "editor/dialogs/dlgEditField.h"
#include "engine/common/MessageBoxes.h"
#include "engine/common/StringHelpers.h"
#include "engine/common/TabRecords.h"
#include "engine/common/Translate.h"
#include "platform/text/Cp1252.h"

#include <QTextCursor>
#include <QTextEdit>

namespace lm::editor {

std::vector<TextRange> DataFieldRanges(const QString& text) {
    std::vector<TextRange> ranges;
    int mark = -1;
    for (int i = 0; i < static_cast<int>(text.size()); ++i) {
        // In "{a{b}" the mark moves from 0 to 2, so the range starts at 2 with length 3 and the
        // first brace stays uncoloured.
        if (text[i] == u'{') {
            mark = i;
        } else if (text[i] == u'}' && mark >= 0) {
            ranges.push_back({mark, i - mark + 1});
            mark = -1;
        }
    }
    return ranges;
}

std::optional<TextRange> FindDataFieldAround(const QString& text, int caret) {
    const int length = static_cast<int>(text.size());
    if (caret <= 0 || caret >= length)
        return std::nullopt;
    int start = -1;
    // In "ab{cd}ef" a caret at 4 finds "{" at 2 and "}" at 5, giving start 2 and length 4. A caret
    // just before "{" or just after "}" is outside the reference.
    for (int i = caret - 1; i >= 0; --i) {
        if (text[i] == u'}')
            return std::nullopt;
        if (text[i] == u'{') {
            start = i;
            break;
        }
    }
    if (start < 0)
        return std::nullopt;
    for (int i = caret; i < length; ++i) {
        if (text[i] == u'{')
            return std::nullopt;
        if (text[i] == u'}')
            return TextRange{start, i - start + 1};
    }
    return std::nullopt;
}

// Text without a separator, such as "Namn", comes back unchanged, so its format field is empty
// later on.
AnsiString DataFieldEditResultOf(const AnsiString& inner) {
    AnsiString result = inner;
    if (result.find('[') == AnsiString::npos) {
        const auto colon = result.find(':');
        if (colon != AnsiString::npos)
            result[colon] = '\t';
    } else {
        const auto bracket = result.find(']');
        if (bracket != AnsiString::npos)
            result.insert(bracket + 1, 1, '\t');
    }
    return result;
}

void HighlightDataFields(QTextEdit& edit) {
    QTextDocument* document = edit.document();
    DataFieldHighlighter* highlighter = DataFieldHighlighter::Of(document);
    // A highlighter already on the document is reused, so repeated calls do not stack them. A new
    // one is owned by the document and needs no delete.
    if (!highlighter)
        highlighter = new DataFieldHighlighter(document);
    highlighter->Recolour();
}

AnsiString GetDataFieldAtCaret(const QTextEdit& edit) {
    const QString text = edit.toPlainText();
    if (text.isEmpty())
        return {};
    const QTextCursor cursor = edit.textCursor();
    int caret = cursor.selectionStart();
    if (cursor.hasSelection()) {
        const QString selected = cursor.selectedText();
        // Such a selection starts before its brace, where the search would find no reference; one
        // step right puts the caret inside.
        if (selected.startsWith(u'{') && selected.count(u'{') == 1)
            ++caret;
    }
    const auto range = FindDataFieldAround(text, caret);
    if (!range)
        return {};
    // Start + 1 and length - 2 cut off the two braces. An empty "{}" gives an empty result, just
    // like no reference.
    return DataFieldEditResultOf(QStringToAnsi(text.mid(range->start + 1, range->length - 2)));
}

void ReplaceDataFieldAtCaret(const AnsiString& newReference, QTextEdit& edit) {
    QTextCursor cursor = edit.textCursor();
    // A selection that begins at "{" finds no range here, so the cursor keeps it and the selected
    // text itself is replaced.
    if (const auto range = FindDataFieldAround(edit.toPlainText(), cursor.selectionStart())) {
        cursor.setPosition(range->start);
        cursor.setPosition(range->start + range->length, QTextCursor::KeepAnchor);
    }
    if (newReference.empty())
        cursor.removeSelectedText();
    else
        cursor.insertText(AnsiToQString("{" + newReference + "}"));
    cursor.clearSelection();
    // QTextEdit hands out a copy of its cursor, so the new position only shows once it is set
    // back.
    edit.setTextCursor(cursor);
}

bool InsertOrEditDataField(const AnsiString& fieldList, QTextEdit& edit) {
    const AnsiString found = GetDataFieldAtCaret(edit);
    AnsiString result;
    if (!found.empty())
        result = EditDataField(Translate("Edit field", Sv("Ändra datafält")), GetTabField(0, found),
                               GetTabField(1, found), fieldList);
    else
        result = EditDataField(Translate("Insert field", Sv("Infoga datafält")), {}, {}, fieldList);
    // An empty result changes nothing in the edit.
    if (result.empty())
        return false;
    edit.setFocus();
    // The TAB only separates field and format for the dialog; without it "Namn[DB]", TAB, "3,5" is
    // written as "Namn[DB]3,5".
    const auto tab = result.find('\t');
    if (tab != AnsiString::npos)
        result.erase(tab, 1);
    ReplaceDataFieldAtCaret(result, edit);
    return true;
}

QString RecordTextToEditText(const AnsiString& text) {
    return AnsiToQString(ReplaceAll("\r\n", "\n", text));
}

// Expects bare "\n" breaks: a "\r\n" already in the text would come out as "\r\r\n".
AnsiString EditTextToRecordText(const QString& text) {
    return ReplaceAll("\n", "\r\n", QStringToAnsi(text));
}

// The characters are dropped without a space in their place, so "a", TAB, "b" becomes "ab".
QString OneItemText(QString text) {
    return text.remove(QLatin1Char('\t')).remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
}

bool IsStorableItemText(const AnsiString& text) {
    return text.find_first_of("\t\r\n") == AnsiString::npos;
}

// Empty text passes. What begins the message, so it should name the checked input.
bool CheckStorableItemText(const AnsiString& text, const AnsiString& what) {
    if (IsStorableItemText(text))
        return true;
    MsgBox(what + Sv(" kan inte sparas: texten får inte innehålla tabbtecken eller radbrytningar."),
           AnsiString(), ui::MB_ICONWARNING | ui::MB_OK);
    return false;
}

} // namespace lm::editor
