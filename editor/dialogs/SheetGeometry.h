#pragma once
// The geometry the label-sheet and list settings imply, in editor pixels: 4 per millimetre
// times the zoom (quarter millimetres at zoom 1, the unit the settings store).
#include "editor/document/LayoutSettings.h"
#include "platform/gfx/CanvasTypes.h"

namespace lm::editor {

struct LabelSheetGeometry {
    double pitchX = 0; // distance between label origins across
    double pitchY = 0; // and down
    gfx::Rect cell;    // the first label's cell
};

// From the sheet size, the margins (either decimal separator) and the label counts; halves
// round to even. A count below 1 gives a pitch of 0 (the dialog refuses such counts).
LabelSheetGeometry DeriveLabelSheetGeometry(const LabelSheetSettings& sheet, double zoom);
// Stores the zoom-1 geometry in the settings' pitch and cell fields.
void StoreLabelSheetGeometry(LabelSheetSettings& sheet);

// The printable area of a list page: the page less its margins.
gfx::Rect DeriveListPrintRect(const ListLayoutSettings& list, double zoom);

} // namespace lm::editor
