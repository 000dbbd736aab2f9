/*
 * Computes a modulo-10 check digit by walking the digits from the right with alternating weights.
 */
#include "engine/common/CheckDigits.h"

namespace lm {

AnsiString CheckDigitMod10(const AnsiString& digits, int mode) {
    if (digits.empty())
        return {};
    if (mode < 1)
        mode = 1;
    const int firstWeight = mode == 2 ? 3 : 2;
    int weight = firstWeight;
    int sum = 0;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it < '0' || *it > '9')
            return {};
        int product = (*it - '0') * weight;
        // Subtracting 9 equals adding the product's two digits. For "18" in mode 1, 8 * 2 = 16
        // becomes 7, 1 * 1 adds 1, and the sum 8 gives check digit 2.
        if (mode == 1 && product > 9)
            product -= 9;
        sum = (sum + product) % 10;
        weight = weight == firstWeight ? 1 : firstWeight;
    }
    // The outer modulo turns a sum of 0 into "0" instead of 10.
    return AnsiString(1, static_cast<char>('0' + (10 - sum) % 10));
}

AnsiString LuhnCheckDigit(const AnsiString& digits) {
    return CheckDigitMod10(digits, 1);
}

} // namespace lm
