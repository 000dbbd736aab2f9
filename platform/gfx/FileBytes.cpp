/*
 * Loads a whole file into memory and writes a buffer out as a whole file, reporting failure as
 * ImageError. Reading checks type and size before allocating; writing replaces the target only
 * once the data is complete.
 */
#include "platform/gfx/FileBytes.h"

#include "platform/gfx/Bitmap.h"
#include "platform/sys/TargetFile.h"

#include <QSaveFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lm::gfx {

std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& path, std::uint64_t maxBytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw ImageError("Cannot open " + path.string());
    // Closes the descriptor on each way out, including the throws below.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    // Asking the open descriptor, not the path, ties the answer to the file actually being read.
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
        // A result of 0 means the file became shorter than its measured size, which counts as
        // failure and not as a short result.
        if (n <= 0)
            throw ImageError("Cannot read " + path.string());
        done += static_cast<size_t>(n);
    }
    return bytes;
}

void WriteFileBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    if (const std::string problem = sys::TargetFileProblem(path); !problem.empty())
        throw ImageError("Cannot write " + path.string() + ": " + problem);
    // A temporary file beside the target, renamed over it once complete.
    QSaveFile out(QString::fromStdString(path.string()));
    if (!out.open(QIODevice::WriteOnly))
        throw ImageError("Cannot create " + path.string());
    const auto size = static_cast<qint64>(bytes.size());
    // commit runs only after a full write; without it QSaveFile discards the temporary file and
    // the old target stays.
    if (out.write(reinterpret_cast<const char*>(bytes.data()), size) != size || !out.commit())
        throw ImageError("Cannot write " + path.string());
}

} // namespace lm::gfx
