/*
 * Holds the label sheet, list and magnetic-stripe settings as three file-local values and hands
 * out references to them, so a change made through one reference shows in the next read anywhere
 * in the process.
 */
#include "editor/document/LayoutSettings.h"

namespace lm::editor {

namespace {
LabelSheetSettings labelSheet;
ListLayoutSettings listLayout;
MagStripeSettings magStripe;
} // namespace

LabelSheetSettings& LabelSheet() {
    return labelSheet;
}

ListLayoutSettings& ListLayout() {
    return listLayout;
}

MagStripeSettings& MagStripe() {
    return magStripe;
}

void SetListDefaults(ListLayoutSettings& list, const gfx::Font& font) {
    list.ListPageWidth = "210";
    list.ListPageHeight = "297";
    list.ListMarginTop = "20";
    list.ListMarginBottom = "10";
    list.ListMarginLeft = "20";
    list.ListMarginRight = "10";
    list.ListColumnFields.clear();
    list.ListColumnWidths.clear();
    list.ListHeadFontSize = "11";
    list.ListRowHeight.clear();
    list.ListRowFontSize = "11";
    list.ListLineWidth = "0,25";
    list.ListHeadFont = font;
    list.ListRowFont = font;
    list.ListBackColor = gfx::kWhite;
    list.ListLineColor = gfx::kBlack;
    list.ListColumnLines = true;
    list.ListRowLines = true;
}

ListLayoutSettings DefaultListSettings() {
    ListLayoutSettings list;
    SetListDefaults(list, gfx::Font());
    return list;
}

void ResetLayoutSettings() {
    // Assigning fresh values in place keeps references taken earlier valid. The list page texts
    // come back empty here, not as 210 by 297; SetListDefaults sets those.
    labelSheet = LabelSheetSettings{};
    listLayout = ListLayoutSettings{};
    magStripe = MagStripeSettings{};
}

} // namespace lm::editor
