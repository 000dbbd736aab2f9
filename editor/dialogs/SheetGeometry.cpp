#include "editor/dialogs/SheetGeometry.h"

#include "engine/common/StringHelpers.h"
#include "platform/text/Rounding.h"

namespace lm::editor {

namespace {

double Pixels(const AnsiString& millimetres, double zoom) {
    return StrToFloatAnySep(millimetres) * 4 * zoom;
}

int Round(double value) {
    return RoundToPixels(value);
}

} // namespace

LabelSheetGeometry DeriveLabelSheetGeometry(const LabelSheetSettings& sheet, double zoom) {
    LabelSheetGeometry g;
    g.cell.Top = Round(Pixels(sheet.LabelMarginTop, zoom));
    g.cell.Left = Round(Pixels(sheet.LabelMarginLeft, zoom));
    // Width 210, side margins of 10 and 2 columns at zoom 1: (840 - (40 + 40)) / 2 = 380, so the
    // cell runs from 40 to 420.
    if (sheet.LabelColumns >= 1)
        g.pitchX = (Pixels(sheet.LabelSheetWidth, zoom) -
                    (Pixels(sheet.LabelMarginRight, zoom) + g.cell.Left)) /
                   sheet.LabelColumns;
    if (sheet.LabelRows >= 1)
        g.pitchY = (Pixels(sheet.LabelSheetHeight, zoom) -
                    (Pixels(sheet.LabelMarginBottom, zoom) + g.cell.Top)) /
                   sheet.LabelRows;
    g.cell.Right = Round(g.cell.Left + g.pitchX);
    g.cell.Bottom = Round(g.cell.Top + g.pitchY);
    return g;
}

void StoreLabelSheetGeometry(LabelSheetSettings& sheet) {
    const LabelSheetGeometry g = DeriveLabelSheetGeometry(sheet, 1.0);
    sheet.LabelPitchX = g.pitchX;
    sheet.LabelPitchY = g.pitchY;
    sheet.LabelCellRect = g.cell;
}

gfx::Rect DeriveListPrintRect(const ListLayoutSettings& list, double zoom) {
    gfx::Rect r;
    r.Left = Round(Pixels(list.ListMarginLeft, zoom));
    r.Top = Round(Pixels(list.ListMarginTop, zoom));
    // Subtracts before scaling, so the edge is rounded once: (210 - 10) * 4 = 800.
    r.Right = Round(
        (StrToFloatAnySep(list.ListPageWidth) - StrToFloatAnySep(list.ListMarginRight)) * 4 * zoom);
    r.Bottom =
        Round((StrToFloatAnySep(list.ListPageHeight) - StrToFloatAnySep(list.ListMarginBottom)) *
              4 * zoom);
    return r;
}

} // namespace lm::editor
