/*
 * Pictures are appended to one byte stream and found by a linear search of the index, so of two
 * equal names the one added first wins.
 */
#include "engine/layout/LayoutReadingImages.h"

#include "platform/text/CaseRules.h"

namespace lm {

void EmbeddedImageCache::Clear() {
    index_.clear();
    stream_.clear();
}

void EmbeddedImageCache::AddEmbeddedImage(const AnsiString& name, std::string_view bytes) {
    index_.push_back({name, stream_.size(), bytes.size()});
    stream_ += bytes;
}

bool EmbeddedImageCache::FindEmbeddedImage(const AnsiString& name) {
    for (const Entry& entry : index_) {
        if (SameTextAscii(entry.name, name)) {
            current_.assign(Bytes(entry));
            return true;
        }
    }
    return false;
}

std::string_view EmbeddedImageCache::Bytes(const Entry& entry) const {
    // The view points into stream_ and ends with the next change to it.
    return std::string_view(stream_).substr(entry.position, entry.length);
}

} // namespace lm
