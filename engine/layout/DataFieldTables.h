#pragma once
// The data fields of a layout: table files, the merge of the host's field names, and the
// conversions between display names (shown to the user) and stored names (saved in layouts).
#include "platform/text/AnsiString.h"

#include <filesystem>
#include <optional>

namespace lm {

// Name of the default table, used when a layout names none.
inline constexpr const char* DefaultTableName = "LumoraN";

// The table file of Table: HostDir/Table.tab, then HostDir/Sys/Table.tab, names found without
// regard to case. An empty Table is the default table, looked up in HostDir/Sys only. A table
// name that is not a plain file name finds nothing.
std::optional<std::filesystem::path> FindTableFile(const std::filesystem::path& hostDir,
                                                   const AnsiString& table);

class DataFieldTable {
public:
    // Lines in table-file syntax: a field name, or a display name, "=" and the stored name.
    AnsiStringList fields;
    // TAB list from the host: item i (from 0) is the display name of "Fält " + (i + 1).
    AnsiString hostFieldNames;
    // The caller supplied the fields: table files leave them alone.
    bool fieldsSupplied = false;

    // Host names first (Name=Fält n), then every line but the short numbered ones.
    void MergeHostFieldNames();
    // Loads the fields from a table file unless they were supplied, merging the host names
    // for the default table. False (fields unchanged) when the file cannot be opened; a file
    // beyond the line limits throws LayoutFileError (LoadTextLines).
    bool LoadDataFieldTable(const std::filesystem::path& path);
    // Display form -> stored form; a format after "[DB]" is kept.
    AnsiString DataFieldStoredName(const AnsiString& ref) const;
    // Stored form -> display form, always with "[DB]".
    AnsiString DataFieldDisplayName(const AnsiString& ref) const;
    // Every display name followed by "[DB]" and a TAB, in list order.
    AnsiString GetDataFieldList() const;
};

} // namespace lm
