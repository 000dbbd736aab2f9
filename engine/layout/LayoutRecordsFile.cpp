/*
 * Layout files go to and from disk as whole byte buffers here, and text is cut into lines only
 * after its limits have been checked. Loading reads the file, splits it and puts the path in front
 * of a limit error; saving joins the lines and hands the bytes to the platform's atomic writer. A
 * file that cannot be opened gives an empty optional, whereas a failed read or write, or text
 * beyond the limits, throws LayoutFileError.
 */
#include "engine/layout/LayoutRecordsFile.h"

#include "engine/layout/LayoutRecordsText.h"
#include "platform/sys/TargetFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lm {
namespace {

// The position of the first CR or LF from Start on; the text's size when there is none.
std::size_t LineEnd(std::string_view text, std::size_t start) {
    while (start < text.size() && text[start] != '\r' && text[start] != '\n') {
        ++start;
    }
    return start;
}

} // namespace

LayoutFileError LayoutFileNotOpened() {
    return LayoutFileError("cannot open the layout file", "layoutfilen kan inte öppnas");
}

std::optional<std::string> ReadFileBytes(const std::filesystem::path& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    struct stat st {};
    // A folder or device counts as not opened, because st_size is a usable starting size for the
    // buffer only with a regular file.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    // Read straight into the buffer; a file that grows meanwhile is read to its end.
    // One byte more than the size, so that the end is seen without growing the buffer.
    std::string bytes(static_cast<std::size_t>(st.st_size) + 1, '\0');
    std::size_t filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            bytes.resize(bytes.size() + 65536);
        }
        ssize_t n = ::read(fd, bytes.data() + filled, bytes.size() - filled);
        if (n < 0) {
            // A signal can interrupt the read before a byte arrives; the same range is then asked
            // for again.
            if (errno == EINTR) {
                continue;
            }
            // The message is built before the close, which may overwrite errno.
            const std::string rest = path.string() + ": " + std::strerror(errno);
            ::close(fd);
            throw LayoutFileError("cannot read " + rest, "kan inte läsa " + rest);
        }
        if (n == 0) {
            break;
        }
        filled += static_cast<std::size_t>(n);
    }
    bytes.resize(filled);
    ::close(fd);
    return bytes;
}

void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    WriteFileAtomically(path, std::span<const std::string_view>(&bytes, 1));
}

void WriteFileAtomically(const std::filesystem::path& path,
                         std::span<const std::string_view> pieces) {
    try {
        sys::WriteTargetFile(path, pieces);
    } catch (const sys::TargetFileError& e) {
        throw LayoutFileError(e.what(), e.swedish());
    }
}

AnsiStringList SplitLayoutLinesBounded(std::string_view text) {
    // One pass to check the limits and count the lines, one to fill a list of that size.
    std::size_t count = 0;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = LineEnd(text, start);
        ++count;
        // A line of exactly the limit passes. The count was raised just before, so the number in
        // the message starts from 1.
        if (end - start > kMaxLayoutLineLength) {
            const std::string line = std::to_string(count);
            const std::string limit = std::to_string(kMaxLayoutLineLength);
            throw LayoutFileError("line " + line + " is longer than " + limit + " bytes",
                                  "rad " + line + " är längre än " + limit + " byte");
        }
        if (count > kMaxLayoutLines) {
            const std::string limit = std::to_string(kMaxLayoutLines);
            throw LayoutFileError("more than " + limit + " lines", "fler än " + limit + " rader");
        }
        // LineEnd may have given the text's size: compare accepts that position and finds no CR
        // LF, so start lands one past the end and the loop stops. For "a\r\n\r\nb" the starts are
        // 0, 3 and 5, which gives the lines "a", "" and "b".
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    AnsiStringList lines;
    lines.reserve(count);
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = LineEnd(text, start);
        lines.emplace_back(text.substr(start, end - start));
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return lines;
}

std::optional<AnsiStringList> LoadTextLines(const std::filesystem::path& path) {
    // This stays outside the try because a read error already names the file and would otherwise
    // carry the path twice.
    std::optional<std::string> bytes = ReadFileBytes(path);
    if (!bytes) {
        return std::nullopt;
    }
    try {
        return SplitLayoutLinesBounded(*bytes);
    } catch (const LayoutFileError& e) {
        throw Prefixed<LayoutFileError>(path.string() + ": ", e);
    }
}

void SaveTextLines(const std::filesystem::path& path, const AnsiStringList& lines) {
    WriteFileAtomically(path, JoinLayoutLines(lines));
}

} // namespace lm
