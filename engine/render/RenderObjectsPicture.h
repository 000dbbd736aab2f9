#pragma once
// Picture records: fixed pictures ("fim", embedded in the packed layout or on disk) and
// dynamic pictures ("pho": a picture named by card data, the signature or the photo), with
// rotation, effects, opacity and anchors.
#include "engine/render/RenderContext.h"
#include "platform/gfx/Canvas.h"
#include "platform/text/AnsiString.h"
#include "platform/ui/GraphicImage.h"

namespace lm {

void DrawFixedPictureObject(RenderContext& ctx, const AnsiString& record, gfx::Canvas& canvas);
void DrawDynamicPictureObject(RenderContext& ctx, const AnsiString& record, gfx::Canvas& canvas);

// The picture name a "DB" data picture looks for: the expanded special text, or the card
// data value of the field named by dat, cut to or (when it is an integer) padded with zeros
// to the length after "[DB]".
AnsiString DataPictureName(const RenderContext& ctx, const AnsiString& record);

// Draws the picture of Image for Record in ctx.objectRect on Canvas: turned by ang, with the
// record's effects against the shadow bitmap, fitted by rat and pos; in a print mode on a
// device that takes device-independent bitmaps it goes out as one. FileName tells a metafile
// by its extension (empty: dat).
void DrawImageObject(RenderContext& ctx, const AnsiString& record, gfx::Canvas& canvas,
                     ui::ImageControl& image, AnsiString fileName);

} // namespace lm
