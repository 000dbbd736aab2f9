/*
 * Moves layout files between disk and memory and splits their bytes into lines within fixed
 * limits. Loading runs from ReadFileBytes through SplitLayoutLinesBounded to a list of lines;
 * saving joins the lines and hands them to WriteFileAtomically. A write must keep its order: fill
 * the temporary file, flush it, close it, rename it, and only then release the guard. A missing
 * file is reported as nullopt, whereas failures during reading or writing throw LayoutFileError.
 */
#include "engine/layout/LayoutRecordsFile.h"

#include "engine/layout/LayoutRecordsText.h"
#include "platform/sys/TargetFile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>
#include <vector>

namespace lm {
namespace {

// Reads errno, so it must be called before any other call that could change it.
std::string ErrnoText(const std::string& what, const std::filesystem::path& path) {
    return what + " " + path.string() + ": " + std::strerror(errno);
}

// Closes a descriptor and removes the temporary file unless released.
class TempFileGuard {
public:
    TempFileGuard(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
    ~TempFileGuard() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        if (!released_) {
            ::unlink(path_.c_str());
        }
    }
    TempFileGuard(const TempFileGuard&) = delete;
    TempFileGuard& operator=(const TempFileGuard&) = delete;
    int fd() const { return fd_; }
    bool Close() {
        int fd = fd_;
        // Cleared before closing, so that the destructor does not close the same descriptor again,
        // even when close reports an error.
        fd_ = -1;
        return ::close(fd) == 0;
    }
    void Release() { released_ = true; }

private:
    int fd_;
    std::string path_;
    bool released_ = false;
};

// Writes every piece in order, up to IOV_MAX pieces per call, resuming after short writes.
void WritePieces(int fd, std::span<const std::string_view> pieces,
                 const std::filesystem::path& path) {
    std::vector<iovec> chunks;
    chunks.reserve(pieces.size());
    for (std::string_view piece : pieces) {
        // Empty pieces are dropped because a call with nothing but empty pieces would return 0,
        // which the loop below treats as a failure.
        if (!piece.empty()) {
            // iovec wants a non-const pointer, but writev only reads from it.
            chunks.push_back({const_cast<char*>(piece.data()), piece.size()});
        }
    }
    std::size_t next = 0;
    while (next < chunks.size()) {
        int count = static_cast<int>(std::min<std::size_t>(chunks.size() - next, IOV_MAX));
        ssize_t n = ::writev(fd, chunks.data() + next, count);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            throw LayoutFileError(ErrnoText("cannot write", path));
        }
        std::size_t written = static_cast<std::size_t>(n);
        // Skips the pieces that went out whole, then trims the one cut short. With pieces of 10
        // and 20 bytes and 15 written, the first is passed over and the second continues at byte 5
        // with 15 left.
        while (next < chunks.size() && written >= chunks[next].iov_len) {
            written -= chunks[next].iov_len;
            ++next;
        }
        if (written > 0) {
            chunks[next].iov_base = static_cast<char*>(chunks[next].iov_base) + written;
            chunks[next].iov_len -= written;
        }
    }
}

// The position of the first CR or LF from Start on; the text's size when there is none.
std::size_t LineEnd(std::string_view text, std::size_t start) {
    while (start < text.size() && text[start] != '\r' && text[start] != '\n') {
        ++start;
    }
    return start;
}

} // namespace

std::optional<std::string> ReadFileBytes(const std::filesystem::path& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    struct stat st {};
    // Opening a folder for reading can succeed, so the type is checked on the open descriptor;
    // anything but a regular file is answered like one that cannot be opened.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    // Read straight into the buffer; a file that grows meanwhile is read to its end.
    // One byte more than the size, so that the end is seen without growing the buffer.
    std::string bytes(static_cast<std::size_t>(st.st_size) + 1, '\0');
    std::size_t filled = 0;
    for (;;) {
        // True only when the file has outgrown the size taken above, as the spare byte otherwise
        // leaves room for the read that returns 0.
        if (filled == bytes.size()) {
            bytes.resize(bytes.size() + 65536);
        }
        ssize_t n = ::read(fd, bytes.data() + filled, bytes.size() - filled);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            // The message is built before close, which may overwrite errno.
            std::string message = ErrnoText("cannot read", path);
            ::close(fd);
            throw LayoutFileError(message);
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
    if (std::string problem = sys::TargetFileProblem(path); !problem.empty()) {
        throw LayoutFileError("cannot write " + path.string() + ": " + problem);
    }
    std::filesystem::path folder = path.parent_path();
    if (folder.empty()) {
        folder = ".";
    }
    // The temporary file sits beside the target because rename cannot cross file systems.
    std::string pattern = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
    // Replaces the X characters in pattern with the actual name, which the guard and the rename
    // then use.
    int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) {
        throw LayoutFileError(ErrnoText("cannot create a temporary file for", path));
    }
    TempFileGuard guard(fd, pattern);

    struct stat st {};
    mode_t mode = 0;
    if (::stat(path.c_str(), &st) == 0) {
        mode = st.st_mode & 07777;
    } else {
        // The mask can only be read by setting it, so it is put back at once. A new file then gets
        // the usual rights, for example 0644 with a mask of 022, instead of the owner-only rights
        // that mkostemp gives.
        mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::fchmod(fd, mode);

    WritePieces(fd, pieces, path);
    // The data is flushed before the rename, so that the target's name is not moved to contents
    // that have yet to reach the disk. If this fails, the guard removes the temporary file.
    if (::fsync(fd) != 0 || !guard.Close()) {
        throw LayoutFileError(ErrnoText("cannot write", path));
    }
    if (::rename(pattern.c_str(), path.c_str()) != 0) {
        throw LayoutFileError(ErrnoText("cannot replace", path));
    }
    // After the rename the temporary name is gone, so there is nothing left to unlink.
    guard.Release();
}

AnsiStringList SplitLayoutLinesBounded(std::string_view text) {
    // One pass to check the limits and count the lines, one to fill a list of that size.
    std::size_t count = 0;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = LineEnd(text, start);
        ++count;
        if (end - start > kMaxLayoutLineLength) {
            throw LayoutFileError("line " + std::to_string(count) + " is longer than " +
                                  std::to_string(kMaxLayoutLineLength) + " bytes");
        }
        if (count > kMaxLayoutLines) {
            throw LayoutFileError("more than " + std::to_string(kMaxLayoutLines) + " lines");
        }
        // CR LF counts as one break, a lone CR or LF as one too. At the end of the text the
        // comparison fails and start moves past the size, which ends the loop. "a\r\n\r\nb" gives
        // "a", "" and "b"; a final break adds no empty line.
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
    // Stays outside the try block because its errors already name the path.
    std::optional<std::string> bytes = ReadFileBytes(path);
    if (!bytes) {
        return std::nullopt;
    }
    try {
        return SplitLayoutLinesBounded(*bytes);
    } catch (const LayoutFileError& e) {
        throw LayoutFileError(path.string() + ": " + e.what());
    }
}

void SaveTextLines(const std::filesystem::path& path, const AnsiStringList& lines) {
    WriteFileAtomically(path, JoinLayoutLines(lines));
}

} // namespace lm
