#pragma once
// Settings of the open layout that live beside its objects: the label sheet, the list layout,
// the magnetic-stripe texts and the chip layout. The layout header and list record readers and
// writers load and store them; their dialogs edit them. One editor runs at a time, so each is
// one process-wide value; ResetLayoutSettings() restores the values the library loads with.
#include "platform/gfx/CanvasTools.h"
#include "platform/gfx/CanvasTypes.h"
#include "platform/text/AnsiString.h"

#include <cstdint>

namespace lm::editor {

// Lengths are millimetres as text (either decimal separator); pitches and rectangles are in
// quarter millimetres (the editor's pixels at zoom 1).
struct LabelSheetSettings {
    AnsiString LabelSheetTable;
    AnsiString LabelSheetWidth = "210";
    AnsiString LabelSheetHeight = "297";
    AnsiString LabelMarginTop = "0";    // emt
    AnsiString LabelMarginBottom = "0"; // emb
    AnsiString LabelMarginLeft = "0";   // eml
    AnsiString LabelMarginRight = "0";  // emr
    std::int32_t LabelColumns = 3;      // etk
    std::int32_t LabelRows = 7;         // etr
    double LabelPitchX = 0;
    double LabelPitchY = 0;
    bool LabelTableHidden = false;
    gfx::Rect LabelCellRect;
};

struct ListLayoutSettings {
    AnsiString ListTable;
    AnsiString ListPageWidth;
    AnsiString ListPageHeight;
    AnsiString ListMarginTop;
    AnsiString ListMarginBottom;
    AnsiString ListMarginLeft;
    AnsiString ListMarginRight;
    AnsiString ListColumnFields; // each field part followed by TAB; empty = variable columns
    AnsiString ListColumnWidths; // each width followed by TAB, same order
    AnsiString ListHeadFontSize;
    AnsiString ListRowHeight;
    AnsiString ListRowFontSize;
    AnsiString ListLineWidth;
    gfx::Font ListHeadFont;
    gfx::Font ListRowFont;
    gfx::Color ListLineColor = 0;
    bool ListColumnLines = false;
    bool ListRowLines = false;
    bool ListTableHidden = false;
    gfx::Rect ListPrintRect;
    std::int32_t ListRowCount = 0;
    gfx::Color ListBackColor = 0xFFFFFF;
    // Item index of the list dialog's orientation combo chosen last; kept for the next run.
    int LastOrientationIndex = 0;
};

struct MagStripeSettings {
    AnsiString MagTrack1;
    AnsiString MagTrack2;
    AnsiString MagTrack3;
    AnsiString ChipLayoutName;
};

LabelSheetSettings& LabelSheet();
ListLayoutSettings& ListLayout();
MagStripeSettings& MagStripe();

// The settings a new list layout starts with, both fonts Font; the others are left as they are.
void SetListDefaults(ListLayoutSettings& list, const gfx::Font& font);
// The list settings of a layout that brings none of its own: SetListDefaults on nothing left
// from an earlier list, in the font a read list record starts from (Arial, 8 points), so that
// they read back as they were written.
ListLayoutSettings DefaultListSettings();

// Back to the values at library load (tests, and the end of an editing call when wanted).
void ResetLayoutSettings();

} // namespace lm::editor
