/*
 * Reads a whole file into memory through POSIX calls and hands writes to sys::WriteTargetFile,
 * with file errors on both sides reaching the caller as ImageError.
 */
#include "platform/gfx/FileBytes.h"

#include "platform/gfx/Bitmap.h"
#include "platform/sys/TargetFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lm::gfx {

std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& path, std::uint64_t maxBytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw ImageError("Cannot open " + path.string());
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    // Type and size come from the open descriptor, so they describe the very file being read even
    // if the path is replaced meanwhile.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0)
        throw ImageError("Cannot read " + path.string());
    if (static_cast<std::uint64_t>(st.st_size) > maxBytes)
        throw ImageError("File too large: " + path.string());
    std::vector<std::uint8_t> bytes(static_cast<size_t>(st.st_size));
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        // Zero means the file became shorter than its measured size, which is an error too, since
        // the rest of the buffer would stay zeros.
        if (n <= 0)
            throw ImageError("Cannot read " + path.string());
        done += static_cast<size_t>(n);
    }
    return bytes;
}

void WriteFileBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    try {
        sys::WriteTargetFile(
            path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    } catch (const sys::TargetFileError& e) {
        throw ImageError(e.what());
    }
}

} // namespace lm::gfx
