// Every editor dialog's widgets as the user finds them: as the form makes them, and filled as
// the editor opens them. Each state is compared with its reference in widget-states/.
#include "editor/card/Selection.h"
#include "editor/dialogs/dlgCardSize.h"
#include "editor/dialogs/dlgDataImageLocation.h"
#include "editor/dialogs/dlgEditCol.h"
#include "editor/dialogs/dlgEditField.h"
#include "editor/dialogs/dlgEditText.h"
#include "editor/dialogs/dlgEtikProp.h"
#include "editor/dialogs/dlgFelSokvag.h"
#include "editor/dialogs/dlgImFxLines.h"
#include "editor/dialogs/dlgListProp.h"
#include "editor/dialogs/dlgMag.h"
#include "editor/dialogs/dlgMove.h"
#include "editor/dialogs/dlgObjectList.h"
#include "editor/dialogs/dlgPasteSpec.h"
#include "editor/dialogs/dlgPreViewLayouts.h"
#include "editor/dialogs/dlgTextAsLabel.h"
#include "editor/document/LayoutSettings.h"
#include "engine/controls/TjuRotateLabel.h"
#include "platform/text/Cp1252.h"
#include "platform/ui/FakeUi.h"
#include "platform/ui/MessageBoxFlags.h"
#include "tests/editor/card/CardFixture.h"
#include "tests/editor/dialogs/DialogStateCases.h"
#include "tests/editor/dialogs/DialogTestSupport.h"
#include "tests/support/PointSeparator.h"
#include "tests/support/WidgetStates.h"

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace lm::editor {
namespace {

using lm::test::MatchesWidgetStates;

using states::DialogCase;
using states::kDialogs;
using states::kFurtherFillings;

TEST(DialogStates, EveryDialogFreshAndFilled) {
    lm::test::PointSeparator point;
    std::vector<const DialogCase*> all;
    for (const DialogCase& c : kDialogs)
        all.push_back(&c);
    for (const DialogCase& c : kFurtherFillings)
        all.push_back(&c);
    for (const DialogCase* c : all) {
        SCOPED_TRACE(c->name);
        const std::unique_ptr<QDialog> dialog = c->make();
        EXPECT_TRUE(
            MatchesWidgetStates(*dialog, std::string("editor/widget-states/") + c->name + ".txt"));
    }
}

// The layout chooser once its thumbnails are made, with the second one chosen.
TEST(DialogStates, LayoutChooserFilled) {
    lm::ui::FakeUi fake;
    lm::ui::ScopedUi scoped{fake};
    lm::test::TempFolder folder;
    TdlgPreViewLayouts d;
    ASSERT_EQ(states::FillLayoutChooser(d, folder), 3);
    EXPECT_TRUE(
        MatchesWidgetStates(d, "editor/widget-states/dlgPreViewLayouts-filled.txt",
                            {{lm::test::LiteralPattern(folder.path().string()), "<folder>"}}));
    fake.Verify();
}

// OK with a row count that is no whole number: the dialog stays, the rows box takes the keys.
TEST(DialogStates, LabelSheetDialogAfterABadCount) {
    lm::test::PointSeparator point;
    lm::ui::FakeUi fake;
    lm::ui::ScopedUi scoped{fake};
    TdlgEtikProp d;
    d.Fill(LabelSheetSettings{}, {"Kund"});
    d.findChild<QLineEdit*>("eRows")->setText("x");
    fake.ExpectMessageBox(std::nullopt, std::nullopt, std::nullopt, lm::ui::IDOK);
    d.btOKClick();
    EXPECT_TRUE(MatchesWidgetStates(d, "editor/widget-states/dlgEtikProp-bad-count.txt"));
    fake.Verify();
}

TEST(DialogStates, ObjectList) {
    lm::test::PointSeparator point;
    states::ObjectListOnACard list;
    EXPECT_TRUE(MatchesWidgetStates(*list.dialog, "editor/widget-states/dlgObjectList.txt"));
    // Only the shapes, the selected one among them.
    list.dialog->findChild<QComboBox*>("cbToolFilter")->setCurrentIndex(4);
    list.dialog->cbToolFilterChange();
    EXPECT_TRUE(MatchesWidgetStates(*list.dialog, "editor/widget-states/dlgObjectList-shapes.txt"));
}

} // namespace
} // namespace lm::editor
