/*
 * Holds one image for the whole process and copies it out in pieces: setting it rewinds to 0, each
 * read advances the shared position, and freeing drops it. An empty optional means no stream,
 * which differs from a stream of zero bytes.
 */
#include "padplugin/core/ImageStream.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace lm::pad {
namespace {

struct Stream {
    std::vector<std::uint8_t> bytes;
    std::size_t position = 0;
};

std::optional<Stream>& TheStream() {
    static std::optional<Stream> stream;
    return stream;
}

} // namespace

void SetImageStream(std::vector<std::uint8_t> bytes) {
    TheStream() = Stream{std::move(bytes), 0};
}

bool HasImageStream() {
    return TheStream().has_value();
}

std::size_t ImageStreamSize() {
    return TheStream() ? TheStream()->bytes.size() : 0;
}

std::size_t ImageStreamPosition() {
    return TheStream() ? TheStream()->position : 0;
}

std::int32_t ReadImageData(void* buffer, std::int32_t count) {
    auto& stream = TheStream();
    if (!stream || !buffer || count <= 0)
        return 0;
    // position never passes the size, so this cannot wrap. Reading 10 bytes with count 6 gives 6,
    // then 4, then 0.
    const std::size_t left = stream->bytes.size() - stream->position;
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(count), left);
    if (n == 0)
        return 0;
    std::memcpy(buffer, stream->bytes.data() + stream->position, n);
    stream->position += n;
    return static_cast<std::int32_t>(n);
}

std::int32_t FreeImageStream() {
    TheStream().reset();
    return 0;
}

} // namespace lm::pad
