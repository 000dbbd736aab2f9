#pragma once
// Base64 text (RFC 4648 alphabet, "=" padding, no line breaks).
#include <cstdint>
#include <span>
#include <string>

namespace lm::padrt {

std::string EncodeBase64(std::span<const std::uint8_t> bytes);

} // namespace lm::padrt
