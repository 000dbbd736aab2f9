// A shown editor window with a 100 x 80 mm card at 4 pixels per mm and a 1 mm grid, for the
// tests that click on the card.
#pragma once

#include "editor/window/EditorState.h"
#include "editor/window/TMain.h"

namespace lm::test {

inline void ShowCardOfFourPixelsPerMm(editor::TMain& window) {
    editor::GridStepX = 1.0;
    editor::GridStepY = 1.0;
    window.ShowCardArea();
    window.document().SetCardSizeMm("100", "80");
    window.SetCardPixelSize(400, 320);
    window.show();
}

} // namespace lm::test
