#include "engine/barcodes/PlesseyCrc.h"

#include "engine/barcodes/BarcodePlessey.h"

namespace lm {

namespace {

// The generator without its x^8 term, bit k standing for x^k.
constexpr unsigned kGenerator = 0xE9;

} // namespace

AnsiString PlesseyCheckCharacters(const AnsiString& text) {
    // Long division, one message bit at a time; bit 7 of the register is the remainder's x^7.
    unsigned reg = 0;
    auto feed = [&reg](unsigned bit) {
        const unsigned top = (reg >> 7) & 1;
        reg = (reg << 1) & 0xFF;
        if (top ^ bit)
            reg ^= kGenerator;
    };
    for (char c : text) {
        const int value = PlesseyDigitValue(c);
        for (int bit = 0; bit < 4; ++bit)
            feed((value >> bit) & 1);
    }
    // Remainder bits from the highest degree down are drawn in that order, four per digit,
    // least significant bit of each digit first.
    AnsiString out;
    for (int digit = 0; digit < 2; ++digit) {
        int value = 0;
        for (int bit = 0; bit < 4; ++bit)
            value |= ((reg >> (7 - (digit * 4 + bit))) & 1) << bit;
        out += "0123456789ABCDEF"[value];
    }
    return out;
}

} // namespace lm
