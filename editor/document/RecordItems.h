#pragma once
// Small helpers for building and reading the record items of layout objects.
#include "platform/text/AnsiString.h"

#include <optional>

namespace lm::editor {

// True when Record has an item beginning with Key (exact case).
bool HasItem(const AnsiString& record, const AnsiString& key);
// Key + Value + TAB appended to Text.
void AppendItem(AnsiString& text, const AnsiString& key, const AnsiString& value);
// Appends Key's item of Record (value as read, also empty) when Record has the key.
void CopyItem(AnsiString& text, const AnsiString& key, const AnsiString& record);
// Record with Key + (the value of Key in Source) + TAB appended when that value is not empty
// or Force is set; otherwise Record unchanged.
AnsiString CopyPropertyItem(const AnsiString& key, const AnsiString& source,
                            const AnsiString& record, bool force);
// A decimal integer with an optional sign and nothing else; nullopt otherwise.
std::optional<int> DecimalInt(const AnsiString& text);
// DecimalInt, or throws std::invalid_argument naming the text.
int StrictInt(const AnsiString& text);

} // namespace lm::editor
