/*
 * Draws a ruler marker as a filled triangle whose size, direction and colour follow from the two
 * constructor flags.
 */
#include "editor/window/RulerMarker.h"

#include "platform/gfx/Canvas.h"

#include <array>

namespace lm::editor {

RulerMarker::RulerMarker(bool horizontal, bool mouse) : horizontal_(horizontal), mouse_(mouse) {
    const int across = mouse && !horizontal ? 3 : 5;
    if (horizontal)
        SetBounds(0, 0, across, 6);
    else
        SetBounds(0, 0, 6, across);
    // Hidden until the panel has a position to show.
    SetVisible(false);
}

gfx::Color RulerMarker::Color() const {
    return mouse_ ? gfx::RgbColor(0, 0, 255) : gfx::RgbColor(128, 0, 0);
}

void RulerMarker::Paint(gfx::Canvas& canvas) {
    // The last pixel is at size minus one: a horizontal marker of 5 by 6 has corners (0,0), (4,0)
    // and its tip at (2,5); the vertical mouse marker of 6 by 3 has (0,0), (0,2) and (5,1).
    const int w = Width(), h = Height();
    canvas.Pen().SetColor(Color());
    canvas.Brush().SetColor(Color());
    canvas.Brush().SetStyle(gfx::BrushStyle::Solid);
    // The base lies on the ruler's far side, the tip on the edge facing the card.
    const std::array<gfx::Point, 3> points =
        horizontal_ ? std::array<gfx::Point, 3>{gfx::Point{0, 0}, gfx::Point{w - 1, 0},
                                                gfx::Point{Tip(), h - 1}}
                    : std::array<gfx::Point, 3>{gfx::Point{0, 0}, gfx::Point{0, h - 1},
                                                gfx::Point{w - 1, Tip()}};
    canvas.Polygon(points);
}

} // namespace lm::editor
