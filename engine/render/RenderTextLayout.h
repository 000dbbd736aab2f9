#pragma once
// Layout decisions of text drawing: line breaks, the direction in which lines advance at an
// angle, the start point that carries the alignment, and the automatic shrinking of a font
// until a line fits.
#include "engine/render/RenderTextFonts.h"
#include "platform/gfx/Canvas.h"
#include "platform/text/AnsiString.h"

#include <functional>

namespace lm {

// Every stored line break (byte 0xFF) as CR LF.
AnsiString LineBreaksToCrLf(const AnsiString& text);
bool HasCrLf(const AnsiString& text);
// Text split at CR LF.
AnsiStringList SplitCrLf(const AnsiString& text);

// The move of Distance pixels in the direction in which lines advance at Angle: down at 0
// (and any angle other than 90, 180, 270), right at 90, up at 180, left at 270.
gfx::Point LineAdvance(int angle, int distance);

// The point at which a line of width TextWidth starts in the box (X, Y, Width, Height) at
// Angle with the horizontal alignment (halves truncated toward zero).
gfx::Point TextStartPoint(int x, int y, int width, int height, TextHAlign align, int angle,
                          int textWidth);

// At most this many one-pixel steps follow the first shrink.
inline constexpr int kShrinkSteps = 30;

// When Text is wider than Available on Canvas: the font height divided by the ratio of the
// two, then raised one pixel at a time (at most kShrinkSteps times, calling Step after each)
// while the text is still too wide. The height never reaches 0 (the platform's default
// height): the smallest font is one pixel high. Returns the ascent the font lost (0 when
// the text fits).
int AutoShrinkFont(gfx::Canvas& canvas, const AnsiString& text, int available,
                   const std::function<void()>& step = {});

} // namespace lm
