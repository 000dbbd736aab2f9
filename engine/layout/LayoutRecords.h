#pragma once
// The layout record catalogue: every record type with its ObjectKind, and every key of each
// type with its value syntax, what an absent item means and its place in the writing order.
#include "platform/text/AnsiString.h"

#include <optional>
#include <span>
#include <string_view>

namespace lm {

enum class ObjectKind : int {
    FixedText = 101,
    DataText = 102,
    Barcode2of5 = 103,
    FixedImage = 104,
    DynamicImage = 105,
    Shape = 106,
    Text = 107,
    BarcodeImage = 113,
    CardObject = 121,
    DataField = 131,
    ListObject = 141,
    LayoutHeader = 198,
};

enum class ValueSyntax {
    Measure,        // millimetres, "0.00", either decimal separator on reading
    FontSizeMm,     // millimetres, "#.##"
    FontSizePoints, // general float text
    Colour,         // signed decimal 0x00BBGGRR, negative for system colours
    Flag,           // "0" or "1"
    Integer,        // decimal
    Text,           // 8-bit text, 0xFF for line breaks
    Choice,         // one of a few fixed words or numbers
    DataFieldRef,   // stored name + "[DB]" (+ format)
    SpecialText,    // "!!special:" items
    FilePath,       // relative to the host folder when below it
    HexColour,      // six hex digits RRGGBB
    SemicolonList,  // items each ended by ";"
};

enum class KeyWriting {
    Always,     // written in every record of the type
    WhenSet,    // written only when it has a value
    NonDefault, // a flag written only in its non-default state
    Last,       // the dat item: written last, no TAB after it
    ReadOnly,   // read but never written by the editor
};

struct RecordKey {
    std::string_view key; // three letters, or a name ending with "=" ("ImFx=")
    ValueSyntax syntax;
    KeyWriting writing;
    std::string_view absent; // what an absent item means
    bool anyCase = false;    // looked up without regard to case
};

struct RecordType {
    std::string_view typ;
    ObjectKind kind;
    std::string_view what;
    std::span<const RecordKey> keys; // in writing order, typ first
    bool drawnByRenderer;
    bool createdByEditor;
};

// Every record type, in catalogue order.
std::span<const RecordType> RecordTypes();
// The type named exactly Typ ("ftx"), or nullptr.
const RecordType* FindRecordType(std::string_view typ);
// The key of a type, or nullptr.
const RecordKey* FindRecordKey(const RecordType& type, std::string_view key);
std::optional<ObjectKind> ObjectKindOfType(std::string_view typ);
// The type that an object of Kind is written as (107 texts as "ftx"; see TextRecordType).
std::string_view RecordTypeOfKind(ObjectKind kind);

// The typ and dat values of a record.
AnsiString RecordTypeOf(const AnsiString& record);
AnsiString RecordDataOf(const AnsiString& record);
// True when the record's typ is Typ, compared under the ASCII case rule. Every routine that
// pairs embedded pictures with records uses this one rule.
bool IsRecordOfType(const AnsiString& record, std::string_view typ);

// Type a kind 107 text is written as: "dtx" when it is exactly one data-field reference
// without a format ("{Name[DB]}"), else "ftx".
std::string_view TextRecordType(const AnsiString& text);

// A background record's dat prefix.
inline constexpr std::string_view BackgroundPrefix = "bgb_";
inline constexpr std::string_view SpecialTextPrefix = "!!special:";

} // namespace lm
