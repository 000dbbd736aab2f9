/*
 * Converts both ways between an editor text with references in braces and a prefixed list of
 * items. ToSpecialText writes the items, with AppendFixed keeping fixed text readable for
 * ParseSpecialText, whose result ConvertSpecialText joins back into editor text. The field table
 * translates names in each direction, and no state is kept between calls.
 */
#include "engine/layout/SpecialText.h"

#include "engine/layout/LayoutRecords.h"
#include "platform/text/CaseRules.h"

namespace lm {
namespace {

const AnsiString kPrefix(SpecialTextPrefix);
const AnsiString kItemEnd = "\"!";
const AnsiString kFieldMarker = "[DB]";

// Each piece ends just after the inner quote, so the next begins with the "!". For a"!b this
// writes ft"a""!ft"!b"!, which ParseSpecialText reads back as a" and !b.
void AppendFixed(AnsiString& out, const AnsiString& fixed) {
    // A quote directly followed by "!" would end the item early: split between them.
    std::size_t start = 0;
    for (;;) {
        std::size_t at = fixed.find(kItemEnd, start);
        std::size_t end = at == AnsiString::npos ? fixed.size() : at + 1;
        out += "ft\"" + fixed.substr(start, end - start) + "\"!";
        if (at == AnsiString::npos) {
            return;
        }
        start = end;
    }
}

} // namespace

// Only the text is lowered, so the prefix constant has to be lower-case itself.
bool IsSpecialText(const AnsiString& text) {
    return text.size() >= kPrefix.size() && AsciiLower(text.substr(0, kPrefix.size())) == kPrefix;
}

std::vector<SpecialTextItem> ParseSpecialText(const AnsiString& text) {
    std::vector<SpecialTextItem> items;
    if (!IsSpecialText(text)) {
        return items;
    }
    std::size_t pos = kPrefix.size();
    while (pos < text.size()) {
        AnsiString head = AsciiLower(text.substr(pos, 2));
        SpecialTextItem item;
        if (head == "ft") {
            // ft"text"!  (the opening quote is skipped unseen)
            std::size_t start = std::min(pos + 3, text.size());
            // The search starts behind the opening quote, so a fixed text beginning with "!" does
            // not end its item at once.
            std::size_t end = text.find(kItemEnd, start);
            item.kind = SpecialTextItem::Kind::Fixed;
            if (end == AnsiString::npos) {
                item.text = text.substr(start);
                pos = text.size();
            } else {
                item.text = text.substr(start, end - start);
                pos = end + kItemEnd.size();
            }
        } else if (head == "kd") {
            // kd<format>"name"!
            std::size_t start = pos + 2;
            // What stands before the quote is the format: kd02"Price"! gives 02 and Price. With no
            // quote the rest is format and the name stays empty.
            std::size_t quote = text.find('"', start);
            item.kind = SpecialTextItem::Kind::Field;
            if (quote == AnsiString::npos) {
                item.format = text.substr(start);
                pos = text.size();
            } else {
                item.format = text.substr(start, quote - start);
                std::size_t end = text.find(kItemEnd, quote + 1);
                if (end == AnsiString::npos) {
                    item.text = text.substr(quote + 1);
                    pos = text.size();
                } else {
                    item.text = text.substr(quote + 1, end - quote - 1);
                    pos = end + kItemEnd.size();
                }
            }
        } else {
            // The length of an unknown item cannot be told, so the scan has no place to go on
            // from.
            items.push_back(item);
            break;
        }
        items.push_back(std::move(item));
    }
    return items;
}

AnsiString ToSpecialText(const AnsiString& text, const DataFieldTable& fields) {
    AnsiString out = kPrefix;
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (text[pos] != '{') {
            std::size_t brace = text.find('{', pos);
            std::size_t end = brace == AnsiString::npos ? text.size() : brace;
            AppendFixed(out, text.substr(pos, end - pos));
            pos = end;
            continue;
        }
        std::size_t close = text.find('}', pos + 1);
        if (close == AnsiString::npos) {
            AppendFixed(out, text.substr(pos));
            break;
        }
        AnsiString field = text.substr(pos + 1, close - pos - 1);
        pos = close + 1;
        // Name[DB]format: the marker splits it, so that a name holding "]" or "[" stays whole.
        AnsiString format;
        // Upper-casing serves the search alone: [db] is found too, and the name keeps its case. In
        // Price[DB]2 the marker is at 5 and its "]" at 8, leaving format 2 and name Price. Without
        // a marker the first "]" and the first "[" do the split.
        const std::size_t marker = AsciiUpper(field).find(kFieldMarker);
        std::size_t bracketClose = field.find(']');
        std::size_t bracketOpen = field.find('[');
        if (marker != AnsiString::npos) {
            bracketClose = marker + kFieldMarker.size() - 1;
            bracketOpen = marker;
        }
        if (bracketClose != AnsiString::npos) {
            format = field.substr(bracketClose + 1);
            // A single format character gets a leading zero, so 2 becomes 02 and stays 02 when
            // converted back.
            if (format.size() == 1) {
                format = "0" + format;
            }
        }
        if (bracketOpen != AnsiString::npos) {
            field.resize(bracketOpen);
        }
        out += "kd" + format + "\"" + fields.DataFieldStoredName(field) + kItemEnd;
    }
    // Runs over the finished output, so tabs in names and formats become blanks as well.
    for (char& c : out) {
        if (c == '\t') {
            c = ' ';
        }
    }
    return out;
}

AnsiString ConvertSpecialText(const AnsiString& text, const DataFieldTable& fields) {
    if (!IsSpecialText(text)) {
        return text;
    }
    AnsiString out;
    for (const SpecialTextItem& item : ParseSpecialText(text)) {
        if (item.kind == SpecialTextItem::Kind::Fixed) {
            out += item.text;
        } else if (item.kind == SpecialTextItem::Kind::Field) {
            AnsiString field = fields.DataFieldDisplayName(item.text);
            // A display name with a bracket of its own is kept as it is; otherwise the marker lets
            // ToSpecialText split name and format again.
            if (field.find('[') == AnsiString::npos) {
                field += "[DB]";
            }
            out += "{" + field + item.format + "}";
        }
    }
    return out;
}

} // namespace lm
