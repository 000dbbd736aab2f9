#pragma once
// Card data for a rendering: the data file named after the layout's table, lookups of its
// fields with their placeholders expanded, memo fields, and the parts of data-field
// references in records.
#include "platform/text/AnsiString.h"

#include <filesystem>
#include <optional>

namespace lm {

// The card data file of a layout: "<table>.dat" in the layout's folder (found without regard
// to case). nullopt when Table is empty or not a plain file name, or no such file exists.
std::optional<std::filesystem::path> CardDataFilePath(const std::filesystem::path& layoutFile,
                                                      const AnsiString& table);
// Loads the rendering's card data from the file of the layout's header; empty when none.
void LoadCardData(const std::filesystem::path& layoutFile, const AnsiString& header);

// The value of field Name in lines of name, TAB, value (names with A-Z lowered; the last
// matching line wins), its placeholders expanded from the same lines; Default when the
// field is missing or List is null.
AnsiString LookupDataValue(const AnsiString& name, const AnsiStringList* list,
                           const AnsiString& defaultValue);
// LookupDataValue over the rendering's card data.
AnsiString LookupCardData(const AnsiString& name);
// The lines Prefix1, Prefix2 ... up to the value "***" (at most 256), joined with CR LF;
// empty values are skipped. An empty Prefix is taken from Name ("memokd", "memopd"); Name
// itself when there is none.
AnsiString MemoText(const AnsiString& name, const AnsiString& prefix);

// The tail after "[DB]"; empty when there is none.
AnsiString DataFieldFormat(const AnsiString& reference);
// The tail as a decimal integer; -1 when there is no marker, no tail or no number.
int DataFieldLength(const AnsiString& reference);
// Reference cut just after "[DB]" when a tail follows it; otherwise unchanged.
AnsiString DataFieldBase(const AnsiString& reference);
// Text without any "[DB]" (found without regard to case).
AnsiString RemoveDbMarkers(const AnsiString& text);

} // namespace lm
