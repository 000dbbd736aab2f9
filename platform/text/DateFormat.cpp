// FormatDateTime: the picture tokens of DateTime.h.
#include "platform/text/DateTime.h"

#include "platform/text/Locale.h"

#include <cstdio>
#include <string_view>

namespace lm {
namespace {

// The picture itself runs at level 0, and a nested format asked for at level 2 writes nothing.
// This ends the recursion when a locale format contains a token that expands to itself, such as
// "c".
constexpr int kMaxNesting = 2; // locale formats inside locale formats

char Upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}

bool StartsWithNoCase(std::string_view s, std::size_t i, std::string_view word) {
    if (s.size() - i < word.size())
        return false;
    for (std::size_t k = 0; k < word.size(); ++k) {
        if (Upper(s[i + k]) != Upper(word[k]))
            return false;
    }
    return true;
}

// Decodes the value once, then Append walks the picture and adds to out_. Locale formats inside
// the picture run through Append again, so they share the decoded parts and the output.
class DateFormatter {
public:
    explicit DateFormatter(double dt) {
        DecodeDate(dt, year_, month_, day_);
        DecodeTime(dt, hour_, minute_, second_, msec_);
        dayOfWeek_ = DayOfWeek(dt);
    }

    void Append(std::string_view f, int level) {
        // The last letter token seen in this call. Separators and quoted literals leave it alone,
        // so in "hh:mm" the m still follows the h and means minutes; in "hh:mm:mm" the second mm
        // follows N and is the month again.
        char lastToken = ' ';
        std::size_t i = 0;
        while (i < f.size()) {
            const char starter = f[i++];
            char token = Upper(starter);
            if (token >= 'A' && token <= 'Z') {
                if (token == 'M' && lastToken == 'H')
                    token = 'N';
                lastToken = token;
            }
            // Consumes the rest of a run and returns its length. It compares with starter, not
            // token, because an m read as minutes has token N while the picture still holds m.
            const auto count = [&] {
                int n = 1;
                while (i < f.size() && Upper(f[i]) == Upper(starter)) {
                    ++i;
                    ++n;
                }
                return n;
            };
            switch (token) {
            case 'Y':
                // One or two y give two digits, so 2005 becomes "05"; three or more give "2005".
                if (count() <= 2)
                    Number(year_ % 100, 2);
                else
                    Number(year_, 4);
                break;
            case 'M':
                switch (count()) {
                case 1:
                    Number(month_, 1);
                    break;
                case 2:
                    Number(month_, 2);
                    break;
                case 3:
                    out_ += ShortMonthName(month_);
                    break;
                default:
                    out_ += LongMonthName(month_);
                    break;
                }
                break;
            case 'D':
                switch (count()) {
                case 1:
                    Number(day_, 1);
                    break;
                case 2:
                    Number(day_, 2);
                    break;
                case 3:
                    out_ += ShortDayName(dayOfWeek_);
                    break;
                case 4:
                    out_ += LongDayName(dayOfWeek_);
                    break;
                case 5:
                    Nested(ShortDateFormat(), level);
                    break;
                // Six or more d.
                default:
                    Nested(LongDateFormat(), level);
                    break;
                }
                break;
            case 'H': {
                const int n = count();
                int h = hour_;
                // The search starts after the hour token, so an am/pm token placed before it has
                // no effect here. On the 12-hour clock 0 becomes 12, 12 stays and 13 becomes 1.
                if (TwelveHourClockAhead(f, i)) {
                    h %= 12;
                    if (h == 0)
                        h = 12;
                }
                Number(h, n <= 1 ? 1 : 2);
                break;
            }
            case 'N':
                Number(minute_, count() <= 1 ? 1 : 2);
                break;
            case 'S':
                Number(second_, count() <= 1 ? 1 : 2);
                break;
            case 'Z':
                // z and zz write 7 ms as "7", zzz as "007".
                Number(msec_, count() <= 2 ? 1 : 3);
                break;
            case 'T':
                Nested(count() == 1 ? ShortTimeFormat() : LongTimeFormat(), level);
                break;
            case 'C':
                // Called for its side effect: a run such as "ccc" is consumed and written once.
                count();
                Nested(ShortDateFormat(), level);
                // The time is left out at midnight; milliseconds alone do not bring it in.
                if (hour_ != 0 || minute_ != 0 || second_ != 0) {
                    out_ += ' ';
                    Nested(LongTimeFormat(), level);
                }
                break;
            case 'A':
                i = AmPm(f, i - 1);
                break;
            case '/':
                out_ += DateSeparator();
                break;
            case ':':
                out_ += TimeSeparator();
                break;
            case '\'':
            case '"': {
                // Only the same quote character closes the literal, so the other kind can stand
                // inside it. Without a closing quote the literal runs to the end of the picture.
                const std::size_t close = f.find(starter, i);
                const std::size_t end = close == std::string_view::npos ? f.size() : close;
                out_.append(f.substr(i, end - i));
                i = end == f.size() ? end : end + 1;
                break;
            }
            default:
                out_ += starter;
                break;
            }
        }
    }

    const AnsiString& Text() const { return out_; }

private:
    void Number(int v, int digits) {
        char buf[16];
        // The width is a minimum: month 12 with one digit is still "12", and 3 with two digits is
        // "03".
        std::snprintf(buf, sizeof buf, "%0*d", digits, v);
        out_ += buf;
    }

    void Nested(const AnsiString& f, int level) {
        if (level < kMaxNesting)
            Append(f, level + 1);
    }

    // An am/pm token later in the picture (outside quotes) selects the 12-hour clock.
    static bool TwelveHourClockAhead(std::string_view f, std::size_t i) {
        // The quote character of the open literal, 0 outside one.
        char quote = 0;
        for (; i < f.size(); ++i) {
            const char c = f[i];
            if (quote != 0) {
                if (c == quote)
                    quote = 0;
            } else if (c == '\'' || c == '"') {
                quote = c;
            } else if ((c == 'a' || c == 'A') &&
                       (StartsWithNoCase(f, i, "am/pm") || StartsWithNoCase(f, i, "a/p") ||
                        StartsWithNoCase(f, i, "ampm"))) {
                return true;
            }
        }
        return false;
    }

    // The am/pm token at I; returns the index after it. Its letters keep the picture's case.
    std::size_t AmPm(std::string_view f, std::size_t i) {
        const bool pm = hour_ >= 12;
        if (StartsWithNoCase(f, i, "am/pm")) {
            // In "am/pm" the pm half starts at offset 3. Noon counts as pm, midnight as am.
            out_.append(f.substr(i + (pm ? 3 : 0), 2));
            return i + 5;
        }
        if (StartsWithNoCase(f, i, "a/p")) {
            out_ += f[i + (pm ? 2 : 0)];
            return i + 3;
        }
        if (StartsWithNoCase(f, i, "ampm")) {
            out_ += pm ? TimePMString() : TimeAMString();
            return i + 4;
        }
        // An a that starts none of the three tokens is plain text.
        out_ += f[i];
        return i + 1;
    }

    int year_ = 0, month_ = 0, day_ = 0;
    int hour_ = 0, minute_ = 0, second_ = 0, msec_ = 0;
    int dayOfWeek_ = 1;
    AnsiString out_;
};

} // namespace

AnsiString FormatDateTime(const AnsiString& format, double dt) {
    DateFormatter formatter(dt);
    formatter.Append(format.empty() ? std::string_view("c") : std::string_view(format), 0);
    return formatter.Text();
}

} // namespace lm
