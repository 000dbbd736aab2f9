#pragma once
// Text inside the system: 8-bit Windows-1252 bytes.
#include <string>
#include <vector>

namespace lm {

using AnsiString = std::string;
using AnsiStringList = std::vector<AnsiString>;

inline constexpr char TAB = '\t';

} // namespace lm
