#pragma once
// A picture holder: empty, a bitmap, a JPEG picture, an icon or a metafile. Loading by file
// extension takes the registered kinds: .bmp, .ico, .wmf, .emf, .jpg and .jpeg.
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Metafile.h"

#include <QImage>
#include <QRectF>

#include <cstdint>
#include <filesystem>
#include <vector>

class QPainter;

namespace lm::gfx {

enum class PictureKind { None, Bitmap, Jpeg, Icon, Metafile };

class Picture {
public:
    PictureKind Kind() const { return kind_; }
    bool Empty() const { return Width() == 0 || Height() == 0; }
    int Width() const;
    int Height() const;

    // Throws ImageError for an unknown extension or unreadable content; the picture is then
    // unchanged.
    void LoadFromFile(const std::filesystem::path& path);
    // The same from bytes read elsewhere; Name gives only the extension.
    void LoadFromBytes(const std::vector<std::uint8_t>& bytes, const std::filesystem::path& name);

    void Clear();
    void Assign(const Bitmap& bitmap);
    void AssignJpeg(const Bitmap& decoded);
    void Assign(const Metafile& metafile);
    void AssignIcon(const QImage& icon);

    // The pixels of a bitmap or JPEG picture; nullptr for other kinds.
    const gfx::Bitmap* AsBitmap() const;
    const gfx::Metafile* AsMetafile() const {
        return kind_ == PictureKind::Metafile ? &metafile_ : nullptr;
    }
    const QImage* AsIcon() const { return kind_ == PictureKind::Icon ? &icon_ : nullptr; }

    // The picture's bitmap; any other kind is replaced by an empty bitmap first.
    gfx::Bitmap& Bitmap();

    // Draws the picture stretched into target (nearest-neighbour for pixels).
    void Draw(QPainter& painter, const QRectF& target) const;

private:
    PictureKind kind_ = PictureKind::None;
    gfx::Bitmap bitmap_;
    gfx::Metafile metafile_;
    QImage icon_;
};

// Draws Picture stretched into target on a bitmap (a 1-bit bitmap is drawn on in 24 bits and
// converted back).
void DrawPictureOnBitmap(const Picture& picture, gfx::Bitmap& bitmap, const QRectF& target);

} // namespace lm::gfx
