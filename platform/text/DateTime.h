#pragma once
// Date-time values: days since 30 December 1899, the fraction is the time of day. Before that
// day the fraction still counts forward from midnight (-1.25 is 29 December 1899, 06:00).
#include "platform/text/AnsiString.h"

namespace lm {

// Years 1..9999; Out is set only on success.
bool TryEncodeDate(int y, int m, int d, double& out);
// 0..23, 0..59, 0..59, 0..999; Out is set only on success.
bool TryEncodeTime(int h, int n, int s, int ms, double& out);
// A date plus a time of day, also for dates before 30 December 1899.
double ComposeDateTime(double date, double time);

// Time parts round to the nearest millisecond (23:59:59.9996 becomes midnight of the next day).
void DecodeDate(double dt, int& y, int& m, int& d);
void DecodeTime(double dt, int& h, int& n, int& s, int& ms);
int DayOfWeek(double dt); // 1 = Sunday .. 7 = Saturday
bool IsLeapYear(int year);
int DaysInMonth(int year, int month);

// Picture tokens: d dd ddd dddd ddddd (short date) dddddd (long date), m mm mmm mmmm
// (minutes right after an hour token), yy yyyy, h hh, n nn, s ss, z zzz, t (short time),
// tt (long time), c (short date and long time), am/pm a/p ampm (12-hour clock),
// "/" date separator, ":" time separator, '...' and "..." literals. Names from the locale.
// An empty picture means "c".
AnsiString FormatDateTime(const AnsiString& format, double dt);

// Day, month and year numbers separated by the date separator, in the order of the short
// date format; the year may be left out (this year) or written with two digits (within
// 50 years back from this year). Blanks around the text are allowed.
bool TryStrToDate(const AnsiString& text, double& out);
// A date, optionally followed by blanks and a time h:n[:s[.zzz]] [am|pm]; or a time alone.
bool TryStrToTime(const AnsiString& text, double& out);
bool TryStrToDateTime(const AnsiString& text, double& out);

// The local date and time now.
double Now();

} // namespace lm
