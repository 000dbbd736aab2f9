/*
 * Checks the Code 128 encoder in two steps: text to codewords, and codewords to bar and space
 * widths. A table lists the codewords expected for each text, and the check character is worked
 * out from that row rather than from the encoder's output. Further tests cover refused input, the
 * length limit and the shape of the patterns. The tests share only constant data and can run in
 * any order.
 */
#include "engine/barcodes/BarcodeCode128Encoding.h"
#include "engine/barcodes/BarcodeCode128.h"

#include <gtest/gtest.h>

#include <set>

namespace lm {
namespace {

using code128::CodeA;
using code128::CodeB;
using code128::CodeC;
using code128::Fnc1;
using code128::Shift;
using code128::StartA;
using code128::StartB;
using code128::StartC;

struct EncodingCase {
    const char* what;
    std::string text;
    bool ean;
    std::vector<int> codewords; // without the check character
};

// In set C a codeword is a digit pair: "12" is 12. In set B it is the character code less 32, so
// "1" is 49 - 32 = 17 and "A" is 33. In set A a control character is its code plus 64, so tab is
// 73.
const EncodingCase kCases[] = {
    {"four digits", "1234", false, {StartC, 12, 34}},
    {"three digits are no run", "123", false, {StartB, 17, 18, 19}},
    {"run in the middle, odd digit left over",
     "AB12345",
     false,
     {StartB, 33, 34, CodeC, 12, 34, CodeB, 21}},
    {"EAN 128", "0101234", true, {StartC, Fnc1, 1, 1, 23, CodeB, 20}},
    {"tab in set B is shifted", "a\tb", false, {StartB, 65, Shift, 73, 66}},
    {"b in set A is shifted", "A\tb\t", false, {StartA, 33, 73, Shift, 66, 73}},
    {"set B when no control follows", "A\t\tb", false, {StartA, 33, 73, 73, CodeB, 66}},
    {"control then run", "\r12345678", false, {StartA, 77, CodeC, 12, 34, 56, 78}},
    {"five digits", "12345", false, {StartC, 12, 34, CodeB, 21}},
    {"run after text ends the text", "x1234", false, {StartB, 88, CodeC, 12, 34}},
    {"high and control characters", "\x01`\x02", false, {StartA, 65, Shift, 64, 66}},
    {"DEL is a high character", "\x7F", false, {StartB, 95}},
    {"space", " ", false, {StartB, 0}},
};

TEST(Code128Codewords, SelectsCodeSetsAndAppendsTheCheckCharacter) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        const auto got = Code128Codewords(c.text, c.ean);
        ASSERT_TRUE(got);
        // Must hold before the comparison below, which steps back from end() to leave out the
        // check character.
        ASSERT_EQ(got->size(), c.codewords.size() + 1);
        EXPECT_EQ(std::vector<int>(got->begin(), got->end() - 1), c.codewords);
        // Start value plus each following codeword weighted by its position, modulo 103.
        long sum = c.codewords[0];
        for (std::size_t i = 1; i < c.codewords.size(); ++i)
            sum += c.codewords[i] * static_cast<long>(i);
        EXPECT_EQ(got->back(), sum % 103);
    }
}

TEST(Code128Codewords, CheckCharactersOfTheWorkedExamples) {
    // 105 + 12 x 1 + 34 x 2 = 185, and 185 - 103 = 82.
    EXPECT_EQ(Code128Codewords("1234", false)->back(), 82);
    // FNC1 counts at position 1.
    const long ean = (105 + 102 * 1 + 1 * 2 + 1 * 3 + 23 * 4 + 100 * 5 + 20 * 6) % 103;
    EXPECT_EQ(Code128Codewords("0101234", true)->back(), ean);
}

TEST(Code128Codewords, RefusesWhatCannotBeEncoded) {
    EXPECT_FALSE(Code128Codewords("", false));
    EXPECT_FALSE(Code128Codewords("G\xF6ran", false));
    EXPECT_FALSE(Code128Codewords("\x80", true));
    // 398 characters in set B make 400 codewords with start and check; one more is refused.
    EXPECT_TRUE(Code128Codewords(std::string(398, 'x'), false));
    EXPECT_FALSE(Code128Codewords(std::string(399, 'x'), false));
    // Digits take half a codeword each.
    EXPECT_TRUE(Code128Codewords(std::string(796, '7'), false));
    // 798 digits make 399 pairs, which with start and check come to 401; 796 digits make exactly
    // 400.
    EXPECT_FALSE(Code128Codewords(std::string(798, '7'), false));
    EXPECT_FALSE(Code128Codewords(std::string(100000, '7'), false));
}

TEST(Code128Pattern, EveryCodewordIsElevenModulesAndDistinct) {
    std::set<std::array<int, 6>> seen;
    for (int v = 0; v <= 105; ++v) {
        const auto& p = Code128Pattern(v);
        int modules = 0;
        for (int m : p) {
            EXPECT_GE(m, 1);
            EXPECT_LE(m, 4);
            modules += m;
        }
        EXPECT_EQ(modules, 11) << v;
        // Even indexes are bars, odd ones spaces. Widths 2 1 2 2 2 2 add up to 11 with 6 in the
        // bars.
        EXPECT_EQ((p[0] + p[2] + p[4]) % 2, 0) << v; // an even number of bar modules
        seen.insert(p);
    }
    // The set drops duplicates, so a full count proves that no two codewords share a pattern.
    EXPECT_EQ(seen.size(), 106u);
    int stop = 0;
    for (int m : Code128StopPattern())
        stop += m;
    EXPECT_EQ(stop, 13);
}

} // namespace
} // namespace lm
