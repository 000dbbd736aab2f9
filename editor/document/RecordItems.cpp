/*
 * Finds, copies and appends items of a tab-separated record, where an item is a key directly
 * followed by its value and a closing tab, and parses text that must be a decimal integer as a
 * whole.
 */
#include "editor/document/RecordItems.h"

#include "engine/common/TabRecords.h"

#include <charconv>
#include <stdexcept>

namespace lm::editor {

bool HasItem(const AnsiString& record, const AnsiString& key) {
    if (key.empty())
        return false;
    // A key counts only at the start of an item. For lft in the items typftx and lft5, the test
    // fails at 0, the tab at 6 moves pos to 7, and it matches there.
    std::size_t pos = 0;
    for (;;) {
        if (record.compare(pos, key.size(), key) == 0)
            return true;
        std::size_t tab = record.find('\t', pos);
        if (tab == AnsiString::npos)
            return false;
        pos = tab + 1;
    }
}

void AppendItem(AnsiString& text, const AnsiString& key, const AnsiString& value) {
    text += key;
    text += value;
    text += '\t';
}

void CopyItem(AnsiString& text, const AnsiString& key, const AnsiString& record) {
    if (HasItem(record, key))
        AppendItem(text, key, GetTabValue(key, record));
}

AnsiString CopyPropertyItem(const AnsiString& key, const AnsiString& source,
                            const AnsiString& record, bool force) {
    AnsiString value = GetTabValue(key, source);
    if (value.empty() && !force)
        return record;
    return record + key + value + '\t';
}

std::optional<int> DecimalInt(const AnsiString& text) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // from_chars accepts a minus but no plus, so a leading plus is skipped here.
    if (first != last && *first == '+')
        ++first;
    if (first == last)
        return std::nullopt;
    int value = 0;
    auto [ptr, ec] = std::from_chars(first, last, value);
    // Overflow sets ec, and trailing characters leave ptr short of last, so "99999999999" and
    // "12a" both give nullopt.
    if (ec != std::errc() || ptr != last)
        return std::nullopt;
    return value;
}

int StrictInt(const AnsiString& text) {
    std::optional<int> value = DecimalInt(text);
    if (!value)
        throw std::invalid_argument("'" + text + "' is not a valid integer value");
    return *value;
}

} // namespace lm::editor
