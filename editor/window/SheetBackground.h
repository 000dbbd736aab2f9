#pragma once
// The background pictures the editor draws behind a label-sheet or list layout: the sheet
// with its label grid and first label, or the list page with its heads and rows. Both are
// drawn at the card panel's size in pixels (4 per millimetre times the zoom).
#include "editor/document/LayoutSettings.h"
#include "platform/gfx/Bitmap.h"

namespace lm::editor {

// Grey sheet, dotted label grid from the stored pitches (quarter millimetres used as
// pixels), silver margins that are not 0 and the first label in silver.
gfx::Bitmap DrawLabelSheetBackground(const LabelSheetSettings& sheet, int width, int height,
                                     double zoom);

struct ListBackground {
    gfx::Bitmap picture;
    int rowCount = 0; // rows fitted on the page (at least one)
};

// Silver page with the print area in white, the head line, column lines and heads (fixed
// or variable columns) and numbered rows until the print area is full.
ListBackground DrawListBackground(const ListLayoutSettings& list, int width, int height,
                                  double zoom);

} // namespace lm::editor
