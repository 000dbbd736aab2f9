// A handler of the editor window and of a dialog fails (the helper it calls throws): the event
// barrier shows the failure's own text, and the window stays open and goes on working.
#include "editor/dialogs/dlgListProp.h"
#include "editor/window/TMain.h"
#include "platform/ui/EventBarrier.h"
#include "platform/ui/MessageBoxFlags.h"
#include "tests/support/FailingUi.h"
#include "tests/support/SkippedQtFrames.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace lm::editor {
namespace {

using test::ExpectReportedAndAlive;

TEST(HandlerFailure, TheEditorWindowShowsTheFailureAndStaysOpen) {
    test::SkippedQtFrames skipped; // the escape below leaves what Qt's frames held
    TMain window;
    window.MakeEditingDialog();
    window.ShowCardArea();
    window.show();
    ASSERT_TRUE(window.btLayoutProperties->isEnabled());
    test::FailingUi failing("no layout properties today");
    ui::ScopedUi scope(failing);
    QTest::mouseClick(window.btLayoutProperties, Qt::LeftButton);
    ExpectReportedAndAlive(failing, window);
    EXPECT_EQ(window.result(), 0);
    // The window goes on: the properties open again (and are cancelled by the service).
    QTest::mouseClick(window.btLayoutProperties, Qt::LeftButton);
    EXPECT_TRUE(ui::TakeEscapedExceptions().empty());
    EXPECT_TRUE(window.isVisible());
}

TEST(HandlerFailure, ADialogShowsTheFailureAndStaysOpen) {
    test::SkippedQtFrames skipped; // the escape below leaves what Qt's frames held
    TdlgListProp dialog;
    dialog.show();
    dialog.findChild<QRadioButton*>("rbColFixed")->click();
    test::FailingUi failing("no column dialog today");
    ui::ScopedUi scope(failing);
    QTest::mouseClick(dialog.findChild<QToolButton*>("btNew"), Qt::LeftButton);
    ExpectReportedAndAlive(failing, dialog);
    EXPECT_EQ(dialog.findChild<QTreeWidget*>("lvCol")->topLevelItemCount(), 0);
    EXPECT_EQ(dialog.result(), 0);
}

} // namespace
} // namespace lm::editor
