#pragma once
// The process-wide locale: number separators, date and time formats, Swedish month and day
// names. Writers use these settings; readers of stored numbers accept both separators.
#include "platform/text/AnsiString.h"

namespace lm {

// Decimal separator of written numbers. The default comes from the system locale
// (LC_ALL, LC_NUMERIC, LANG): ',' for languages that write a decimal comma, '.' otherwise.
char DecimalSeparator();
void SetDecimalSeparator(char sep);
// Thousands separator of "#,##0" and %n. Unless set, ' ' under a decimal comma, ',' under a
// decimal point.
char ThousandSeparator();
void SetThousandSeparator(char sep);

// Date and time pictures in FormatDateTime tokens.
AnsiString ShortDateFormat(); // "yyyy-mm-dd"
AnsiString LongDateFormat();  // "d mmmm yyyy"
AnsiString ShortTimeFormat(); // "hh:nn"
AnsiString LongTimeFormat();  // "hh:nn:ss"
void SetShortDateFormat(const AnsiString& format);
void SetLongDateFormat(const AnsiString& format);
void SetShortTimeFormat(const AnsiString& format);
void SetLongTimeFormat(const AnsiString& format);
char DateSeparator(); // '-'
char TimeSeparator(); // ':'
void SetDateSeparator(char sep);
void SetTimeSeparator(char sep);
AnsiString TimeAMString();   // "fm"
AnsiString TimePMString();   // "em"
AnsiString CurrencyString(); // "kr", written after the amount

// Swedish names in code page 1252, lower case. Out-of-range numbers give an empty text.
AnsiString LongMonthName(int month1to12);
AnsiString ShortMonthName(int month1to12);
AnsiString LongDayName(int day1to7); // 1 = Sunday
AnsiString ShortDayName(int day1to7);

// Every setting back to its default (the decimal separator from the system locale again).
void ResetLocaleForTests();

} // namespace lm

#include "platform/text/Collation.h"
#include "platform/text/LocaleCase.h"
