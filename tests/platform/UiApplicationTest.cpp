/*
 * Exercises the application-level helpers against the QApplication that already runs the tests:
 * its ownership, title, active form and event pump. Title and form override outlive a call, so the
 * tests put them back.
 */
#include "platform/ui/Application.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace lm::ui {
namespace {

TEST(UiApplication, UsesTheExistingApplication) {
    EXPECT_EQ(EnsureApplication(), qApp);
    ReleaseApplication(); // not ours: left alone
    EXPECT_NE(QCoreApplication::instance(), nullptr);
}

TEST(UiApplication, TitleDefaultsToTheExecutableName) {
    EXPECT_EQ(ApplicationTitle(), "test_platform");
    SetApplicationTitle("Kort\xE5");
    EXPECT_EQ(ApplicationTitle(), "Kort\xE5");
    SetApplicationTitle("test_platform");
}

// The override has three states: a form, nullptr for "no active form", and nullopt, which hands
// the answer back to Qt.
TEST(UiApplication, ActiveFormOverride) {
    QWidget form;
    SetActiveFormOverride(&form);
    EXPECT_EQ(ActiveForm(), &form);
    SetActiveFormOverride(nullptr);
    EXPECT_EQ(ActiveForm(), nullptr);
    SetActiveFormOverride(std::nullopt);
    EXPECT_EQ(ActiveForm(), QApplication::activeWindow());
}

TEST(UiApplication, ProcessMessagesRunsPendingEventsAndRefusesReentry) {
    int outer = 0, inner = 0;
    QTimer::singleShot(0, [&] {
        ++outer;
        QTimer::singleShot(0, [&] { ++inner; });
        ProcessMessages(); // nested: refused, the inner timer stays pending
    });
    ProcessMessages();
    EXPECT_EQ(outer, 1);
    EXPECT_EQ(inner, 0);
    // The outer callback has returned, so this pass is no longer nested and can run the timer left
    // pending.
    ProcessMessages();
    EXPECT_EQ(inner, 1);
}

} // namespace
} // namespace lm::ui
