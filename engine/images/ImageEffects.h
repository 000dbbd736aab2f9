#pragma once
// What an image object's picture becomes on the card: one colour made transparent, gray or
// line effects, and opacity against what lies under it. The untreated picture is kept in an
// owned image control whose Hint is "imCash", so the effects can be recomputed.
#include "platform/gfx/Canvas.h"
#include "platform/text/AnsiString.h"
#include "platform/ui/GraphicImage.h"

namespace lm {

inline constexpr const char* UntreatedCopyHint = "imCash";

// Effects asked for in the normalised record of the control's Hint, or an untreated copy.
bool ImageNeedsEffects(const ui::ImageControl& image);
// Frees the untreated copy, first putting its picture back when Restore; always true.
bool DropImageCache(ui::ImageControl& image, bool restore);
// Recomputes the picture of an image control on the card from Params (";"-separated items;
// empty: the control's Hint). True when a colour was made transparent.
bool ApplyImageEffects(ui::ImageControl& image, const AnsiString& params, bool useCache);
// Computes the picture of an image object for drawing at (X, Y, X + Width, Y + Height) of
// Canvas (may be null), composed with what the canvas holds there; the result is left as the
// control's picture.
bool DrawImageWithEffects(int x, int y, int width, int height, ui::ImageControl& image,
                          gfx::Canvas* canvas);
// What lies under Control in its container (the controls before it that overlap it), as a
// new 24-bit bitmap of the control's size.
bool RenderObjectsUnder(const ui::GraphicControl& control, gfx::Bitmap& bitmap);
// Keeps RenderObjectsUnder of Control until FreeBackgroundCache (while an opacity slider is
// dragged).
void CacheBackgroundUnder(const ui::GraphicControl& control);
void FreeBackgroundCache();
const gfx::Bitmap* BackgroundCache();

} // namespace lm
