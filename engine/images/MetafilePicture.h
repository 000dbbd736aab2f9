#pragma once
// A metafile as the image control's vector picture.
#include "platform/gfx/Metafile.h"
#include "platform/ui/GraphicImage.h"

#include <memory>
#include <string>

namespace lm {

class MetafilePicture : public ui::VectorPicture {
public:
    explicit MetafilePicture(gfx::Metafile metafile) : metafile_(std::move(metafile)) {}
    int Width() const override { return metafile_.Width(); }
    int Height() const override { return metafile_.Height(); }
    // Drawn by the canvas's painter: vectors on a printer, pixels on a bitmap.
    bool Draw(gfx::Canvas& canvas, const gfx::Rect& dest) const override;
    const gfx::Metafile& Metafile() const { return metafile_; }

private:
    gfx::Metafile metafile_;
};

// The picture of a WMF, placeable WMF or EMF file's bytes; null when they are not one.
std::shared_ptr<const ui::VectorPicture> ReadMetafilePicture(const std::string& bytes);

} // namespace lm
