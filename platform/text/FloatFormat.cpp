#include "platform/text/FloatFormat.h"

#include "platform/text/FloatFormatPlain.h"
#include "platform/text/FloatText.h"
#include "platform/text/Locale.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace lm {
namespace {

constexpr int kSignificant = 15;
// The most integer digits a fixed picture writes: 1e17 has 18 and fits, 1e18 has 19 and takes the
// general form.
constexpr int kMaxFixedExponent = 18;

bool IsQuote(char c) {
    return c == '"' || c == '\'';
}

// Index just past the quoted literal that starts at I (or the end of the text).
std::size_t SkipQuoted(std::string_view s, std::size_t i) {
    const std::size_t close = s.find(s[i], i + 1);
    return close == std::string_view::npos ? s.size() : close + 1;
}

// Returns one to three views into format, which must outlive them. A ';' inside quotes does not
// separate, and whatever follows a third ';' is dropped.
std::vector<std::string_view> SplitSections(std::string_view format) {
    std::vector<std::string_view> sections;
    std::size_t start = 0;
    for (std::size_t i = 0; i < format.size();) {
        if (IsQuote(format[i])) {
            i = SkipQuoted(format, i);
        } else if (format[i] == ';') {
            sections.push_back(format.substr(start, i - start));
            start = ++i;
            if (sections.size() == 2)
                break;
        } else {
            ++i;
        }
    }
    if (sections.size() < 3) {
        std::string_view last = format.substr(start);
        if (sections.size() == 2) { // a third ';' ends the zero section
            for (std::size_t i = 0; i < last.size();) {
                if (IsQuote(last[i])) {
                    i = SkipQuoted(last, i);
                } else if (last[i] == ';') {
                    last = last.substr(0, i);
                    break;
                } else {
                    ++i;
                }
            }
        }
        sections.push_back(last);
    }
    return sections;
}

// Exponent marker "E+", "E-", "e+", "e-" at I.
bool IsExponentAt(std::string_view s, std::size_t i) {
    return (s[i] == 'E' || s[i] == 'e') && i + 1 < s.size() && (s[i + 1] == '+' || s[i + 1] == '-');
}

// What the places of a section ask for. "#,##0.0#" gives intPlaces 4, minInt 1, fracPlaces 2,
// minFrac 1 and thousands.
struct Picture {
    int intPlaces = 0;
    int fracPlaces = 0;
    int minInt = 0;
    int minFrac = 0;
    bool thousands = false;
    bool scientific = false;
};

Picture ScanPicture(std::string_view s) {
    Picture p;
    bool point = false;
    int firstIntZero = -1;
    for (std::size_t i = 0; i < s.size();) {
        const char c = s[i];
        if (IsQuote(c)) {
            i = SkipQuoted(s, i);
            continue;
        }
        // The zeros after the marker set the width of the exponent and are skipped here, or they
        // would be taken for digit places. Places after the exponent are not counted.
        if (!p.scientific && IsExponentAt(s, i)) {
            p.scientific = true;
            i += 2;
            while (i < s.size() && s[i] == '0')
                ++i;
            continue;
        }
        if (c == '0' || c == '#') {
            if (!p.scientific && !point) {
                if (c == '0' && firstIntZero < 0)
                    firstIntZero = p.intPlaces;
                ++p.intPlaces;
            } else if (!p.scientific) {
                // minFrac ends at the last 0 after the point, so "0.#0" asks for two decimals.
                ++p.fracPlaces;
                if (c == '0')
                    p.minFrac = p.fracPlaces;
            }
        } else if (c == '.') {
            point = true;
        } else if (c == ',') {
            p.thousands = true;
        }
        ++i;
    }
    // From the first 0 onwards all integer places are mandatory: "#0##" has minInt 3.
    p.minInt = firstIntZero < 0 ? 0 : p.intPlaces - firstIntZero;
    if (p.scientific)
        p.thousands = false;
    return p;
}

// Prepare must run before Write, as it fills the digits and exponent that Write reads. The section
// text is not copied and must outlive the writer.
class SectionWriter {
public:
    SectionWriter(std::string_view section, char decimalSep, char thousandSep)
        : s_(section), pic_(ScanPicture(section)), decimalSep_(decimalSep),
          thousandSep_(thousandSep) {}

    // Rounds |v| for this section; true when it is zero afterwards.
    bool Prepare(double magnitude) {
        n_ = DecimalOf(magnitude, kSignificant);
        if (pic_.scientific) {
            // The places give the number of significant digits. 12345 in "0.00E+00" rounds to
            // three, 123, with exponent 5; one digit goes before the point, leaving exponent_ 4
            // and the text "1.23E+04".
            RoundToSignificant(n_, std::max(1, pic_.intPlaces + pic_.fracPlaces));
            const int intCount = n_.IsZero() ? 0 : std::max(pic_.intPlaces, 1);
            exponent_ = n_.IsZero() ? 0 : n_.exponent - intCount;
            SplitDigits(intCount);
        } else {
            // Rounding comes before the exponent is read, since it can add an integer digit: 9.96
            // with one decimal becomes 10.0.
            RoundToDecimals(n_, pic_.fracPlaces);
            SplitDigits(std::max(n_.exponent, 0));
        }
        return n_.IsZero();
    }

    AnsiString Write() const {
        AnsiString out;
        int intIndex = 0;
        int fracIndex = 0;
        bool point = false;
        bool exponentDone = false;
        for (std::size_t i = 0; i < s_.size();) {
            const char c = s_[i];
            if (IsQuote(c)) {
                const std::size_t close = s_.find(c, i + 1);
                const std::size_t end = close == std::string_view::npos ? s_.size() : close;
                out.append(s_.substr(i + 1, end - i - 1));
                i = std::min(end + 1, s_.size());
                continue;
            }
            if (!exponentDone && pic_.scientific && IsExponentAt(s_, i)) {
                i = WriteExponent(out, i);
                exponentDone = true;
                continue;
            }
            // After the exponent a remaining 0 or # is copied as plain text.
            if ((c == '0' || c == '#') && !(pic_.scientific && exponentDone)) {
                if (!point)
                    WriteIntPlace(out, intIndex++);
                else
                    WriteFracPlace(out, ++fracIndex);
            } else if (c == '.') {
                // With no place before the point the integer digits are still written here: 12.5
                // in ".00" gives "12.50", while 0.5 gives ".50".
                if (!point && pic_.intPlaces == 0)
                    WriteIntDigits(out, intDigits_.size());
                point = true;
            } else if (c != ',') {
                out += c;
            }
            ++i;
        }
        return out;
    }

private:
    void SplitDigits(int intCount) {
        // The digits may be fewer than the integer places they cover: 500 can be held as "5" with
        // exponent 3, and needs its zeros back.
        const std::string padded = [&] {
            std::string d = n_.digits;
            if (static_cast<int>(d.size()) < intCount)
                d.resize(static_cast<std::size_t>(intCount), '0');
            return d;
        }();
        // A negative exponent counts the zeros after the point: 0.005 is "5" with exponent -2 and
        // gives "005".
        if (!pic_.scientific && n_.exponent < 0) {
            intDigits_.clear();
            fracDigits_ = std::string(static_cast<std::size_t>(-n_.exponent), '0') + n_.digits;
        } else {
            intDigits_ = padded.substr(0, static_cast<std::size_t>(intCount));
            fracDigits_ = padded.substr(static_cast<std::size_t>(intCount));
        }
        if (static_cast<int>(intDigits_.size()) < pic_.minInt)
            intDigits_.insert(0, static_cast<std::size_t>(pic_.minInt) - intDigits_.size(), '0');
        if (static_cast<int>(fracDigits_.size()) > pic_.fracPlaces)
            fracDigits_.resize(static_cast<std::size_t>(pic_.fracPlaces));
        // Optional decimals lose their trailing zeros, down to minFrac.
        while (static_cast<int>(fracDigits_.size()) > pic_.minFrac && fracDigits_.back() == '0')
            fracDigits_.pop_back();
        if (static_cast<int>(fracDigits_.size()) < pic_.minFrac)
            fracDigits_.resize(static_cast<std::size_t>(pic_.minFrac), '0');
    }

    // Writes the integer digits from place FromPlace down to place ToPlace (1 = units).
    void WriteIntDigits(AnsiString& out, std::size_t fromPlace, std::size_t toPlace = 1) const {
        const std::size_t len = intDigits_.size();
        for (std::size_t place = std::min(fromPlace, len); place >= toPlace && place >= 1;
             --place) {
            out += intDigits_[len - place];
            // The separator follows places 4, 7 and so on: 1234567 gets one after the 1 and one
            // after the 4.
            if (pic_.thousands && place > 1 && place % 3 == 1)
                out += thousandSep_;
        }
    }

    // The first place also takes the digits the picture has no room for: 12345 in "00-00" gives
    // "123-45". When there are fewer digits than places, the surplus places write nothing.
    void WriteIntPlace(AnsiString& out, int index) const {
        const auto place = static_cast<std::size_t>(pic_.intPlaces - index);
        if (index == 0)
            WriteIntDigits(out, intDigits_.size(), place);
        else if (place <= intDigits_.size())
            WriteIntDigits(out, place, place);
    }

    void WriteFracPlace(AnsiString& out, int index) const {
        if (index > static_cast<int>(fracDigits_.size()))
            return;
        // The separator comes with the first decimal, not with the '.', so 5 in "0.##" is "5" with
        // nothing after it.
        if (index == 1)
            out += decimalSep_;
        out += fracDigits_[static_cast<std::size_t>(index - 1)];
    }

    // Writes the marker's letter, sign and digits and returns the index after its zeros. "E+"
    // shows both signs, "E-" just the minus. The zeros set the least number of digits, up to four:
    // exponent 4 in "E+00" is "E+04".
    std::size_t WriteExponent(AnsiString& out, std::size_t i) const {
        const bool plus = s_[i + 1] == '+';
        out += s_[i];
        i += 2;
        int minDigits = 0;
        while (i < s_.size() && s_[i] == '0') {
            ++minDigits;
            ++i;
        }
        if (exponent_ < 0)
            out += '-';
        else if (plus)
            out += '+';
        AnsiString digits = std::to_string(std::abs(exponent_));
        if (static_cast<int>(digits.size()) < std::min(minDigits, 4))
            digits.insert(0, static_cast<std::size_t>(std::min(minDigits, 4)) - digits.size(), '0');
        out += digits;
        return i;
    }

    std::string_view s_;
    Picture pic_;
    char decimalSep_;
    char thousandSep_;
    DecimalNumber n_;
    int exponent_ = 0;
    std::string intDigits_;
    std::string fracDigits_;
};

} // namespace

AnsiString FormatFloat(const AnsiString& format, double v) {
    return FormatFloat(format, v, DecimalSeparator(), ThousandSeparator());
}

AnsiString FormatFloat(const AnsiString& format, double v, char decimalSep, char thousandSep) {
    AnsiString plain;
    if (FormatPlainPicture(format, v, decimalSep, plain))
        return plain;
    return FormatFloatPicture(format, v, decimalSep, thousandSep);
}

AnsiString FormatFloatPicture(const AnsiString& format, double v, char decimalSep,
                              char thousandSep) {
    if (!std::isfinite(v))
        return NonFiniteText(v);
    if (format.empty())
        return FloatToTextGeneral(v, kSignificant, 0, decimalSep);
    const std::vector<std::string_view> sections = SplitSections(format);
    const auto has = [&](std::size_t i) { return sections.size() > i && !sections[i].empty(); };
    std::size_t index = 0;
    if (v < 0 && has(1))
        index = 1;
    if (v == 0 && has(2))
        index = 2;
    if (!ScanPicture(sections[index]).scientific &&
        DecimalOf(v, kSignificant).exponent > kMaxFixedExponent)
        return FloatToTextGeneral(v, kSignificant, 0, decimalSep);
    SectionWriter writer(sections[index], decimalSep, thousandSep);
    const bool zero = writer.Prepare(std::fabs(v));
    if (zero && index != 2 && (has(2) || index == 1)) {
        // A value that rounds to zero is written as zero: the zero section, else the first.
        SectionWriter zeroWriter(sections[has(2) ? 2 : 0], decimalSep, thousandSep);
        zeroWriter.Prepare(0.0);
        return zeroWriter.Write();
    }
    const bool minus = v < 0 && index == 0 && !zero;
    return (minus ? "-" : "") + writer.Write();
}

} // namespace lm
