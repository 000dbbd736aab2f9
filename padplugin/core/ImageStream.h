#pragma once
// The plug-in's single in-memory image, filled by a stream capture and copied out by the host
// in pieces.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace lm::pad {

// Replaces the stream (freeing any old one) with Bytes, positioned at 0.
void SetImageStream(std::vector<std::uint8_t> bytes);
bool HasImageStream();
// Size of the stream in bytes; 0 when there is none.
std::size_t ImageStreamSize();
std::size_t ImageStreamPosition();

// Copies min(Count, bytes left) bytes from the current position into Buffer and advances;
// 0 when there is no stream, it is used up, Count <= 0 or Buffer is null.
std::int32_t ReadImageData(void* buffer, std::int32_t count);
// Frees the stream if there is one; always 0.
std::int32_t FreeImageStream();

} // namespace lm::pad
