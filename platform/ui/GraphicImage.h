#pragma once
// The windowless image control: a picture (a bitmap, or a vector picture such as a metafile)
// drawn at the top-left or stretched over the control, optionally transparent. It can own
// further image controls that are never shown (an untreated copy of its picture).
#include "platform/gfx/Bitmap.h"
#include "platform/ui/GraphicControl.h"

#include <memory>
#include <vector>

namespace lm::ui {

// A picture that is not a bitmap: its own size and drawing onto a canvas.
class VectorPicture {
public:
    virtual ~VectorPicture() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // Draws the picture stretched into Dest; false when it cannot be drawn.
    virtual bool Draw(gfx::Canvas& canvas, const gfx::Rect& dest) const = 0;
};

class ImageControl : public GraphicControl {
public:
    ImageControl();
    ~ImageControl() override;

    // True when the picture is a non-empty bitmap or a vector picture.
    bool HasPicture() const;
    bool IsVector() const { return vector_ != nullptr; }
    // The picture as a bitmap; a vector picture is dropped for an empty bitmap first.
    gfx::Bitmap& Bitmap();
    const gfx::Bitmap& Bitmap() const { return bitmap_; }
    void SetBitmap(gfx::Bitmap bitmap);
    const std::shared_ptr<const VectorPicture>& Vector() const { return vector_; }
    void SetVector(std::shared_ptr<const VectorPicture> picture);
    void ClearPicture();
    // Copies picture, Stretch and Transparent from Other.
    void AssignPicture(const ImageControl& other);
    int PictureWidth() const;
    int PictureHeight() const;
    // The picture stretched into Dest; a transparent bitmap leaves its transparent colour out.
    bool DrawPicture(gfx::Canvas& canvas, const gfx::Rect& dest) const;

    bool Stretch() const { return stretch_; }
    void SetStretch(bool s);
    // Also marks the bitmap transparent or opaque.
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool t);

    // Image controls owned by this one and never shown.
    ImageControl* AddOwnedImage();
    // The first owned image whose Hint equals Hint (ASCII letters without regard to case).
    ImageControl* FindOwnedImage(const AnsiString& hint) const;
    void DeleteOwnedImage(ImageControl* image);

    void Paint(gfx::Canvas& canvas) override;

private:
    gfx::Bitmap bitmap_;
    std::shared_ptr<const VectorPicture> vector_;
    bool stretch_ = false;
    bool transparent_ = false;
    std::vector<std::unique_ptr<ImageControl>> owned_;
};

} // namespace lm::ui
