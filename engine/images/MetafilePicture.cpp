/*
 * Lets an image control draw a metafile as a vector picture, and builds such a picture from a
 * file's bytes.
 */
#include "engine/images/MetafilePicture.h"

#include "platform/gfx/Canvas.h"

#include <QPainter>

namespace lm {

bool MetafilePicture::Draw(gfx::Canvas& canvas, const gfx::Rect& dest) const {
    if (dest.IsEmpty())
        return false;
    bool drawn = false;
    const QRectF target(dest.Left, dest.Top, dest.Width(), dest.Height());
    // The drawing result comes back through the captured variable, which stays false if the
    // callback does not run.
    canvas.PaintNative([&](QPainter& painter) { drawn = metafile_.Draw(painter, target); });
    return drawn;
}

std::shared_ptr<const ui::VectorPicture> ReadMetafilePicture(const std::string& bytes) {
    try {
        const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
        return std::make_shared<MetafilePicture>(
            gfx::Metafile::FromBytes(std::span<const std::uint8_t>(data, bytes.size())));
    } catch (const std::exception&) {
        return nullptr;
    }
}

} // namespace lm
