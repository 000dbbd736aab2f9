#include "engine/common/TabRecords.h"

#include "platform/text/CaseRules.h"
#include "platform/text/Collation.h"

#include <algorithm>
#include <limits>

namespace lm {

namespace {

// Record with a TAB in front and behind, so that every item reads TAB + item + TAB.
AnsiString Framed(const AnsiString& record) {
    AnsiString r;
    r.reserve(record.size() + 2);
    // The record must not be empty, as front() and back() need a character; both callers return
    // earlier in that case.
    if (record.front() != TAB)
        r += TAB;
    r += record;
    if (record.back() != TAB)
        r += TAB;
    return r;
}

// Value in the framed record R of the item whose key starts at Pos + 1.
AnsiString ValueAt(const AnsiString& r, size_t pos, size_t keyLength) {
    // Pos is the TAB in front of the item. For key "lft" in "typ107<TAB>lft12.50", framed, pos is
    // 7, so the value starts at 7 + 1 + 3 = 11 and runs to the next TAB: "12.50".
    const size_t start = pos + 1 + keyLength;
    const size_t end = r.find(TAB, start);
    return r.substr(start, end - start);
}

AnsiString WithEquals(const AnsiString& name) {
    if (!name.empty() && name.back() == '=')
        return name;
    return name + '=';
}

// Parses an optionally signed decimal integer that fits in 32 bits.
bool ParseInt32(const AnsiString& text, int64_t& out) {
    if (!IsInteger(text))
        return false;
    size_t i = 0;
    bool negative = false;
    if (text[0] == '+' || text[0] == '-') {
        negative = text[0] == '-';
        i = 1;
    }
    // IsInteger lets a sign alone pass, so it is refused here.
    if (i == text.size())
        return false;
    int64_t value = 0;
    // One above the largest 32-bit value, so that the digits of -2147483648 get through the loop;
    // the same digits without a minus are refused after it.
    constexpr int64_t limit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    for (; i < text.size(); ++i) {
        value = value * 10 + (text[i] - '0');
        // Checked after every digit, so the 64-bit value cannot overflow however long the text is.
        if (value > limit)
            return false;
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<int32_t>::max())
        return false;
    out = value;
    return true;
}

} // namespace

AnsiString LowerCaseSwedish(const AnsiString& text) {
    AnsiString out(text);
    std::transform(out.begin(), out.end(), out.begin(), SwedishLowerChar);
    return out;
}

bool IsInteger(const AnsiString& text) {
    if (text.empty())
        return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9')
            continue;
        if (i == 0 && (c == '+' || c == '-'))
            continue;
        return false;
    }
    return true;
}

AnsiString GetTabValue(const AnsiString& key, const AnsiString& record) {
    if (key.empty() || record.empty())
        return {};
    if (key.find(TAB) == AnsiString::npos) {
        // The first item that begins with Key, read in place.
        for (size_t p = record.find(key); p != AnsiString::npos; p = record.find(key, p + 1)) {
            if (p != 0 && record[p - 1] != TAB)
                continue;
            const size_t start = p + key.size();
            const size_t end = record.find(TAB, start);
            return record.substr(start, end == AnsiString::npos ? AnsiString::npos : end - start);
        }
        return {};
    }
    const AnsiString r = Framed(record);
    const size_t pos = r.find(TAB + key);
    if (pos == AnsiString::npos)
        return {};
    return ValueAt(r, pos, key.size());
}

AnsiString GetTabValueCI(const AnsiString& key, const AnsiString& record) {
    if (key.empty() || record.empty())
        return {};
    const AnsiString r = Framed(record);
    // The search runs on a folded copy but the value is cut from r. Folding goes character by
    // character, so positions agree in both.
    const size_t pos = LowerCaseSwedish(r).find(TAB + LowerCaseSwedish(key));
    if (pos == AnsiString::npos)
        return {};
    return ValueAt(r, pos, key.size());
}

AnsiString SetTabValue(const AnsiString& key, const AnsiString& value, const AnsiString& record,
                       char separator) {
    if (key.empty())
        return record;
    if (record.empty())
        return value.empty() ? AnsiString{} : key + value + separator;

    AnsiString r = record;
    // The added separator lets the first item be found like the others. Both additions are
    // remembered so that they can be taken off again at the end.
    const bool leadAdded = r.front() != separator;
    if (leadAdded)
        r.insert(r.begin(), separator);

    // With ";" as separator, setting "b" to "9" in "a1;b2;c3" searches ";a1;b2;c3" and finds pos
    // 3. The item closes at 6, and the parts ";a1;", "b9;" and "c3;" give "a1;b9;c3" once the
    // added separators are gone.
    const size_t pos = AsciiLower(r).find(separator + AsciiLower(key));
    if (pos == AnsiString::npos) {
        // Removing a key that is not there leaves the record exactly as it was. An appended item
        // is closed even if the record was not: "a1" plus "b" with "2" gives "a1;b2;".
        if (value.empty())
            return record;
        AnsiString out = record;
        if (out.back() != separator)
            out += separator;
        return out + key + value + separator;
    }

    // Ensures that the last item has a closing separator too, which itemEnd depends on.
    const bool trailAdded = r.back() != separator;
    if (trailAdded)
        r += separator;
    const size_t itemEnd = r.find(separator, pos + 1); // the item's closing separator
    AnsiString out = r.substr(0, pos + 1);
    if (!value.empty())
        out += key + value + separator;
    out += r.substr(itemEnd + 1);

    // Removing the only item of "a1" leaves a single ";", which this step takes; the next one must
    // therefore test for an empty text again.
    if (leadAdded && !out.empty() && out.front() == separator)
        out.erase(out.begin());
    if (trailAdded && !out.empty() && out.back() == separator)
        out.pop_back();
    return out;
}

AnsiString SetTabValueTab(const AnsiString& key, const AnsiString& value,
                          const AnsiString& record) {
    return SetTabValue(key, value, record, TAB);
}

AnsiString SetTabValueInt(const AnsiString& key, const AnsiString& record, char separator,
                          int64_t value) {
    return SetTabValue(key, std::to_string(value), record, separator);
}

AnsiString GetNameValue(const AnsiString& name, const AnsiString& list) {
    if (name.empty())
        return {};
    return GetTabValueCI(WithEquals(name), list);
}

bool HasName(const AnsiString& name, const AnsiString& list) {
    if (name.empty())
        return false;
    // The TAB in front lets the first item match. None is needed behind, since the key ends with
    // "=" and the value plays no part.
    return AsciiLower(TAB + list).find(TAB + AsciiLower(WithEquals(name))) != AnsiString::npos;
}

AnsiString GetNameValueDef(const AnsiString& name, const AnsiString& list,
                           const AnsiString& defaultValue) {
    // Presence is asked separately because an empty value does not tell: "Size=<TAB>" gives an
    // empty text, not the default.
    return HasName(name, list) ? GetNameValue(name, list) : defaultValue;
}

int64_t GetNameValueInt(const AnsiString& name, const AnsiString& list, int64_t defaultValue) {
    int64_t value = 0;
    // A missing name reads as an empty text, which ParseInt32 refuses, so it gives the default
    // just as "abc" does; "+7" gives 7.
    return ParseInt32(GetNameValue(name, list), value) ? value : defaultValue;
}

bool GetNameValueBool(const AnsiString& name, const AnsiString& list) {
    return GetNameValue(name, list) == "1";
}

AnsiString GetNthName(int index, const AnsiString& list) {
    const AnsiString item = GetTabField(index, list);
    // Without "=" find returns npos, which substr takes as the whole item.
    return item.substr(0, item.find('='));
}

AnsiString GetNthValue(int index, const AnsiString& list) {
    const AnsiString item = GetTabField(index, list);
    const size_t eq = item.find('=');
    if (eq == AnsiString::npos)
        return {};
    // Looks the value up by name, not by position: for "a=1<TAB>a=2" index 1 gives "1", the value
    // of the first "a".
    return GetNameValue(item.substr(0, eq), list);
}

AnsiString SetNameValue(const AnsiString& name, const AnsiString& value, const AnsiString& list) {
    const AnsiString key = WithEquals(name);
    if (!value.empty())
        return SetTabValueTab(key, value, list);

    // Position of the item in List: the TAB in front of it in TAB + List.
    const size_t pos = AsciiLower(TAB + list).find(TAB + AsciiLower(key));
    if (pos == AnsiString::npos)
        return list;
    // The extra TAB in the searched text makes pos the item's own start in list. Removing "b" from
    // "a=1<TAB>b=2<TAB>c=3" gives pos 4 and next 7, leaving "a=1<TAB>c=3". With no TAB behind the
    // item, everything from pos on is dropped.
    const size_t next = list.find(TAB, pos + key.size());
    AnsiString out = list.substr(0, pos);
    if (next != AnsiString::npos)
        out += list.substr(next + 1);
    return out;
}

AnsiString SetNameValueInt(const AnsiString& name, const AnsiString& list, int64_t value) {
    return SetTabValueTab(WithEquals(name), std::to_string(value), list);
}

AnsiStringList SplitTabItems(const AnsiString& text) {
    AnsiStringList items;
    if (text.empty())
        return items;
    size_t start = 0;
    // Stops at the end of the text, so a final TAB closes the last item and opens no new one:
    // "a<TAB>" has one item, "a<TAB><TAB>" has "a" and an empty one.
    while (start < text.size()) {
        const size_t end = text.find(TAB, start);
        if (end == AnsiString::npos) {
            items.push_back(text.substr(start));
            break;
        }
        items.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return items;
}

AnsiString GetTabField(int index, const AnsiString& text) {
    const AnsiStringList items = SplitTabItems(text);
    // Raised to 0 before the cast, as a negative index would turn into a huge unsigned one.
    const size_t i = static_cast<size_t>(std::max(index, 0));
    return i < items.size() ? items[i] : AnsiString{};
}

AnsiString SetTabField(int index, const AnsiString& text, const AnsiString& value) {
    AnsiStringList items = SplitTabItems(text);
    if (items.empty())
        items.emplace_back();
    const size_t i = static_cast<size_t>(std::max(index, 0));
    // Fills the gap with empty items: index 2 set to "x" in "a<TAB>" gives "a<TAB><TAB>x<TAB>".
    if (items.size() <= i)
        items.resize(i + 1);
    items[i] = value;
    return StringsToTabText(items);
}

int CountTabItems(const AnsiString& text) {
    if (text.empty())
        return 0;
    const auto tabs = std::count(text.begin(), text.end(), TAB);
    // Agrees with SplitTabItems: "a<TAB>b" and "a<TAB>b<TAB>" both count 2.
    return static_cast<int>(text.back() == TAB ? tabs : tabs + 1);
}

AnsiString EnsureTrailingTab(const AnsiString& text) {
    if (text.empty() || text.back() == TAB)
        return text;
    return text + TAB;
}

AnsiString RemoveTrailingTab(const AnsiString& text) {
    if (!text.empty() && text.back() == TAB)
        return text.substr(0, text.size() - 1);
    return text;
}

AnsiString AppendItem(const AnsiString& item, const AnsiString& list, const AnsiString& separator) {
    if (list.empty())
        return item;
    // The length is tested first because the subtraction in substr would wrap around for a list
    // shorter than the separator.
    const bool endsWithSeparator =
        list.size() >= separator.size() &&
        SameTextAscii(list.substr(list.size() - separator.size()), separator);
    return endsWithSeparator ? list + item : list + separator + item;
}

bool ContainsItem(const AnsiString& item, const AnsiString& list, const AnsiString& separator) {
    // Separators around both texts allow only whole items to match: "b" is not found in "ab;c", as
    // ";ab;c;" holds no ";b;". An empty item counts as present in an empty list.
    return AsciiLower(separator + list + separator)
               .find(AsciiLower(separator + item + separator)) != AnsiString::npos;
}

AnsiString StringsToTabText(const AnsiStringList& lines) {
    AnsiString out;
    for (const AnsiString& line : lines) {
        out += line;
        out += TAB;
    }
    return out;
}

AnsiString SortTabItems(const AnsiString& text, bool descending) {
    AnsiStringList items = SplitTabItems(text);
    // Stable, so items that compare equal, such as those differing only in case, keep their order.
    std::stable_sort(items.begin(), items.end(), [](const AnsiString& a, const AnsiString& b) {
        return CompareTextLocale(a, b) < 0;
    });
    // Reversing after the sort also turns round the order of items that compare equal.
    if (descending)
        std::reverse(items.begin(), items.end());
    AnsiString out;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            out += TAB;
        out += items[i];
    }
    return out;
}

} // namespace lm
