/*
 * Orders 1252 text by the Swedish alphabet, with accents counting just when the base letters are
 * the same. Elements lowers each character and turns it into one or two weighted elements;
 * CompareTextLocale then compares the two lists by primary weight, by length and last by secondary
 * weight. SameTextLocale uses that comparison, so equality and order agree.
 */
#include "platform/text/Collation.h"

#include "platform/text/LocaleCase.h"

#include <algorithm>
#include <vector>

namespace lm {
namespace {

// One collation element: the primary weight orders base letters, the secondary one accents.
struct Element {
    int primary;
    int secondary;
};

// The bases keep the groups apart: other bytes weigh their own value, at most 255, digits 300 to
// 309 and a to z 400 to 425. New weights must stay inside these gaps.
constexpr int kDigitBase = 300;
constexpr int kLetterBase = 400;

int Letter(char base) {
    return kLetterBase + (base - 'a');
}
// Å, ä and ö are letters of their own after z, at 426 to 428, not accented forms of a and o.
constexpr int kAring = kLetterBase + 26;
constexpr int kAuml = kLetterBase + 27;
constexpr int kOuml = kLetterBase + 28;

// Expects a lowered byte: a capital letter would fall to the default case and sort among the
// symbols.
void AppendElements(unsigned char c, std::vector<Element>& out) {
    if (c >= 'a' && c <= 'z') {
        out.push_back({Letter(static_cast<char>(c)), 0});
        return;
    }
    if (c >= '0' && c <= '9') {
        out.push_back({kDigitBase + (c - '0'), 0});
        return;
    }
    switch (c) {
    case 0xE0:
    case 0xE1:
    case 0xE2:
    case 0xE3:
        // The same primary as "a", with secondary weights 1 to 4 in byte order, so "á" gets 2 and
        // sorts just after "à".
        out.push_back({Letter('a'), c - 0xDF});
        return;
    case 0xE4:
        out.push_back({kAuml, 0});
        return;
    case 0xE5:
        out.push_back({kAring, 0});
        return;
    // Sorts with ä, and after it when nothing else differs.
    case 0xE6:
        out.push_back({kAuml, 1});
        return; // æ
    case 0xE7:
        out.push_back({Letter('c'), 1});
        return;
    case 0xE8:
    case 0xE9:
    case 0xEA:
    case 0xEB:
        out.push_back({Letter('e'), c - 0xE7});
        return;
    case 0xEC:
    case 0xED:
    case 0xEE:
    case 0xEF:
        out.push_back({Letter('i'), c - 0xEB});
        return;
    case 0xF0:
        out.push_back({Letter('d'), 1});
        return; // ð
    case 0xF1:
        out.push_back({Letter('n'), 1});
        return;
    case 0xF2:
    case 0xF3:
    case 0xF4:
    case 0xF5:
        out.push_back({Letter('o'), c - 0xF1});
        return;
    case 0xF6:
        out.push_back({kOuml, 0});
        return;
    case 0xF8:
        out.push_back({kOuml, 1});
        return; // ø
    case 0xF9:
    case 0xFA:
    case 0xFB:
    case 0xFC:
        out.push_back({Letter('u'), c - 0xF8});
        return;
    case 0xFD:
        out.push_back({Letter('y'), 1});
        return;
    case 0xFF:
        out.push_back({Letter('y'), 2});
        return;
    case 0x9A:
        out.push_back({Letter('s'), 1});
        return; // š
    case 0x9E:
        out.push_back({Letter('z'), 1});
        return; // ž
    case 0xDF:  // ß
        // Two elements, so "ß" falls among words with "ss"; the secondary 1 puts it after a plain
        // "ss".
        out.push_back({Letter('s'), 1});
        out.push_back({Letter('s'), 1});
        return;
    case 0x9C: // œ
        out.push_back({Letter('o'), 1});
        out.push_back({Letter('e'), 1});
        return;
    case 0xFE: // þ
        out.push_back({Letter('t'), 1});
        out.push_back({Letter('h'), 1});
        return;
    default:
        out.push_back({c, 0});
        return; // symbols and blanks, before digits
    }
}

std::vector<Element> Elements(const AnsiString& text) {
    std::vector<Element> out;
    out.reserve(text.size());
    for (char c : text)
        AppendElements(static_cast<unsigned char>(LowerCaseLocaleChar(c)), out);
    return out;
}

int Sign(int v) {
    return (v > 0) - (v < 0);
}

} // namespace

int CompareTextLocale(const AnsiString& a, const AnsiString& b) {
    const std::vector<Element> ea = Elements(a);
    const std::vector<Element> eb = Elements(b);
    const std::size_t common = std::min(ea.size(), eb.size());
    // Base letters are compared over the whole common length before any accent is looked at.
    // "coté" comes before "cotes": the first four primaries agree and the shorter list goes first.
    for (std::size_t i = 0; i < common; ++i) {
        if (ea[i].primary != eb[i].primary)
            return Sign(ea[i].primary - eb[i].primary);
    }
    if (ea.size() != eb.size())
        return ea.size() < eb.size() ? -1 : 1;
    // Reached when both lists have the same length and primaries. The first accent difference
    // decides: "cote" comes before "coté", whose last element has secondary 2.
    for (std::size_t i = 0; i < common; ++i) {
        if (ea[i].secondary != eb[i].secondary)
            return Sign(ea[i].secondary - eb[i].secondary);
    }
    return 0;
}

bool SameTextLocale(const AnsiString& a, const AnsiString& b) {
    // Accents count here too: "cote" and "coté" are different texts.
    return CompareTextLocale(a, b) == 0;
}

} // namespace lm
