#pragma once
// The Qt side of the card's input: gives the card's mouse events, those of every object's
// control and those of the selection frames to the input controller, shows the frames'
// cursors, and keeps the original platform's double-click order (down, up, double click,
// down with the double flag, up). The card does the hit testing from the top and keeps the
// mouse on the pressed control until the buttons are released.
#include "editor/card/CardInput.h"

#include <functional>

namespace lm::editor {

class CardMouseRouting {
public:
    // Settings: the grid, zoom and MoveDirect in force, read at every frame press.
    CardMouseRouting(CardInput& input, std::function<DragSettings()> settings);
    ~CardMouseRouting();
    CardMouseRouting(const CardMouseRouting&) = delete;
    CardMouseRouting& operator=(const CardMouseRouting&) = delete;

    // Gives the object's control the object handlers (new objects get them when added).
    void WireObject(LayoutObject& object);

private:
    CardInput& input_;
    std::function<DragSettings()> settings_;
    std::function<void(LayoutObject&)> previousAdded_;
};

} // namespace lm::editor
