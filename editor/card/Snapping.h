#pragma once
// Grid snapping of card coordinates (pixels). A grid step in millimetres is one pixel step at
// the zoom, nearest(step x 4 x zoom); a coordinate snaps down (toward zero) to a whole number
// of that one pixel step, so snapping a snapped coordinate leaves it where it is.
namespace lm::editor {

// The pixel step of a grid step in millimetres; 0 when the grid is off (step 0 or less).
int GridPixelStep(double stepMm, double zoom);
// P snapped to the grid of StepMm; P itself when the grid is off.
int SnapCoordinate(int p, double stepMm, double zoom);
// P when Step < 1, else P - (P mod Step) with mod taking the sign of P.
int SnapToGrid(int step, int p);

} // namespace lm::editor
