/*
 * Checks that ResetLayoutSettings puts the shared label sheet, list and magnetic stripe settings
 * back to their starting values after they were changed through the references the accessors
 * return.
 */
#include "editor/document/LayoutSettings.h"

#include <gtest/gtest.h>

namespace lm::editor {
namespace {

TEST(LayoutSettings, ResetRestoresTheValuesOfALoadedLibrary) {
    LabelSheet().LabelColumns = 5;
    LabelSheet().LabelSheetWidth = "100";
    ListLayout().ListTable = "Kund";
    MagStripe().MagTrack2 = "{Nr[DB]}";
    ResetLayoutSettings();
    EXPECT_EQ(LabelSheet().LabelColumns, 3);
    EXPECT_EQ(LabelSheet().LabelRows, 7);
    EXPECT_EQ(LabelSheet().LabelSheetWidth, "210");
    EXPECT_EQ(LabelSheet().LabelSheetHeight, "297");
    EXPECT_EQ(ListLayout().ListTable, "");
    EXPECT_EQ(MagStripe().MagTrack2, "");
}

} // namespace
} // namespace lm::editor
