#pragma once
// Whole-file reads and writes for the picture codecs.
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace lm::gfx {

// The largest picture file read whole.
constexpr std::uint64_t kMaxPictureFileBytes = 512ull << 20;

// The file's bytes; throws ImageError when it cannot be read or is larger than maxBytes.
std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& path,
                                        std::uint64_t maxBytes = 1ull << 30);
// Replaces the file with sys::WriteTargetFile, so a failure leaves the old file whole; throws
// ImageError on failure, also when Path is anything but a writable regular file or nothing
// (sys::TargetFileProblem).
void WriteFileBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

} // namespace lm::gfx
