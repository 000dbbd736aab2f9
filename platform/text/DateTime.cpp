/*
 * Converts date-time values to calendar and clock parts and back. Encoding checks the ranges,
 * counts days from 1970 and shifts them to the serial numbering. Decoding of date, time and
 * weekday goes through SplitDateTime, so all three round alike and agree on the day. Days beyond
 * years 1 to 9999 are clamped to the nearest end, and a non-finite value reads as serial 0 at
 * midnight.
 */
#include "platform/text/DateTime.h"

#include "platform/text/Locale.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <ctime>

namespace lm {
namespace {

constexpr std::int64_t kMsPerDay = 86400000;
constexpr std::int64_t kUnixEpochSerial = 25569; // 1970-01-01
constexpr std::int64_t kFirstSerial = -693593;   // 0001-01-01
constexpr std::int64_t kLastSerial = 2958465;    // 9999-12-31

// Days since 1970-01-01 of a proleptic Gregorian date.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day last; January and February belong to
    // the year before.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // Days before the month, with March as 0: April gives (153 + 2) / 5 = 31, May (306 + 2) / 5 =
    // 61.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 years have 146097 days, and 719468 days lie between 1 March of year 0 and 1970-01-01.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
}

struct Split {
    std::int64_t serial = 0; // calendar day
    std::int64_t ms = 0;     // time of day
};

Split SplitDateTime(double dt) {
    Split s;
    if (!std::isfinite(dt))
        return s;
    // Truncation goes towards zero and the fraction loses its sign, so -1.25 gives day -1 and 6
    // hours.
    const double whole = std::trunc(dt);
    s.serial = static_cast<std::int64_t>(
        std::clamp(whole, static_cast<double>(kFirstSerial), static_cast<double>(kLastSerial)));
    s.ms = std::llround(std::fabs(dt - whole) * static_cast<double>(kMsPerDay));
    // Rounding can fill the day, which then carries into the next one. On the last day there is no
    // next, so the time wraps to midnight and the day stays.
    if (s.ms >= kMsPerDay) {
        s.ms -= kMsPerDay;
        if (s.serial < kLastSerial)
            ++s.serial;
    }
    return s;
}

} // namespace

bool IsLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DaysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

bool TryEncodeDate(int y, int m, int d, double& out) {
    // DaysInMonth returns 0 for a month outside 1..12, so the day test rejects bad months too.
    if (y < 1 || y > 9999 || d < 1 || d > DaysInMonth(y, m))
        return false;
    out = static_cast<double>(DaysFromCivil(y, static_cast<unsigned>(m), static_cast<unsigned>(d)) +
                              kUnixEpochSerial);
    return true;
}

bool TryEncodeTime(int h, int n, int s, int ms, double& out) {
    if (h < 0 || h > 23 || n < 0 || n > 59 || s < 0 || s > 59 || ms < 0 || ms > 999)
        return false;
    out = static_cast<double>(((h * 60 + n) * 60 + s) * 1000 + ms) / static_cast<double>(kMsPerDay);
    return true;
}

double ComposeDateTime(double date, double time) {
    // For day -1 at 06:00 the result must be -1.25, hence the subtraction.
    return date >= 0 ? date + time : date - time;
}

void DecodeDate(double dt, int& y, int& m, int& d) {
    CivilFromDays(SplitDateTime(dt).serial - kUnixEpochSerial, y, m, d);
}

void DecodeTime(double dt, int& h, int& n, int& s, int& ms) {
    std::int64_t t = SplitDateTime(dt).ms;
    ms = static_cast<int>(t % 1000);
    t /= 1000;
    s = static_cast<int>(t % 60);
    t /= 60;
    n = static_cast<int>(t % 60);
    h = static_cast<int>(t / 60);
}

int DayOfWeek(double dt) {
    // Serial 0 (30 December 1899) was a Saturday.
    const std::int64_t serial = SplitDateTime(dt).serial;
    // The second modulo keeps negative serials in range: -1 gives 5, then 6, a Friday.
    return static_cast<int>(((serial + 6) % 7 + 7) % 7) + 1;
}

double Now() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t secs = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&secs, &local);
    const auto ms =
        static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    double date = 0;
    double time = 0;
    TryEncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, date);
    // A leap second can be reported as 60, which TryEncodeTime would refuse, leaving the time at
    // 0.
    TryEncodeTime(local.tm_hour, local.tm_min, std::min(local.tm_sec, 59), std::max(ms, 0), time);
    return date + time;
}

} // namespace lm
