#pragma once
// TAB records ("typ107<TAB>lft12.50<TAB>"), name-value lists ("Size=Small<TAB>") and TAB lists.
// Every routine is pure: it takes its text and returns a new text or value, and never fails.
// A missing key, an index past the end or an empty text gives an empty result or the default.
#include "platform/text/AnsiString.h"

#include <cstdint>

namespace lm {

// --- Record routines. A key matches every item that begins with it; the first match wins. ---

// Value of the first item beginning with Key (exact case); empty when none or Key is empty.
AnsiString GetTabValue(const AnsiString& key, const AnsiString& record);
// The same under the Swedish case rule; the value is returned as stored.
AnsiString GetTabValueCI(const AnsiString& key, const AnsiString& record);
// Record with Key's first item (ASCII case rule) replaced, appended, or removed when Value is
// empty. The item order and the presence of a trailing separator are kept.
AnsiString SetTabValue(const AnsiString& key, const AnsiString& value, const AnsiString& record,
                       char separator);
AnsiString SetTabValueTab(const AnsiString& key, const AnsiString& value, const AnsiString& record);
AnsiString SetTabValueInt(const AnsiString& key, const AnsiString& record, char separator,
                          int64_t value);

// --- Name-value routines. Name gets "=" appended unless it already ends with "=". ---

AnsiString GetNameValue(const AnsiString& name, const AnsiString& list);
// True when the item is present, even with an empty value (ASCII case rule).
bool HasName(const AnsiString& name, const AnsiString& list);
// The value when the item is present, else Default.
AnsiString GetNameValueDef(const AnsiString& name, const AnsiString& list,
                           const AnsiString& defaultValue);
// The value when it is a decimal integer that fits in 32 bits, else Default.
int64_t GetNameValueInt(const AnsiString& name, const AnsiString& list, int64_t defaultValue);
// True only when the value is exactly "1".
bool GetNameValueBool(const AnsiString& name, const AnsiString& list);
// Part before the first "=" of item Index (from 0); the whole item when it has no "=".
AnsiString GetNthName(int index, const AnsiString& list);
// Value of the first item named as item Index; empty when that item has no "=".
AnsiString GetNthValue(int index, const AnsiString& list);
// Sets the item (always followed by TAB); an empty Value removes the first item of that name.
AnsiString SetNameValue(const AnsiString& name, const AnsiString& value, const AnsiString& list);
AnsiString SetNameValueInt(const AnsiString& name, const AnsiString& list, int64_t value);

// --- TAB list routines. ---

// Item Index (from 0, a negative Index counts as 0); empty past the end.
AnsiString GetTabField(int index, const AnsiString& text);
// The list with item Index set to Value, missing items added empty, a TAB after every item.
AnsiString SetTabField(int index, const AnsiString& text, const AnsiString& value);
int CountTabItems(const AnsiString& text);
AnsiString EnsureTrailingTab(const AnsiString& text);
AnsiString RemoveTrailingTab(const AnsiString& text);
// List + Separator (unless List is empty or already ends with it, ignoring case) + Item.
AnsiString AppendItem(const AnsiString& item, const AnsiString& list, const AnsiString& separator);
inline AnsiString AppendItem(const AnsiString& item, const AnsiString& list, char separator) {
    return AppendItem(item, list, AnsiString(1, separator));
}
// True when Item is a whole item of List (ASCII case rule).
bool ContainsItem(const AnsiString& item, const AnsiString& list, const AnsiString& separator);
inline bool ContainsItem(const AnsiString& item, const AnsiString& list, char separator) {
    return ContainsItem(item, list, AnsiString(1, separator));
}
// The lines joined, each followed by a TAB.
AnsiString StringsToTabText(const AnsiStringList& lines);
// The items sorted by the locale's comparison ignoring case (ascending, or descending),
// joined with TAB and without a trailing TAB.
AnsiString SortTabItems(const AnsiString& text, bool descending);
// The items split from a TAB list (an empty text has none, a lone TAB one empty item).
AnsiStringList SplitTabItems(const AnsiString& text);

// --- Tests shared with other helpers. ---

// ASCII A-Z plus the Swedish capitals folded to small letters.
AnsiString LowerCaseSwedish(const AnsiString& text);
// Non-empty, digits only, except that the first may be "+" or "-" (a sign alone passes).
bool IsInteger(const AnsiString& text);

} // namespace lm
