#pragma once
// Text groups: texts with the same grp value laid out side by side on the first member's
// baseline, left to right, or right to left when the first member is right-aligned.
#include "platform/gfx/Canvas.h"
#include "platform/text/AnsiString.h"

#include <optional>

namespace lm {

struct RenderContext;

struct GroupPlace {
    int left = 0;
    std::optional<int> top; // absent for the first member, which keeps its own
};

// Where member Index of Lines is drawn in its group (grp compared without regard to case
// among the "ftx" and "dtx" records). Fonts are measured on Canvas, which keeps the font of
// the last member measured.
GroupPlace GroupPosition(const RenderContext& ctx, int index, const AnsiStringList& lines,
                         gfx::Canvas& canvas);

} // namespace lm
