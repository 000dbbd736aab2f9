#pragma once
// The pictures embedded in the packed layout being rendered, kept in memory: an index of
// name, position and length over one byte stream, and a copy of the picture last found.
#include "platform/text/AnsiString.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace lm {

class EmbeddedImageCache {
public:
    struct Entry {
        AnsiString name;
        std::size_t position = 0;
        std::size_t length = 0;
    };

    void Clear();
    // Room for Bytes more picture bytes.
    void Reserve(std::size_t bytes) { stream_.reserve(stream_.size() + bytes); }
    // Appends Bytes to the stream with an index entry.
    void AddEmbeddedImage(const AnsiString& name, std::string_view bytes);
    // Copies the first picture named Name (A-Z without regard to case) into the current
    // picture; false (current picture kept) when there is none.
    bool FindEmbeddedImage(const AnsiString& name);
    const std::string& CurrentPicture() const { return current_; }
    const std::vector<Entry>& Index() const { return index_; }
    std::string_view Bytes(const Entry& entry) const;

private:
    std::vector<Entry> index_;
    std::string stream_;
    std::string current_;
};

} // namespace lm
