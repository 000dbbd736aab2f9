/*
 * Holds one process-wide set of locale settings and hands out copies of them under a single mutex.
 * The set is built on first use: the decimal separator comes from the environment and the system
 * locale, the other values from fixed defaults. Each getter or setter takes the lock for itself,
 * so a caller that reads two settings may see a change in between. The month and day names, the
 * AM/PM texts and the currency are constants and need no lock.
 */
#include "platform/text/Locale.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>
#include <locale.h>
#include <mutex>
#include <string_view>

namespace lm {
namespace {

struct LocaleSettings {
    char decimalSep = '.';
    char thousandSep = 0; // 0: follows the decimal separator
    char dateSep = '-';
    char timeSep = ':';
    AnsiString shortDate = "yyyy-mm-dd";
    AnsiString longDate = "d mmmm yyyy";
    AnsiString shortTime = "hh:nn";
    AnsiString longTime = "hh:nn:ss";
};

// The first variable that is set and not empty wins, so an empty LC_ALL does not hide LANG.
std::string_view LocaleNameFromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* v = std::getenv(name);
        if (v && *v)
            return v;
    }
    return "C";
}

bool LanguageWritesDecimalComma(std::string_view localeName) {
    // The language is what stands before the territory, encoding or modifier: "sv_SE.UTF-8" gives
    // "sv". A name with none of these marks is compared whole, so "C" matches nothing and gets a
    // decimal point.
    const std::string_view lang = localeName.substr(0, localeName.find_first_of("_.@"));
    static constexpr std::array<std::string_view, 34> comma = {
        "sv", "de", "fr", "es", "it", "nl", "fi", "da", "nb", "nn", "no", "pt",
        "ru", "pl", "cs", "sk", "hu", "tr", "el", "is", "et", "lv", "lt", "sl",
        "hr", "sr", "ro", "bg", "uk", "be", "ca", "eu", "gl", "id"};
    for (std::string_view c : comma) {
        if (lang == c)
            return true;
    }
    return false;
}

char SystemDecimalSeparator() {
    const std::string name(LocaleNameFromEnvironment());
    // newlocale fails when the system lacks data for that locale. The language table then decides,
    // so sv_SE still gets a comma on a machine without it.
    if (locale_t loc = newlocale(LC_NUMERIC_MASK, name.c_str(), static_cast<locale_t>(0))) {
        const char* radix = nl_langinfo_l(RADIXCHAR, loc);
        // The character is copied before freelocale, because radix points into loc. A separator of
        // several bytes does not fit in a char and counts as unknown.
        const char sep = (radix && std::strlen(radix) == 1) ? radix[0] : 0;
        freelocale(loc);
        if (sep == '.' || sep == ',')
            return sep;
    }
    return LanguageWritesDecimalComma(name) ? ',' : '.';
}

LocaleSettings DefaultSettings() {
    LocaleSettings s;
    s.decimalSep = SystemDecimalSeparator();
    return s;
}

// A local static is built on first use, so the getters also work from the static initialisers of
// other source files.
std::mutex& SettingsMutex() {
    static std::mutex m;
    return m;
}

// The reference is to the shared object, so callers must hold SettingsMutex for as long as they
// use it.
LocaleSettings& Settings() {
    static LocaleSettings s = DefaultSettings();
    return s;
}

// Returns by value, so a string is copied while the lock is still held; a reference would let a
// setter change it under the reader.
template <class T> T Read(T LocaleSettings::*member) {
    std::lock_guard lock(SettingsMutex());
    return Settings().*member;
}

template <class T> void Write(T LocaleSettings::*member, const T& value) {
    std::lock_guard lock(SettingsMutex());
    Settings().*member = value;
}

constexpr std::array<const char*, 12> kLongMonths = {
    "januari", "februari", "mars",      "april",   "maj",      "juni",
    "juli",    "augusti",  "september", "oktober", "november", "december"};
constexpr std::array<const char*, 12> kShortMonths = {"jan", "feb", "mar", "apr", "maj", "jun",
                                                      "jul", "aug", "sep", "okt", "nov", "dec"};
// 1252: \xF6 = ö, \xE5 = å.
constexpr std::array<const char*, 7> kLongDays = {"s\xF6ndag", "m\xE5ndag", "tisdag",   "onsdag",
                                                  "torsdag",   "fredag",    "l\xF6rdag"};
constexpr std::array<const char*, 7> kShortDays = {"s\xF6", "m\xE5", "ti",   "on",
                                                   "to",    "fr",    "l\xF6"};

// Accepts 1 to N and maps 1 to the first entry; the range test comes before the subtraction, so 0
// never becomes a huge index.
template <std::size_t N> AnsiString Name(const std::array<const char*, N>& names, int oneBased) {
    if (oneBased < 1 || oneBased > static_cast<int>(N))
        return {};
    return names[static_cast<std::size_t>(oneBased - 1)];
}

} // namespace

char DecimalSeparator() {
    return Read(&LocaleSettings::decimalSep);
}
// This also moves the thousands separator as long as that has not been set on its own.
void SetDecimalSeparator(char sep) {
    Write(&LocaleSettings::decimalSep, sep);
}

char ThousandSeparator() {
    // Both fields are read under one lock, so the answer fits a single state. Two calls to Read
    // could mix an old and a new setting.
    std::lock_guard lock(SettingsMutex());
    const LocaleSettings& s = Settings();
    if (s.thousandSep != 0)
        return s.thousandSep;
    return s.decimalSep == ',' ? ' ' : ',';
}
// Setting 0 makes the separator follow the decimal separator again.
void SetThousandSeparator(char sep) {
    Write(&LocaleSettings::thousandSep, sep);
}

AnsiString ShortDateFormat() {
    return Read(&LocaleSettings::shortDate);
}
AnsiString LongDateFormat() {
    return Read(&LocaleSettings::longDate);
}
AnsiString ShortTimeFormat() {
    return Read(&LocaleSettings::shortTime);
}
AnsiString LongTimeFormat() {
    return Read(&LocaleSettings::longTime);
}
// The picture is stored as given, with no check of its tokens; the same goes for the three setters
// below.
void SetShortDateFormat(const AnsiString& f) {
    Write(&LocaleSettings::shortDate, f);
}
void SetLongDateFormat(const AnsiString& f) {
    Write(&LocaleSettings::longDate, f);
}
void SetShortTimeFormat(const AnsiString& f) {
    Write(&LocaleSettings::shortTime, f);
}
void SetLongTimeFormat(const AnsiString& f) {
    Write(&LocaleSettings::longTime, f);
}
char DateSeparator() {
    return Read(&LocaleSettings::dateSep);
}
char TimeSeparator() {
    return Read(&LocaleSettings::timeSep);
}
void SetDateSeparator(char sep) {
    Write(&LocaleSettings::dateSep, sep);
}
void SetTimeSeparator(char sep) {
    Write(&LocaleSettings::timeSep, sep);
}
// This text and the two below have no setter, so a reset has nothing to restore for them.
AnsiString TimeAMString() {
    return "fm";
}
AnsiString TimePMString() {
    return "em";
}
AnsiString CurrencyString() {
    return "kr";
}

AnsiString LongMonthName(int month) {
    return Name(kLongMonths, month);
}
AnsiString ShortMonthName(int month) {
    return Name(kShortMonths, month);
}
AnsiString LongDayName(int day) {
    return Name(kLongDays, day);
}
AnsiString ShortDayName(int day) {
    return Name(kShortDays, day);
}

void ResetLocaleForTests() {
    // Reads the environment again, so a test can change LANG and see the effect. The defaults are
    // worked out before the lock is taken, which keeps the system lookup out of it.
    LocaleSettings fresh = DefaultSettings();
    std::lock_guard lock(SettingsMutex());
    Settings() = std::move(fresh);
}

} // namespace lm
