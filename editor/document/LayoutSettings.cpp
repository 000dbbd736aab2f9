/*
 * Holds the three groups of settings as process-wide values and hands out references; a reset
 * assigns in place, so references taken earlier see the restored values.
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

void ResetLayoutSettings() {
    labelSheet = LabelSheetSettings{};
    listLayout = ListLayoutSettings{};
    magStripe = MagStripeSettings{};
}

} // namespace lm::editor
