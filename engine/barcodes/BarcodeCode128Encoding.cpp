/*
 * Chooses the Code 128 codewords for a text. Code128Codewords rejects what cannot be encoded, then
 * runs a Code128Encoder over the rest. Encode picks the start character, then alternates between
 * packing digit pairs in set C and handing the stretch up to the next digit run to EncodeAorB, and
 * appends the check character last. All steps share the read position, the current set and the
 * output list.
 */
#include "engine/barcodes/BarcodeCode128Encoding.h"

namespace lm {

namespace {

enum class CodeSet { A, B, C };

// Positions count from 1, as the rules state them.
class Code128Encoder {
public:
    explicit Code128Encoder(const AnsiString& text) : text_(text), n_(text.size()) {}

    std::vector<int> Encode(bool ean);

private:
    int Code(std::size_t i) const { return static_cast<unsigned char>(text_[i - 1]); }
    bool IsDigit(std::size_t i) const {
        return i >= 1 && i <= n_ && Code(i) >= '0' && Code(i) <= '9';
    }
    bool IsControl(std::size_t i) const { return Code(i) < 32; }
    bool IsHigh(std::size_t i) const { return Code(i) >= 96; }
    // Positions past the end count as non-digits, so no separate length test is needed here.
    bool DigitRunStarts(std::size_t i) const {
        return IsDigit(i) && IsDigit(i + 1) && IsDigit(i + 2) && IsDigit(i + 3);
    }
    std::size_t NextRun(std::size_t from) const {
        for (std::size_t i = from; i < n_; ++i)
            if (DigitRunStarts(i))
                return i;
        // One past the last position means no run is left, so callers can use the result as an end
        // limit.
        return n_ + 1;
    }
    // Set A when a control character comes before any high character from I on.
    bool PreferA(std::size_t from) const {
        for (std::size_t i = from; i <= n_; ++i) {
            if (IsHigh(i))
                return false;
            if (IsControl(i))
                return true;
        }
        return false;
    }
    // First position from From on (or n + 1) holding a character for which Stop is true.
    template <class Pred> std::size_t FirstFrom(std::size_t from, Pred stop) const {
        std::size_t i = from;
        while (i <= n_ && !stop(i))
            ++i;
        return i;
    }
    // Sets A and B share values 64 to 95: code 1 in A and 'a' in B both give 65, so the set in
    // force must be right before a value is written.
    int Value(std::size_t i) const { return Code(i) >= 32 ? Code(i) - 32 : Code(i) + 64; }
    void Switch(CodeSet to, int codeword) {
        if (set_ != to)
            out_.push_back(codeword);
        set_ = to;
    }
    void EncodeAorB(bool a, std::size_t nextRun);

    const AnsiString& text_;
    std::size_t n_;
    std::size_t pos_ = 1;
    CodeSet set_ = CodeSet::B;
    std::vector<int> out_;
};

void Code128Encoder::EncodeAorB(bool a, std::size_t nextRun) {
    Switch(a ? CodeSet::A : CodeSet::B, a ? code128::CodeA : code128::CodeB);
    // Characters of the other set end the run.
    auto foreign = [this, a](std::size_t i) { return a ? IsHigh(i) : IsControl(i); };
    std::size_t runEnd = FirstFrom(pos_, foreign);
    for (;;) {
        // Stops at whichever comes first: a character foreign to the set, a digit run for set C,
        // or the end. For "a", tab, "b" in set B this writes 65, then the tab becomes Shift and
        // 73, and the next pass writes 66.
        while (pos_ < runEnd && pos_ < nextRun && pos_ <= n_)
            out_.push_back(Value(pos_++));
        if (pos_ >= nextRun || pos_ > n_)
            return;
        // A character of the other set: switch for good when that set is preferred after it,
        // else shift for this one character.
        if (PreferA(pos_ + 1) != a)
            return;
        // The search starts after the foreign character, otherwise the run would end on the spot.
        runEnd = FirstFrom(pos_ + 1, foreign);
        out_.push_back(code128::Shift);
        out_.push_back(Value(pos_++));
    }
}

std::vector<int> Code128Encoder::Encode(bool ean) {
    if (DigitRunStarts(1)) {
        out_.push_back(code128::StartC);
        set_ = CodeSet::C;
    } else if (PreferA(1)) {
        out_.push_back(code128::StartA);
        set_ = CodeSet::A;
    } else {
        out_.push_back(code128::StartB);
        set_ = CodeSet::B;
    }
    if (ean)
        out_.push_back(code128::Fnc1);
    while (pos_ <= n_) {
        if (DigitRunStarts(pos_)) {
            Switch(CodeSet::C, code128::CodeC);
            // Pairs are taken from the left, so an odd run leaves its last digit to set A or B.
            while (IsDigit(pos_) && IsDigit(pos_ + 1)) {
                out_.push_back((Code(pos_) - '0') * 10 + (Code(pos_ + 1) - '0'));
                pos_ += 2;
            }
        }
        // When the digits end the text, nextRun equals pos_ and the call is skipped, which avoids
        // a needless set switch at the end.
        const std::size_t nextRun = NextRun(pos_);
        if (nextRun > pos_)
            EncodeAorB(PreferA(pos_), nextRun);
    }
    // The start character and the codeword after it both have weight 1. "12345" gives 105, 12, 34,
    // 100, 21: 105+12+68+300+84 = 569, and 569 % 103 = 54.
    long sum = out_.front();
    for (std::size_t i = 1; i < out_.size(); ++i)
        sum += static_cast<long>(out_[i]) * static_cast<long>(i);
    out_.push_back(static_cast<int>(sum % 103));
    // The move empties the member list, so an encoder serves for one call.
    return std::move(out_);
}

} // namespace

std::optional<std::vector<int>> Code128Codewords(const AnsiString& text, bool ean) {
    // Every codeword holds at most two characters.
    if (text.empty() || text.size() > 2 * code128::MaxCodewords)
        return std::nullopt;
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 128)
            return std::nullopt;
    std::vector<int> codewords = Code128Encoder(text).Encode(ean);
    // The length test above assumes digit pairs; other characters take a codeword each. In
    // EAN-free text 398 letters make exactly 400 codewords, and 399 are refused.
    if (codewords.size() > code128::MaxCodewords)
        return std::nullopt;
    return codewords;
}

} // namespace lm
