#pragma once
// A shortcut of FormatFloat for plain pictures: only "0", "#" and at most one ".", at most 20
// places on either side ("0.00", "#.##", "000"). Writes the same text as the general picture
// writer without building its digit strings.
#include "platform/text/AnsiString.h"

#include <string_view>

namespace lm {

// False (Out untouched) when the picture is not plain or the value is not finite or has more
// than 18 integer digits at 15 significant digits; the general writer handles those.
bool FormatPlainPicture(std::string_view format, double v, char decimalSep, AnsiString& out);

} // namespace lm
