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

namespace lm::sys {

namespace {

// As many links as the system itself follows before it gives up (ELOOP).
constexpr int kMaxLinks = 40;

// "What Path: reason" in both languages, with the reason of errno.
TargetFileError ErrnoError(const std::string& what, const char* swedish,
                           const std::filesystem::path& path) {
    const std::string reason = std::strerror(errno);
    return TargetFileError(what + " " + path.string() + ": " + reason,
                           std::string(swedish) + " " + path.string() + ": " + reason);
}

// What stands in the way of writing a file, in both languages; empty when nothing does.
struct Problem {
    std::string english;
    std::string swedish;
};

Problem LeadsNowhere(const std::string& name) {
    return {name + " is a link that leads nowhere",
            name + " är en länk som inte leder till någon fil"};
}

Problem ProblemOf(const std::filesystem::path& path) {
    if (path.empty())
        return {"no file name given", "inget filnamn angivet"};
    struct stat st {};
    const std::string name = path.string();
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ELOOP)
            return LeadsNowhere(name);
        return {}; // missing (or a dangling link): written as a new file
    }
    if (S_ISDIR(st.st_mode))
        return {name + " is a folder", name + " är en mapp"};
    if (!S_ISREG(st.st_mode))
        return {name + " is not a regular file", name + " är ingen vanlig fil"};
    // A file nobody may write is write-protected also for the superuser, whom access() lets by.
    if (::access(path.c_str(), W_OK) != 0 || (st.st_mode & 0222) == 0)
        return {name + " is write-protected", name + " är skrivskyddad"};
    return {};
}

// Closes a descriptor and removes the temporary file unless released.
class TempFileGuard {
public:
    TempFileGuard(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
    ~TempFileGuard() {
        if (fd_ >= 0)
            ::close(fd_);
        if (!released_)
            ::unlink(path_.c_str());
    }
    TempFileGuard(const TempFileGuard&) = delete;
    TempFileGuard& operator=(const TempFileGuard&) = delete;
    int fd() const { return fd_; }
    bool Close() {
        const int fd = fd_;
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
        if (!piece.empty())
            chunks.push_back({const_cast<char*>(piece.data()), piece.size()});
    }
    std::size_t next = 0;
    while (next < chunks.size()) {
        const int count = static_cast<int>(std::min<std::size_t>(chunks.size() - next, IOV_MAX));
        const ssize_t n = ::writev(fd, chunks.data() + next, count);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            throw ErrnoError("cannot write", "kan inte skriva", path);
        auto written = static_cast<std::size_t>(n);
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

} // namespace

std::filesystem::path ResolveTargetFile(const std::filesystem::path& path) {
    std::filesystem::path file = path;
    for (int links = 0;; ++links) {
        struct stat st {};
        if (::lstat(file.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return file;
        if (links == kMaxLinks) {
            const Problem loop = LeadsNowhere(path.string());
            throw TargetFileError(loop.english, loop.swedish);
        }
        std::error_code ec;
        const std::filesystem::path next = std::filesystem::read_symlink(file, ec);
        if (ec)
            throw TargetFileError("cannot read the link " + file.string() + ": " + ec.message(),
                                  "kan inte läsa länken " + file.string() + ": " + ec.message());
        file = next.is_absolute() ? next : file.parent_path() / next;
    }
}

std::string TargetFileProblem(const std::filesystem::path& path) {
    return ProblemOf(path).english;
}

void WriteTargetFile(const std::filesystem::path& path, std::string_view bytes,
                     unsigned newFileMode) {
    WriteTargetFile(path, std::span<const std::string_view>(&bytes, 1), newFileMode);
}

void WriteTargetFile(const std::filesystem::path& path, std::span<const std::string_view> pieces,
                     unsigned newFileMode) {
    if (const Problem problem = ProblemOf(path); !problem.english.empty())
        throw TargetFileError("cannot write " + path.string() + ": " + problem.english,
                              "kan inte skriva " + path.string() + ": " + problem.swedish);
    const std::filesystem::path file = ResolveTargetFile(path);
    std::filesystem::path folder = file.parent_path();
    if (folder.empty())
        folder = ".";
    std::string pattern = (folder / ("." + file.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0)
        throw ErrnoError("cannot create a temporary file for",
                         "kan inte skapa en tillfällig fil för", path);
    TempFileGuard guard(fd, pattern);

    struct stat st {};
    mode_t mode = 0;
    if (::stat(file.c_str(), &st) == 0) {
        mode = st.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = static_cast<mode_t>(newFileMode) & 07777 & ~mask;
    }
    ::fchmod(fd, mode);

    WritePieces(fd, pieces, path);
    if (::fsync(fd) != 0 || !guard.Close())
        throw ErrnoError("cannot write", "kan inte skriva", path);
    if (::rename(pattern.c_str(), file.c_str()) != 0)
        throw ErrnoError("cannot replace", "kan inte ersätta", path);
    guard.Release();
    // The rename itself lasts once the folder is on the disk.
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

} // namespace lm::sys
