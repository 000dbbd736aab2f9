#pragma once
// The "!!special:" notation for texts that mix fixed text and data fields:
//   ft"fixed text"!   kd<format>"stored field name"!
// An item ends at the first quote that is followed by "!", so a fixed text may hold quotes;
// a fixed text holding a quote directly followed by "!" is split into two items there.
#include "engine/layout/DataFieldTables.h"
#include "platform/text/AnsiString.h"

#include <vector>

namespace lm {

struct SpecialTextItem {
    enum class Kind { Fixed, Field, Other };
    Kind kind = Kind::Other;
    AnsiString text;   // fixed text, or the stored field name
    AnsiString format; // of a field
};

// True when the first ten characters, lower-cased, are "!!special:".
bool IsSpecialText(const AnsiString& text);

// The items of a special text, in order, up to and including the first item that is neither
// "ft" nor "kd" (given as Kind::Other, which ends the list).
std::vector<SpecialTextItem> ParseSpecialText(const AnsiString& text);

// An editor text with "{Name[DB]format}" references in the notation; field names become
// stored names. TABs in fixed text are written as blanks; a "{" without a "}" after it
// starts fixed text.
AnsiString ToSpecialText(const AnsiString& text, const DataFieldTable& fields = {});
// The reverse; a text that is not a special text is returned unchanged. Field names become
// display names; reading stops at the first unknown item.
AnsiString ConvertSpecialText(const AnsiString& text, const DataFieldTable& fields = {});

} // namespace lm
