#pragma once
// Formats of data-field references ("Name[DB]format") and placeholders in texts
// ("Dear {Name[DB]}"). Formats: empty; "Date|picture"; "A,B" (piece or width, with an
// optional "&X,Y" replacement); an integer N (first N, last -N, or width N).
#include "platform/text/AnsiString.h"

#include <cstddef>

namespace lm {

// Widths above this are taken as this (a format cannot make a value of gigabytes).
inline constexpr std::size_t MaxFieldWidth = 65536;

// Value formatted by Format; never fails.
AnsiString FormatFieldValue(const AnsiString& format, const AnsiString& value);

// Every "{name[DB]format}" in Text replaced by the formatted value of name in List (a
// name-value list, names without regard to case). One left-to-right pass: inserted values
// are not scanned again. A "{" without a "}" after it stays as fixed text.
AnsiString ExpandPlaceholders(const AnsiString& text, const AnsiString& list);

} // namespace lm
