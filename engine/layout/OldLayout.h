#pragma once
// The previous version's layout files (.lay): a component stream beginning "TPF0" whose
// components were the card's objects, converted into layout records.
#include "engine/layout/LayoutRecordsFile.h"
#include "platform/text/AnsiString.h"

#include <filesystem>
#include <string_view>

namespace lm {

class OldLayoutError : public LayoutFileError {
public:
    using LayoutFileError::LayoutFileError;
};

// The class code of a component class (any case): 121 the form, 101 fixed text, 102 data
// text, 106 shape, 113 barcode, 104 picture; -1 for any other class.
int FormClassToKind(std::string_view className);

// The colour number of a "cl" identifier as decimal text; any other text unchanged.
AnsiString ColorNameToValue(const AnsiString& text);

// The value of property Name (exact case, first occurrence) in a component's bytes as text;
// integers signed and in decimal. Empty when absent or cut off.
AnsiString ReadFormStreamValue(std::string_view name, std::string_view block);

// How a stream is converted for a caller that finds pictures itself and reports failures.
struct FormStreamConversion {
    // Keep a picture's record (its dat the stored Hint) even when no file of that name exists.
    bool keepMissingPictures = false;
    // Out: the class names of components whose properties could not be read, in stream order.
    AnsiStringList failedClasses;
};

// Appends the record of one component's bytes to Lines, when it converts.
void FormComponentToRecord(std::string_view block, AnsiStringList& lines);
void FormComponentToRecord(std::string_view block, AnsiStringList& lines,
                           FormStreamConversion& conversion);

// The records of a whole stream, the header first. A picture-data size that passes the end
// of the stream throws OldLayoutError.
AnsiStringList ConvertFormStream(std::string_view stream);
AnsiStringList ConvertFormStream(std::string_view stream, FormStreamConversion& conversion);

// ConvertFormStream, and OldLayoutError for a record longer than kMaxLayoutLineLength.
AnsiStringList ConvertFormStreamBounded(std::string_view stream, FormStreamConversion& conversion);

// Appends the records of a .lay file to Lines (ConvertFormStreamBounded). False (nothing appended)
// when the file cannot be read; a bad stream throws OldLayoutError and appends nothing.
bool ReadFormStreamLayout(const std::filesystem::path& fileName, AnsiStringList& lines);
bool ReadFormStreamLayout(const std::filesystem::path& fileName, AnsiStringList& lines,
                          FormStreamConversion& conversion);

} // namespace lm
