/*
 * Holds one picture of any supported kind and draws it or reports its size according to kind_.
 * Loading picks a decoder by file extension, and the decoded result goes through one of the assign
 * methods, which clear the old content before setting the kind and its member. Bitmaps and JPEGs
 * share bitmap_, so kind_ alone tells them apart. DrawPictureOnBitmap paints through the same Draw
 * that other painters use.
 */
#include "platform/gfx/Picture.h"

#include "platform/gfx/BmpCodec.h"
#include "platform/gfx/FileBytes.h"
#include "platform/gfx/JpegCodec.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <cctype>
#include <string>

namespace lm::gfx {

namespace {

// Keeps the leading dot, so "A.JPG" gives ".jpg" and a name without an extension gives an empty
// string. The lambda takes unsigned char because tolower is undefined for negative values.
std::string LowerExtension(const std::filesystem::path& path) {
    std::string ext = path.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

QImage ReadIcon(const std::vector<std::uint8_t>& bytes) {
    QByteArray data(reinterpret_cast<const char*>(bytes.data()),
                    static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "ico");
    // The size is checked before read() decodes the pixels; a reader that cannot tell the size
    // skips this check and goes on to decode.
    const QSize size = reader.size();
    if (size.isValid())
        CheckBitmapSize(size.width(), size.height());
    QImage image = reader.read();
    if (image.isNull())
        throw ImageError("Invalid icon: " + reader.errorString().toStdString());
    return image;
}

} // namespace

int Picture::Width() const {
    switch (kind_) {
    case PictureKind::Bitmap:
    case PictureKind::Jpeg:
        return bitmap_.Width();
    case PictureKind::Icon:
        return icon_.width();
    case PictureKind::Metafile:
        return metafile_.Width();
    default:
        return 0;
    }
}

int Picture::Height() const {
    switch (kind_) {
    case PictureKind::Bitmap:
    case PictureKind::Jpeg:
        return bitmap_.Height();
    case PictureKind::Icon:
        return icon_.height();
    case PictureKind::Metafile:
        return metafile_.Height();
    default:
        return 0;
    }
}

namespace {

void CheckKnownExtension(const std::string& ext) {
    if (ext != ".bmp" && ext != ".jpg" && ext != ".jpeg" && ext != ".ico" && ext != ".wmf" &&
        ext != ".emf")
        throw ImageError("Unknown picture file extension (" + ext + ")");
}

} // namespace

void Picture::LoadFromFile(const std::filesystem::path& path) {
    // Checked here as well as in LoadFromBytes, so an unknown extension fails before the file is
    // opened.
    CheckKnownExtension(LowerExtension(path));
    LoadFromBytes(ReadFileBytes(path, kMaxPictureFileBytes), path);
}

void Picture::LoadFromBytes(const std::vector<std::uint8_t>& bytes,
                            const std::filesystem::path& name) {
    const std::string ext = LowerExtension(name);
    CheckKnownExtension(ext);
    // Each decoder finishes before its assign method clears anything, so data it rejects by
    // throwing leaves the previous picture in place. The last branch can only be .wmf or .emf, as
    // other extensions were refused above.
    if (ext == ".bmp")
        Assign(ReadBmp(bytes));
    else if (ext == ".jpg" || ext == ".jpeg")
        AssignJpeg(DecodeJpeg(bytes));
    else if (ext == ".ico")
        AssignIcon(ReadIcon(bytes));
    else
        Assign(Metafile::FromBytes(bytes));
}

void Picture::Clear() {
    kind_ = PictureKind::None;
    bitmap_ = gfx::Bitmap();
    metafile_ = gfx::Metafile();
    icon_ = QImage();
}

void Picture::Assign(const gfx::Bitmap& bitmap) {
    Clear();
    kind_ = PictureKind::Bitmap;
    bitmap_ = bitmap;
}

void Picture::AssignJpeg(const gfx::Bitmap& decoded) {
    Clear();
    kind_ = PictureKind::Jpeg;
    bitmap_ = decoded;
}

void Picture::Assign(const gfx::Metafile& metafile) {
    Clear();
    kind_ = PictureKind::Metafile;
    metafile_ = metafile;
}

void Picture::AssignIcon(const QImage& icon) {
    Clear();
    kind_ = PictureKind::Icon;
    icon_ = icon;
}

const gfx::Bitmap* Picture::AsBitmap() const {
    return kind_ == PictureKind::Bitmap || kind_ == PictureKind::Jpeg ? &bitmap_ : nullptr;
}

// Gives a bitmap to edit, changing the picture's kind if needed: a JPEG keeps its pixels but
// becomes a plain bitmap, while an icon, metafile or empty picture is replaced by an empty bitmap.
// Use AsBitmap to look without this change.
gfx::Bitmap& Picture::Bitmap() {
    if (kind_ != PictureKind::Bitmap) {
        const bool keep = kind_ == PictureKind::Jpeg;
        // Copied out first because Clear empties bitmap_.
        gfx::Bitmap pixels = keep ? bitmap_ : gfx::Bitmap();
        Clear();
        kind_ = PictureKind::Bitmap;
        bitmap_ = pixels;
    }
    return bitmap_;
}

void Picture::Draw(QPainter& painter, const QRectF& target) const {
    if (Empty() || target.isEmpty())
        return;
    switch (kind_) {
    case PictureKind::Bitmap:
    case PictureKind::Jpeg:
        painter.drawImage(target, bitmap_.Image());
        break;
    case PictureKind::Icon:
        painter.drawImage(target, icon_);
        break;
    case PictureKind::Metafile:
        metafile_.Draw(painter, target);
        break;
    default:
        break;
    }
}

void DrawPictureOnBitmap(const Picture& picture, gfx::Bitmap& bitmap, const QRectF& target) {
    if (bitmap.Empty() || picture.Empty())
        return;
    const bool mono = bitmap.Format() == PixelFormat::Bpp1;
    // A 1-bit bitmap is widened so that the picture is painted in colour and reduced to 1 bit
    // once, at the end.
    if (mono)
        bitmap.SetPixelFormat(PixelFormat::Bpp24);
    {
        // The inner block ends the painter before the format changes back, since a painter must
        // not be active on an image that is being replaced.
        QPainter painter(&bitmap.Image());
        picture.Draw(painter, target);
    }
    if (mono)
        bitmap.SetPixelFormat(PixelFormat::Bpp1);
}

} // namespace lm::gfx
