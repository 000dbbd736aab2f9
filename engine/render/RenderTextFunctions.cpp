#include "engine/render/RenderTextFunctions.h"

#include "engine/common/CheckDigits.h"
#include "engine/common/StringHelpers.h"
#include "engine/common/TabRecords.h"
#include "engine/layout/FieldValues.h"
#include "engine/layout/SpecialText.h"
#include "platform/text/CaseRules.h"

#include <vector>

namespace lm {

namespace {

const AnsiString kIfName = "function_if(";
const AnsiString kMod10Name = "function_mod10(";
const AnsiString kSpecialPrefix = "!!special:";

// A function call found in a text: the text before its name, its argument and the text
// after the ")" that closes the argument (none: the argument and the rest are empty).
struct FunctionCall {
    AnsiString before;
    AnsiString argument;
    AnsiString after;
};

// The first occurrence of Name (found without regard to case) in Text.
bool FindFunction(const AnsiString& name, const AnsiString& text, FunctionCall& call) {
    const std::size_t at = AsciiLower(text).find(name);
    if (at == AnsiString::npos)
        return false;
    call.before = text.substr(0, at);
    const std::size_t open = at + name.size();
    const std::size_t close = text.find(')', open);
    if (close == AnsiString::npos) {
        call.argument.clear();
        call.after.clear();
    } else {
        call.argument = text.substr(open, close - open);
        call.after = text.substr(close + 1);
    }
    return true;
}

// Length of a parsed item in the notation, so that the parse can go on after an item that
// is neither fixed text nor a field.
std::size_t ItemLength(const SpecialTextItem& item) {
    if (item.kind == SpecialTextItem::Kind::Fixed)
        return 3 + item.text.size() + 2;                      // ft" text "!
    return 2 + item.format.size() + 1 + item.text.size() + 2; // kd format " name "!
}

void AppendItems(const std::vector<SpecialTextItem>& items, const CardValueLookup& lookup,
                 AnsiString& result) {
    for (const SpecialTextItem& item : items) {
        if (item.kind == SpecialTextItem::Kind::Fixed)
            result += item.text;
        else if (item.kind == SpecialTextItem::Kind::Field)
            result += FormatFieldValue(item.format, lookup(item.text));
    }
}

} // namespace

AnsiString ExpandSpecialText(const AnsiString& text, const CardValueLookup& lookup) {
    AnsiString result;
    AnsiString rest = text;
    while (IsSpecialText(rest)) {
        const std::vector<SpecialTextItem> items = ParseSpecialText(rest);
        AppendItems(items, lookup, result);
        if (items.empty() || items.back().kind != SpecialTextItem::Kind::Other)
            break;
        // The unknown item runs up to the next "!"; the items after it follow.
        std::size_t at = kSpecialPrefix.size();
        for (std::size_t i = 0; i + 1 < items.size(); ++i)
            at += ItemLength(items[i]);
        const std::size_t bang = rest.find('!', at);
        if (bang == AnsiString::npos)
            break;
        rest = kSpecialPrefix + rest.substr(bang + 1);
    }
    if (result.find(kIfName) != AnsiString::npos)
        result = FunctionIf(result);
    return result;
}

AnsiString FunctionIf(const AnsiString& text) {
    FunctionCall call;
    if (text.find(kIfName) == AnsiString::npos || !FindFunction(kIfName, text, call))
        return text;
    const AnsiString inner = ReplaceAll(" else ", "|", ReplaceAll(" then ", "|", call.argument));
    const std::size_t bar = inner.find('|');
    const AnsiString condition = bar == AnsiString::npos ? AnsiString() : inner.substr(0, bar);
    const AnsiString rest = bar == AnsiString::npos ? AnsiString() : inner.substr(bar + 1);
    const std::size_t restBar = rest.find('|');
    const AnsiString thenPart = restBar == AnsiString::npos ? rest : rest.substr(0, restBar);
    const AnsiString elsePart =
        restBar == AnsiString::npos ? AnsiString() : rest.substr(restBar + 1);
    const std::size_t eq = condition.find('=');
    const AnsiString left = eq == AnsiString::npos ? AnsiString() : condition.substr(0, eq);
    const AnsiString right = eq == AnsiString::npos ? AnsiString() : condition.substr(eq + 1);
    return call.before + (SameTextCI(left, right) ? thenPart : elsePart) + call.after;
}

AnsiString FunctionMod10(const AnsiString& text) {
    FunctionCall call;
    if (text.find(kMod10Name) == AnsiString::npos || !FindFunction(kMod10Name, text, call))
        return text;
    AnsiString argument = call.argument;
    AnsiString kept;
    if (argument.starts_with("+=")) {
        argument.erase(0, 2);
        kept = argument;
    }
    const AnsiString result = IsInteger(argument) ? kept + LuhnCheckDigit(argument) : AnsiString();
    return call.before + result + call.after;
}

} // namespace lm
