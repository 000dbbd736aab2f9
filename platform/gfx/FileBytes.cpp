#include "platform/gfx/FileBytes.h"

#include "platform/gfx/Bitmap.h"
#include "platform/sys/TargetFile.h"

#include <QSaveFile>

#include <fstream>

namespace lm::gfx {

std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& path, std::uint64_t maxBytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw ImageError("Cannot open " + path.string());
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0)
        throw ImageError("Cannot read " + path.string());
    if (static_cast<std::uint64_t>(size) > maxBytes)
        throw ImageError("File too large: " + path.string());
    in.seekg(0, std::ios::beg);
    std::vector<std::uint8_t> bytes(static_cast<size_t>(size));
    if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size))
        throw ImageError("Cannot read " + path.string());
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
    if (out.write(reinterpret_cast<const char*>(bytes.data()), size) != size || !out.commit())
        throw ImageError("Cannot write " + path.string());
}

} // namespace lm::gfx
