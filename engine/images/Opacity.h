#pragma once
// Constant-opacity drawing: an object is drawn over a saved copy of what lay under it and the
// copy is blended back with the weight the object's opacity leaves over. One blend at a time:
// a blend requested while another runs fails without drawing.
#include "platform/gfx/Canvas.h"

#include <cstdint>

namespace lm {

// Background weight of an opacity percent (clamped to 0..100): (100 - p) * 255 / 100 rounded
// halves to even (100 -> 0, 90 -> 26, 50 -> 128, 0 -> 255).
std::uint8_t OpacityToAlpha(int percent);

// Replaces the saved background by a 24-bit copy of Rect of Canvas (white where the canvas
// cannot be read back, as on a printer); none for an empty rectangle.
void SaveBackground(const gfx::Canvas& canvas, const gfx::Rect& rect);
void FreeSavedBackground();
// The saved background, or null.
const gfx::Bitmap* SavedBackground();

// Blends the source over Rect of Dest with constant Alpha: the same Rect of Src, or without
// Src the saved background from its top-left corner. False without a source, when the saved
// background is smaller than Rect, or while another blend runs.
bool AlphaBlendRect(std::uint8_t alpha, const gfx::Rect& rect, gfx::Canvas& dest,
                    const gfx::Canvas* src);
bool AlphaBlendRectPercent(int percent, const gfx::Rect& rect, gfx::Canvas& dest,
                           const gfx::Canvas* src);
// Src over the whole of Dest (Dest's size, from the top-left corners) with the alpha of
// Percent; false for an empty Dest or a Src smaller than Dest.
bool AlphaBlendBitmapPercent(int percent, gfx::Bitmap& dest, const gfx::Bitmap& src);

} // namespace lm
