/*
 * Draws Code 39 by looking up a nine-element pattern for each character, start and stop characters
 * included. DrawCode39 works in units, with 2 for a narrow element and 5 for a wide one, scaled so
 * that the text plus four characters' worth fills the length.
 */
#include "engine/barcodes/BarcodeCode39.h"

#include "platform/text/CaseRules.h"

namespace lm {

namespace {

struct Code39Char {
    char c;
    const char* pattern;
};

constexpr Code39Char kCode39[] = {
    {'0', "000110100"}, {'1', "100100001"}, {'2', "001100001"}, {'3', "101100000"},
    {'4', "000110001"}, {'5', "100110000"}, {'6', "001110000"}, {'7', "000100101"},
    {'8', "100100100"}, {'9', "001100100"}, {'A', "100001001"}, {'B', "001001001"},
    {'C', "101001000"}, {'D', "000011001"}, {'E', "100011000"}, {'F', "001011000"},
    {'G', "000001101"}, {'H', "100001100"}, {'I', "001001100"}, {'J', "000011100"},
    {'K', "100000011"}, {'L', "001000011"}, {'M', "101000010"}, {'N', "000010011"},
    {'O', "100010010"}, {'P', "001010010"}, {'Q', "000000111"}, {'R', "100000110"},
    {'S', "001000110"}, {'T', "000010110"}, {'U', "110000001"}, {'V', "011000001"},
    {'W', "111000000"}, {'X', "010010001"}, {'Y', "110010000"}, {'Z', "011010000"},
    {'-', "010000101"}, {'.', "110000100"}, {' ', "011000100"}, {'*', "010010100"},
    {'$', "010101000"}, {'/', "010100010"}, {'+', "010001010"}, {'%', "000101010"},
};

// Each pattern has three wide and six narrow elements: 3*5 + 6*2 = 27, plus a narrow gap of 2.
constexpr int kUnitsPerChar = 29;

} // namespace

const char* Code39Pattern(char c) {
    for (const auto& entry : kCode39)
        if (entry.c == c)
            return entry.pattern;
    return nullptr;
}

void DrawCode39(const AnsiString& text, BarcodeBars& bars) {
    const AnsiString upper = "*" + AsciiUpper(text) + "*";
    // The four extra characters are the two "*" and the two quiet zones. "AB" takes 6*29 = 174
    // units; over a length of 348, u is 2, narrow 4 and wide 10.
    const double u = bars.Length() / ((text.size() + 4.0) * kUnitsPerChar);
    const double narrow = 2 * u, wide = 5 * u;
    bars.SetPosition(kUnitsPerChar * u);
    for (char c : upper) {
        const char* pattern = Code39Pattern(c);
        for (int i = 0; i < 9; ++i) {
            // The pattern is null for a character missing from the table, which then comes out as
            // nine narrow elements.
            const double w = pattern && pattern[i] == '1' ? wide : narrow;
            if (i % 2 == 0)
                bars.Bar(w);
            else
                bars.Space(w);
        }
        bars.Space(narrow);
    }
}

} // namespace lm
