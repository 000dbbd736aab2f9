/*
 * Translates data field references between the names shown to the user and the names stored, using
 * table lines of the form display=stored. FindTableFile locates the table and LoadDataFieldTable
 * reads it, unless the fields were supplied beforehand; the lookups then scan the lines in order
 * and take the first match. A reference may carry a marker and a format after its name, which the
 * lookups split off and put back.
 */
#include "engine/layout/DataFieldTables.h"

#include "engine/common/TabRecords.h"
#include "engine/layout/LayoutRecordsFile.h"
#include "platform/sys/PathMapping.h"
#include "platform/text/CaseRules.h"
#include "platform/text/Collation.h"
#include "platform/text/LocaleCase.h"

namespace lm {
namespace {

const AnsiString kNumberedPrefix = "F\xE4lt "; // "Fält "
const AnsiString kMarker = "[DB]";

struct SplitRef {
    AnsiString name;
    AnsiString format;
    bool marked = false;
};

// Searches an upper-cased copy, so [db] is found too, but cuts the pieces from the original.
// "Name[db]X" gives the name "Name" and the format "X", at most 255 characters long. Without a
// marker the whole reference is the name.
SplitRef SplitReference(const AnsiString& ref) {
    SplitRef split;
    std::size_t at = AsciiUpper(ref).find(kMarker);
    if (at == AnsiString::npos) {
        split.name = ref;
        return split;
    }
    split.marked = true;
    split.name = ref.substr(0, at);
    split.format = ref.substr(at + kMarker.size(), 255);
    return split;
}

// Without an equals sign, find returns npos and the whole line is the display name.
AnsiString DisplayPart(const AnsiString& line) {
    return line.substr(0, line.find('='));
}

} // namespace

// An empty name means the default table in Sys. Other names must be plain file names, or nothing
// is looked up; a table directly in hostDir wins over one of the same name in Sys.
std::optional<std::filesystem::path> FindTableFile(const std::filesystem::path& hostDir,
                                                   const AnsiString& table) {
    if (table.empty()) {
        return sys::FindFileNoCase(hostDir, AnsiString("Sys/") + DefaultTableName + ".tab");
    }
    AnsiString fileName = table + ".tab";
    if (!sys::IsPlainFileName(fileName)) {
        return std::nullopt;
    }
    if (auto found = sys::FindFileNoCase(hostDir, fileName)) {
        return found;
    }
    return sys::FindFileNoCase(hostDir, "Sys/" + fileName);
}

void DataFieldTable::MergeHostFieldNames() {
    AnsiStringList merged;
    AnsiStringList names = SplitTabItems(hostFieldNames);
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (!names[i].empty()) {
            // The number is the item's position, so an empty item adds no line but still uses up
            // its number: "A", "", "C" give fields 1 and 3.
            merged.push_back(names[i] + "=" + kNumberedPrefix + std::to_string(i + 1));
        }
    }
    for (const AnsiString& line : fields) {
        // Drops the lines that consist of the prefix and exactly one more character, as the host's
        // names take their place at the front. Longer lines are kept.
        bool shortNumbered =
            line.size() == kNumberedPrefix.size() + 1 &&
            SameTextLocale(line.substr(0, kNumberedPrefix.size()), kNumberedPrefix);
        if (!shortNumbered) {
            merged.push_back(line);
        }
    }
    fields = std::move(merged);
}

// Returns false, with fields unchanged, when the file can't be loaded. Host names are merged for
// one particular file name only, compared without regard to ASCII case.
bool DataFieldTable::LoadDataFieldTable(const std::filesystem::path& path) {
    if (fieldsSupplied) {
        return true;
    }
    std::optional<AnsiStringList> lines = LoadTextLines(path);
    if (!lines) {
        return false;
    }
    fields = std::move(*lines);
    if (!hostFieldNames.empty() &&
        AsciiLower(sys::FromNativePath(path.filename())) == "lumoran.tab") {
        MergeHostFieldNames();
    }
    return true;
}

AnsiString DataFieldTable::DataFieldStoredName(const AnsiString& ref) const {
    SplitRef split = SplitReference(ref);
    AnsiString name = split.name;
    for (const AnsiString& line : fields) {
        std::size_t eq = line.find('=');
        if (eq != AnsiString::npos && SameTextLocale(line.substr(0, eq), split.name)) {
            // A line with nothing after the equals sign ends the search but leaves the name as
            // given.
            if (eq + 1 < line.size()) {
                name = line.substr(eq + 1);
            }
            break;
        }
    }
    return split.marked ? name + kMarker + split.format : name;
}

// The reverse lookup, from stored to display name. The result always carries the marker, even if
// ref had none, whereas DataFieldStoredName adds it only when it was there. An unknown name is
// passed through.
AnsiString DataFieldTable::DataFieldDisplayName(const AnsiString& ref) const {
    SplitRef split = SplitReference(ref);
    AnsiString needle = "=" + UpperCaseLocale(split.name);
    for (const AnsiString& line : fields) {
        if (UpperCaseLocale(line).find(needle) != AnsiString::npos) {
            return DisplayPart(line) + kMarker + split.format;
        }
    }
    return split.name + kMarker + split.format;
}

AnsiString DataFieldTable::GetDataFieldList() const {
    AnsiString list;
    for (const AnsiString& line : fields) {
        // Each entry ends with a tab, the last one included.
        list += DisplayPart(line) + kMarker + TAB;
    }
    return list;
}

} // namespace lm
