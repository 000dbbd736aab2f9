/*
 * Drives the debug message helpers against a fake user interface, so that no real box opens. A
 * test installs the fake, states the box it expects, calls the helper and then lets the fake
 * verify the match.
 */
#include "engine/common/DebugMessage.h"

#include "platform/ui/Application.h"
#include "platform/ui/FakeUi.h"
#include "platform/ui/MessageBoxFlags.h"

#include <QCursor>
#include <QWidget>
#include <gtest/gtest.h>

namespace lm {
namespace {

using namespace ui;

TEST(DebugMessage, SystemModalInformationBoxWithoutOwnerEvenWithAnActiveForm) {
    QWidget form;
    SetActiveFormOverride(&form);
    struct Restore {
        // Declared after form, so it is destroyed first and clears the override while the widget
        // still exists; otherwise later tests could see a dangling active form.
        ~Restore() { SetActiveFormOverride(std::nullopt); }
    } restore;
    FakeUi fake;
    ScopedUi scoped(fake);
    fake.ExpectMessageBox("x = 5", "String", 0x1040u, IDOK);
    ShowDebugMessage("x = 5");
    fake.Verify();
    EXPECT_EQ(fake.shown().at(0).owner, nullptr);
    EXPECT_FALSE(fake.shown().at(0).ownerIsApplicationWindow);
}

TEST(DebugMessage, FmtFormatsTheText) {
    FakeUi fake;
    ScopedUi scoped(fake);
    fake.ExpectMessageBox("x = 5, y = ab", "String", 0x1040u, IDOK);
    ShowDebugMessageFmt("x = %d, y = %s", 5, AnsiString("ab"));
    fake.Verify();
}

TEST(DebugMessage, CursorPositionIsTheScreenPosition) {
    QCursor::setPos(37, 41);
    EXPECT_EQ(CursorPosX(), QCursor::pos().x());
    EXPECT_EQ(CursorPosY(), QCursor::pos().y());
}

} // namespace
} // namespace lm
