#pragma once
// A marker on a ruler: a small triangle pointing at the card, 5 pixels across. Position
// markers (the current object's edges and middle) are dark red; the mouse marker is blue and
// on a vertical ruler 3 pixels high. It takes no mouse.
#include "platform/ui/GraphicControl.h"

namespace lm::editor {

class RulerMarker : public ui::GraphicControl {
public:
    // Horizontal: on a top ruler, pointing down; else on a left ruler, pointing right.
    RulerMarker(bool horizontal, bool mouse);

    bool Horizontal() const { return horizontal_; }
    bool MouseMarker() const { return mouse_; }
    // Pixels from the marker's left (top) edge to the point it marks.
    int Tip() const { return mouse_ && !horizontal_ ? 1 : 2; }
    gfx::Color Color() const;

    void Paint(gfx::Canvas& canvas) override;
    bool HitTest(int, int) const override { return false; }

private:
    bool horizontal_;
    bool mouse_;
};

} // namespace lm::editor
