// Reading dates and times in the locale's order and separators.
#include "platform/text/DateTime.h"

#include "platform/text/Locale.h"

#include <string_view>

namespace lm {
namespace {

constexpr int kCenturyWindow = 50;

enum class DateOrder { DMY, MDY, YMD };

// The first d, m or y in the format decides: "dd/mm/yyyy" gives DMY, "yyyy-mm-dd" gives YMD. A
// format with none of these letters counts as YMD.
DateOrder OrderOf(const AnsiString& shortDate) {
    for (char c : shortDate) {
        switch (c) {
        case 'd':
        case 'D':
            return DateOrder::DMY;
        case 'm':
        case 'M':
            return DateOrder::MDY;
        case 'y':
        case 'Y':
            return DateOrder::YMD;
        default:
            break;
        }
    }
    return DateOrder::YMD;
}

int CurrentYear() {
    int y = 0, m = 0, d = 0;
    DecodeDate(Now(), y, m, d);
    return y;
}

// A cursor over text it does not own, so the text must outlive it. Char and Word put the position
// back when they find no match, which lets callers try alternatives; Number does not, so its
// failure ends the scan.
class Scanner {
public:
    explicit Scanner(std::string_view s) : s_(s) {}

    void Blanks() {
        while (pos_ < s_.size() && s_[pos_] == ' ')
            ++pos_;
    }
    bool AtEnd() {
        Blanks();
        return pos_ == s_.size();
    }
    // Up to four digits after blanks.
    bool Number(int& value, int& digits) {
        Blanks();
        value = 0;
        digits = 0;
        while (pos_ < s_.size() && s_[pos_] >= '0' && s_[pos_] <= '9') {
            // A fifth digit fails the whole number instead of splitting it, and the limit of 9999
            // keeps value from overflowing.
            if (++digits > 4)
                return false;
            value = value * 10 + (s_[pos_++] - '0');
        }
        return digits > 0;
    }
    bool Char(char c) {
        const std::size_t keep = pos_;
        Blanks();
        if (pos_ < s_.size() && s_[pos_] == c) {
            ++pos_;
            return true;
        }
        pos_ = keep;
        return false;
    }
    bool Word(std::string_view w) {
        if (w.empty())
            return false;
        const std::size_t keep = pos_;
        Blanks();
        if (s_.size() - pos_ >= w.size()) {
            bool same = true;
            // Setting bit 0x20 folds the case of ASCII letters.
            for (std::size_t k = 0; k < w.size() && same; ++k)
                same = (s_[pos_ + k] | 0x20) == (w[k] | 0x20);
            if (same) {
                pos_ += w.size();
                return true;
            }
        }
        pos_ = keep;
        return false;
    }
    std::size_t Pos() const { return pos_; }
    void SetPos(std::size_t p) { pos_ = p; }

private:
    std::string_view s_;
    std::size_t pos_ = 0;
};

bool ScanDate(Scanner& sc, double& out) {
    int n1 = 0, n2 = 0, n3 = 0, l1 = 0, l2 = 0, l3 = 0;
    const char sep = DateSeparator();
    if (!(sc.Number(n1, l1) && sc.Char(sep) && sc.Number(n2, l2)))
        return false;
    const bool three = sc.Char(sep);
    if (three && !sc.Number(n3, l3))
        return false;
    int y = 0, m = 0, d = 0, yearDigits = 4;
    const DateOrder order = OrderOf(ShortDateFormat());
    // With two numbers the year is this year's, and both MDY and YMD read them as month, then day.
    if (!three) {
        y = CurrentYear();
        if (order == DateOrder::DMY) {
            d = n1;
            m = n2;
        } else {
            m = n1;
            d = n2;
        }
    } else {
        switch (order) {
        case DateOrder::DMY:
            d = n1;
            m = n2;
            y = n3;
            yearDigits = l3;
            break;
        case DateOrder::MDY:
            m = n1;
            d = n2;
            y = n3;
            yearDigits = l3;
            break;
        case DateOrder::YMD:
            y = n1;
            m = n2;
            d = n3;
            yearDigits = l1;
            break;
        }
        // The digits typed decide, not the value: "0099" stays year 99. If this year is 2030 the
        // pivot is 1980, so 80 becomes 1980, while 79 first becomes 1979, lies before the pivot
        // and moves to 2079.
        if (yearDigits <= 2) {
            const int pivot = CurrentYear() - kCenturyWindow;
            y += pivot / 100 * 100;
            if (y < pivot)
                y += 100;
        }
    }
    return TryEncodeDate(y, m, d, out);
}

bool ScanTime(Scanner& sc, double& out) {
    // -1 means no marker seen, 0 means am and 12 means pm.
    int baseHour = -1;
    const auto amPm = [&] {
        if (sc.Word(TimeAMString()) || sc.Word("AM"))
            baseHour = 0;
        else if (sc.Word(TimePMString()) || sc.Word("PM"))
            baseHour = 12;
    };
    // The marker may stand before the time or after it; the second try below is made only when the
    // first found none.
    amPm();
    int h = 0, n = 0, s = 0, ms = 0, len = 0;
    if (!sc.Number(h, len))
        return false;
    if (sc.Char(TimeSeparator())) {
        if (!sc.Number(n, len))
            return false;
        if (sc.Char(TimeSeparator())) {
            if (!sc.Number(s, len))
                return false;
            if (sc.Char(DecimalSeparator()) || sc.Char('.')) {
                if (!sc.Number(ms, len) || len > 3)
                    return false;
                // ".5" has one digit and becomes 500 ms, ".05" becomes 50 ms.
                for (; len < 3; ++len)
                    ms *= 10; // a fraction of a second
            }
        }
    }
    if (baseHour < 0)
        amPm();
    if (baseHour >= 0) {
        // With a marker the hour must be 1..12. 12 am becomes 0, 12 pm stays 12 and 1 pm becomes
        // 13. Without one, the range check is left to TryEncodeTime.
        if (h == 0 || h > 12)
            return false;
        h = (h == 12 ? 0 : h) + baseHour;
    }
    return TryEncodeTime(h, n, s, ms, out);
}

} // namespace

bool TryStrToDate(const AnsiString& text, double& out) {
    Scanner sc(text);
    double d = 0;
    // Text left over after the date is an error, so "out" is written only once the whole text has
    // been read.
    if (!ScanDate(sc, d) || !sc.AtEnd())
        return false;
    out = d;
    return true;
}

bool TryStrToTime(const AnsiString& text, double& out) {
    Scanner sc(text);
    double t = 0;
    if (!ScanTime(sc, t) || !sc.AtEnd())
        return false;
    out = t;
    return true;
}

bool TryStrToDateTime(const AnsiString& text, double& out) {
    Scanner sc(text);
    double date = 0;
    double time = 0;
    // If no date can be read, the whole text is tried again from its start as a time. After a
    // valid date there is no such retry: the rest must be blank or a complete time.
    if (ScanDate(sc, date)) {
        if (!sc.AtEnd() && !(ScanTime(sc, time) && sc.AtEnd()))
            return false;
        out = ComposeDateTime(date, time);
        return true;
    }
    return TryStrToTime(text, out);
}

} // namespace lm
