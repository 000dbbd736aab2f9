#pragma once
// Drawing the records of a layout: every record onto the target and then, where later records
// read it, onto the shadow bitmap, and the common part of one record (its rectangle, the print
// rule, the dispatch to the drawing of its type).
#include "engine/render/RenderContext.h"
#include "platform/gfx/Canvas.h"
#include "platform/text/AnsiString.h"

namespace lm {

// Draws every record of Lines in order, each onto ctx's target and then onto the shadow
// bitmap (the records before the one being drawn, for opacity blending and the pictures'
// transparency). The offsets are the card offsets in millimetres. The shadow is kept only
// where later records read it: a record goes onto it clipped to what the records after it
// read, and there is none when no record reads it. When the target is a white 24-bit raster
// of exactly the shadow's size and origin and the header has no stripe texts, the target
// holds what the shadow would and serves as the shadow: each record is drawn once. Either way
// the bytes are those of every record drawn onto a white shadow of the whole card.
void DrawLayoutRecords(RenderContext& ctx, const AnsiStringList& lines, int mode,
                       double verticalOffset, double horizontalOffset);

// Draws record Index of Lines onto Canvas. CardWidth and CardHeight are the header's wid and
// hei in scaled millimetres. A record whose values cannot be used (a position that is not a
// number, no width or height, a colour or kind that is not a number) is skipped; the first
// such record of a rendering is reported in a message.
void DrawLayoutObject(RenderContext& ctx, int index, const AnsiStringList& lines, int mode,
                      gfx::Canvas& canvas, double verticalOffset, double horizontalOffset,
                      double cardWidth, double cardHeight);

// While one lives, DrawLayoutRecords draws every record a second time onto a white shadow
// bitmap of the whole card (the plain way, to compare with in tests). Not for concurrent use.
class SeparateShadowScope {
public:
    SeparateShadowScope();
    ~SeparateShadowScope();
    SeparateShadowScope(const SeparateShadowScope&) = delete;
    SeparateShadowScope& operator=(const SeparateShadowScope&) = delete;

private:
    bool before_;
};

// True when the record of type Type is left out in Mode by its prn value.
bool IsLeftOutByPrintRule(const AnsiString& type, const AnsiString& record, int mode);

} // namespace lm
