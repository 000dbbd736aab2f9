#pragma once
// Numbered requests of the parameter export.
#include "platform/text/AnsiString.h"

#include <cstdint>

namespace lm::pad {

inline constexpr std::int32_t kParamsRegister = 1;
inline constexpr std::int32_t kParamsDeviceText = 80;
inline constexpr std::int32_t kParamsDiagnostics = 81;
inline constexpr std::int32_t kParamsVersionInfo = 99;

// Runs request Code on the text S (which it may rewrite); 0 or -1 for the handled codes,
// 0 for any other code, which leaves S as it is.
std::int32_t DispatchParams(std::int32_t code, AnsiString& s);

} // namespace lm::pad
