/*
 * Holds one picture, either a bitmap or a shared vector picture, and draws it at its own size from
 * the top-left or stretched over the control. Setting one kind empties the other, and the size and
 * drawing methods look at the vector first. Paint only picks the rectangle and leaves the drawing
 * to DrawPicture, which callers can also use with another canvas or rectangle.
 */
#include "platform/ui/GraphicImage.h"

#include "platform/text/CaseRules.h"

#include <algorithm>

namespace lm::ui {

ImageControl::ImageControl() = default;
ImageControl::~ImageControl() = default;

bool ImageControl::HasPicture() const {
    return vector_ || !bitmap_.Empty();
}

// This method requests no repaint for edits made through the returned reference.
gfx::Bitmap& ImageControl::Bitmap() {
    if (vector_) {
        vector_.reset();
        bitmap_ = gfx::Bitmap();
    }
    return bitmap_;
}

void ImageControl::SetBitmap(gfx::Bitmap bitmap) {
    vector_.reset();
    bitmap_ = std::move(bitmap);
    Invalidate();
}

void ImageControl::SetVector(std::shared_ptr<const VectorPicture> picture) {
    vector_ = std::move(picture);
    bitmap_ = gfx::Bitmap();
    Invalidate();
}

void ImageControl::ClearPicture() {
    vector_.reset();
    bitmap_ = gfx::Bitmap();
    Invalidate();
}

void ImageControl::AssignPicture(const ImageControl& other) {
    StateChanged();
    vector_ = other.vector_;
    bitmap_ = other.bitmap_;
    stretch_ = other.stretch_;
    transparent_ = other.transparent_;
    Invalidate();
}

int ImageControl::PictureWidth() const {
    return vector_ ? vector_->Width() : bitmap_.Width();
}
int ImageControl::PictureHeight() const {
    return vector_ ? vector_->Height() : bitmap_.Height();
}

bool ImageControl::DrawPicture(gfx::Canvas& canvas, const gfx::Rect& dest) const {
    if (dest.IsEmpty())
        return false;
    if (vector_)
        return vector_->Draw(canvas, dest);
    if (bitmap_.Empty())
        return false;
    canvas.StretchDraw(dest, bitmap_);
    return true;
}

void ImageControl::SetStretch(bool s) {
    // The stamp rises even when the value stays the same; the repaint below is requested only on a
    // real change.
    StateChanged();
    if (s == stretch_)
        return;
    stretch_ = s;
    Invalidate();
}

void ImageControl::SetTransparent(bool t) {
    StateChanged();
    transparent_ = t;
    bitmap_.Transparent = t;
    Invalidate();
}

ImageControl* ImageControl::AddOwnedImage() {
    // Each image sits behind its own pointer, so a returned address survives growth of the vector
    // and stays valid until DeleteOwnedImage or the end of this control.
    owned_.push_back(std::make_unique<ImageControl>());
    owned_.back()->SetVisible(false);
    return owned_.back().get();
}

ImageControl* ImageControl::FindOwnedImage(const AnsiString& hint) const {
    for (const auto& img : owned_)
        if (SameTextAscii(img->Hint(), hint))
            return img.get();
    return nullptr;
}

void ImageControl::DeleteOwnedImage(ImageControl* image) {
    // Matches by address: null or an image not owned here removes nothing, while a match is
    // destroyed.
    owned_.erase(std::remove_if(owned_.begin(), owned_.end(),
                                [&](const auto& p) { return p.get() == image; }),
                 owned_.end());
}

void ImageControl::Paint(gfx::Canvas& canvas) {
    if (!HasPicture())
        return;
    const gfx::Rect dest = stretch_ ? gfx::Rect{0, 0, Width(), Height()}
                                    : gfx::Rect{0, 0, PictureWidth(), PictureHeight()};
    DrawPicture(canvas, dest);
}

} // namespace lm::ui
