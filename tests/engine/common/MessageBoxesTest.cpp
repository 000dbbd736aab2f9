/*
 * Checks which caption, flags and owner the message box routines pass on, using a fake user
 * interface that records each request and returns a prepared answer. The choice of owner hangs on
 * the active form, which the tests override: a form owns the box itself, while without one the
 * application window owns it and the box becomes system modal. Pending events run before that
 * choice is made.
 */
#include "engine/common/MessageBoxes.h"

#include "platform/ui/Application.h"
#include "platform/ui/FakeUi.h"

#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace lm {
namespace {

using namespace ui;

class MessageBoxesTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousTitle_ = ApplicationTitle();
        SetApplicationTitle("Kortlayout");
        // A null override means that no form is active; the empty optional in TearDown instead
        // removes the override, so the two are not interchangeable.
        SetActiveFormOverride(nullptr);
    }
    void TearDown() override {
        SetActiveFormOverride(std::nullopt);
        SetApplicationTitle(previousTitle_);
    }
    FakeUi fake_;
    // Declared after fake_, because it is built from it and must be destroyed before it.
    ScopedUi scoped_{fake_};
    AnsiString previousTitle_;
};

TEST_F(MessageBoxesTest, CaptionsAndFlagsOfEachRoutine) {
    struct Case {
        const char* name;
        std::function<int()> call;
        AnsiString caption;
        unsigned flags; // as shown without an active form
    };
    // An empty caption falls back to the application title set in SetUp. Style and icon arrive in
    // either order or are left out, and the system modal flag is added in each case as no form is
    // active.
    const Case cases[] = {
        {"MsgBox captioned", [] { return MsgBox("t", "Egen", MB_YESNO, MB_ICONQUESTION); }, "Egen",
         MB_YESNO | MB_ICONQUESTION | MB_SYSTEMMODAL},
        {"MsgBox uncaptioned", [] { return MsgBox("t", "", MB_OKCANCEL); }, "Kortlayout",
         MB_OKCANCEL | MB_SYSTEMMODAL},
        {"MsgBoxFlags", [] { return MsgBoxFlags("t", MB_ICONWARNING, MB_YESNOCANCEL); },
         "Kortlayout", MB_ICONWARNING | MB_YESNOCANCEL | MB_SYSTEMMODAL},
        {"MsgBoxIcon", [] { return MsgBoxIcon("t", MB_ICONERROR); }, "Kortlayout",
         MB_ICONERROR | MB_SYSTEMMODAL},
        {"ShowInfo", [] { return ShowInfo("t"); }, "Kortlayout",
         MB_ICONINFORMATION | MB_SYSTEMMODAL},
    };
    for (const Case& c : cases) {
        // IDNO is the answer even for boxes without a No button, so a match shows that the routine
        // hands the result back unchanged.
        fake_.ExpectMessageBox("t", c.caption, c.flags, IDNO);
        EXPECT_EQ(c.call(), IDNO) << c.name;
    }
    fake_.Verify();
}

TEST_F(MessageBoxesTest, WithoutActiveFormTheApplicationWindowOwnsASystemModalBox) {
    fake_.ExpectMessageBox("Hej", std::nullopt, std::nullopt, IDOK);
    MsgBox("Hej", "", MB_OK);
    const MessageBoxRequest& shown = fake_.shown().at(0);
    EXPECT_EQ(shown.owner, nullptr);
    EXPECT_TRUE(shown.ownerIsApplicationWindow);
    EXPECT_TRUE(shown.flags & MB_SYSTEMMODAL);
}

TEST_F(MessageBoxesTest, AnActiveFormOwnsTheBoxAfterPendingMessagesRan) {
    QWidget form;
    SetActiveFormOverride(&form);
    bool pendingRan = false;
    // A zero timer fires only when events are processed, so the flag proves that MsgBox ran the
    // pending ones.
    QTimer::singleShot(0, [&] { pendingRan = true; });
    fake_.ExpectMessageBox("Hej", "Kortlayout", MB_YESNO, IDYES);
    EXPECT_EQ(MsgBox("Hej", "", MB_YESNO), IDYES);
    EXPECT_TRUE(pendingRan);
    const MessageBoxRequest& shown = fake_.shown().at(0);
    EXPECT_EQ(shown.owner, &form);
    EXPECT_FALSE(shown.ownerIsApplicationWindow);
    EXPECT_FALSE(shown.flags & MB_SYSTEMMODAL);
}

TEST_F(MessageBoxesTest, AFormClosedByPendingMessagesDoesNotOwnTheBox) {
    // Created on the heap because the timer callback deletes it while MsgBox is still running.
    auto* form = new QWidget;
    SetActiveFormOverride(form);
    // The form vanishes between the call and the display. MsgBox must look up the active form
    // after running events; a pointer fetched earlier would name a deleted widget as owner.
    QTimer::singleShot(0, [&] {
        SetActiveFormOverride(nullptr);
        delete form;
    });
    fake_.ExpectMessageBox("Hej", std::nullopt, MB_OK | MB_SYSTEMMODAL, IDOK);
    MsgBox("Hej");
    EXPECT_EQ(fake_.shown().at(0).owner, nullptr);
    EXPECT_TRUE(fake_.shown().at(0).ownerIsApplicationWindow);
}

TEST_F(MessageBoxesTest, ShowInfoFmtFormatsTheText) {
    fake_.ExpectMessageBox("3 filer i Kort", "Kortlayout", MB_ICONINFORMATION | MB_SYSTEMMODAL,
                           IDOK);
    EXPECT_EQ(ShowInfoFmt("%d filer i %s", 3, AnsiString("Kort")), IDOK);
    fake_.Verify();
}

} // namespace
} // namespace lm
