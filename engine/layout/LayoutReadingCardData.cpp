/*
 * Supplies the field values for a rendering and takes data-field references apart. LoadCardData
 * fills the shared list in ReadingState, and LookupCardData and MemoText read from it, so it has
 * to run before them. LookupDataValue does the actual search on whatever list it is given and
 * expands placeholders through ExpandPlaceholders. The functions on references work on their text
 * alone and need no loaded data.
 */
#include "engine/layout/LayoutReadingCardData.h"

#include "engine/common/TabRecords.h"
#include "engine/layout/FieldValues.h"
#include "engine/layout/LayoutReadingState.h"
#include "engine/layout/LayoutRecordsFile.h"
#include "platform/sys/PathMapping.h"
#include "platform/text/CaseRules.h"
#include "platform/text/NumberText.h"

namespace lm {
namespace {

const AnsiString kMarker = "[DB]";
constexpr int kMaxMemoLines = 256;

} // namespace

std::optional<std::filesystem::path> CardDataFilePath(const std::filesystem::path& layoutFile,
                                                      const AnsiString& table) {
    AnsiString fileName = table + ".dat";
    // The table name comes from the layout's header; the test keeps it from leading out of the
    // layout's folder.
    if (table.empty() || !sys::IsPlainFileName(fileName)) {
        return std::nullopt;
    }
    std::filesystem::path folder = layoutFile.parent_path();
    // A bare file name such as "card.lml" has no parent path, so the current folder is searched.
    return sys::FindFileNoCase(folder.empty() ? std::filesystem::path(".") : folder, fileName);
}

void LoadCardData(const std::filesystem::path& layoutFile, const AnsiString& header) {
    AnsiStringList& data = ReadingState().cardDataList;
    // Cleared before the search, so that a layout without a data file does not show the values of
    // the one before.
    data.clear();
    if (auto path = CardDataFilePath(layoutFile, GetTabValue("tbl", header))) {
        if (auto lines = LoadTextLines(*path)) {
            data = std::move(*lines);
        }
    }
}

AnsiString LookupDataValue(const AnsiString& name, const AnsiStringList* list,
                           const AnsiString& defaultValue) {
    AnsiString result = defaultValue;
    if (list == nullptr) {
        return result;
    }
    AnsiString wanted = AsciiLower(name);
    // The loop does not stop at a match, which is what lets a later line override an earlier one.
    // A line without a TAB has an empty name and can match only an empty wanted name.
    for (const AnsiString& line : *list) {
        std::size_t tab = line.find(TAB);
        AnsiString lineName = tab == AnsiString::npos ? AnsiString() : line.substr(0, tab);
        if (AsciiLower(lineName) == wanted) {
            result = tab == AnsiString::npos ? line : line.substr(tab + 1);
        }
    }
    // Only a shortcut: without both braces the expansion would return the text unchanged, and
    // building the list would be wasted work. The default value passes through here too.
    if (result.find('{') != AnsiString::npos && result.find('}') != AnsiString::npos) {
        AnsiString values;
        for (const AnsiString& line : *list) {
            AnsiString item = line;
            // Each line becomes one "name=value" item of a TAB list. TABs inside a value have to
            // go as well, or they would split the item. With "Name" holding "Robert", a field "Hi
            // {Name[DB]3}" becomes "Hi Rob".
            for (char& c : item) {
                if (c == TAB) {
                    c = '=';
                }
            }
            values += item + TAB;
        }
        result = ExpandPlaceholders(result, values);
    }
    return result;
}

AnsiString LookupCardData(const AnsiString& name) {
    return LookupDataValue(name, &ReadingState().cardDataList, AnsiString());
}

AnsiString MemoText(const AnsiString& name, const AnsiString& prefix) {
    AnsiString memoPrefix = prefix;
    if (memoPrefix.empty()) {
        AnsiString head = AsciiLower(name.substr(0, 6));
        if (head == "memokd" || head == "memopd") {
            memoPrefix = head;
        }
    }
    if (memoPrefix.empty()) {
        return name;
    }
    AnsiString text;
    bool first = true;
    for (int n = 1; n <= kMaxMemoLines; ++n) {
        AnsiString value = LookupCardData(memoPrefix + std::to_string(n));
        if (value == "***") {
            break;
        }
        // A missing line also comes back empty, so a gap in the numbering does not end the memo.
        // Lines "a", "", "b", "***" give "a" and "b" with one line break between them.
        if (value.empty()) {
            continue;
        }
        if (!first) {
            text += "\r\n";
        }
        text += value;
        first = false;
    }
    return text;
}

AnsiString DataFieldFormat(const AnsiString& reference) {
    std::size_t at = reference.find(kMarker);
    return at == AnsiString::npos ? AnsiString() : reference.substr(at + kMarker.size());
}

int DataFieldLength(const AnsiString& reference) {
    if (reference.find(kMarker) == AnsiString::npos) {
        return -1;
    }
    AnsiString tail = DataFieldFormat(reference);
    std::int32_t length = 0;
    // A number too large for 32 bits fails the conversion and gives -1, as does a tail that is not
    // a number, such as a date picture.
    if (tail.empty() || !IsInteger(tail) || !TryStrToInt(tail, length)) {
        return -1;
    }
    return length;
}

AnsiString DataFieldBase(const AnsiString& reference) {
    std::size_t at = reference.find(kMarker);
    if (at == AnsiString::npos || at + kMarker.size() == reference.size()) {
        return reference;
    }
    return reference.substr(0, at + kMarker.size());
}

AnsiString RemoveDbMarkers(const AnsiString& text) {
    // The search runs on the upper-case copy and the pieces are cut from the original, so the
    // other text keeps its case. This needs both strings to have equal length, as changing only
    // ASCII letters ensures.
    AnsiString upper = AsciiUpper(text);
    AnsiString result;
    std::size_t pos = 0;
    for (;;) {
        std::size_t at = upper.find(kMarker, pos);
        if (at == AnsiString::npos) {
            result.append(text, pos, AnsiString::npos);
            return result;
        }
        result.append(text, pos, at - pos);
        pos = at + kMarker.size();
    }
}

} // namespace lm
