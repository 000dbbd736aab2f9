/*
 * Encodes bitmaps as JPEG or BMP and writes them to a stream or a file. The stream function throws
 * on failure, while SaveBitmapToFile turns exceptions from encoding and writing into false.
 */
#include "engine/images/ImageFilesSave.h"

#include "platform/gfx/BmpCodec.h"
#include "platform/gfx/FileBytes.h"
#include "platform/gfx/JpegCodec.h"

#include <QIODevice>

#include <cctype>
#include <limits>
#include <string>

namespace lm {

int BitmapToJpegStream(const gfx::Bitmap& Bitmap, int Quality, QIODevice& Stream) {
    const std::vector<std::uint8_t> bytes = gfx::EncodeJpeg(Bitmap, Quality);
    const auto written = Stream.write(reinterpret_cast<const char*>(bytes.data()),
                                      static_cast<qint64>(bytes.size()));
    // QIODevice::write can return -1 or fewer bytes than asked for; either would leave an
    // incomplete JPEG.
    if (written != static_cast<qint64>(bytes.size()))
        throw gfx::ImageError("Cannot write the JPEG stream");
    // This is the size of the whole stream, not of the JPEG alone: 500 bytes written after an
    // existing 100 give 600.
    const qint64 size = Stream.size();
    Stream.seek(0);
    if (size > std::numeric_limits<int>::max())
        throw gfx::ImageError("JPEG stream too large");
    return static_cast<int>(size);
}

bool SaveBitmapToFile(gfx::Bitmap& Bitmap, const std::filesystem::path& FileName, int Quality) {
    if (Bitmap.Empty())
        return false;
    std::string ext = FileName.extension().string();
    // The cast to unsigned char is needed because tolower is undefined for negative char values.
    for (auto& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    try {
        if (ext == ".jpg") {
            // This changes the caller's bitmap, which stays 24-bit even if the write then fails.
            Bitmap.SetPixelFormat(gfx::PixelFormat::Bpp24);
            gfx::WriteFileBytes(FileName, gfx::EncodeJpeg(Bitmap, Quality));
            return true;
        }
        if (ext == ".bmp") {
            gfx::WriteBmpFile(Bitmap, FileName);
            return true;
        }
    } catch (const std::exception&) {
    }
    return false;
}

bool SaveImageToFile(gfx::Picture* Image, const std::filesystem::path& FileName, int Quality) {
    if (Image == nullptr)
        return false;
    return SaveBitmapToFile(Image->Bitmap(), FileName, Quality);
}

} // namespace lm
