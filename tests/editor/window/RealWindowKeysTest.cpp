// The editor run as a dialog (as EditLayout runs it, with OK as the default button) on a real
// display, driven by real keys and mouse clicks: what is typed into the layout properties and
// the property bars (run by ctest under xvfb-run with LM_REAL_WINDOW=1; skipped elsewhere).
#include "editor/window/TMain.h"
#include "platform/ui/EventBarrier.h"
#include "platform/ui/FakeUi.h"
#include "platform/ui/GraphicContainer.h"
#include "platform/ui/MessageBoxFlags.h"
#include "tests/support/RealWindow.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QWindow>
#include <gtest/gtest.h>

namespace lm::editor {
namespace {

using test::RealWindows;
using test::RunEventsUntil;

bool Shown(QWidget& w) {
    return w.windowHandle() != nullptr && w.windowHandle()->isExposed() && w.isActiveWindow();
}

// The editor as EditLayout shows it, on a card of 85.6 x 54 mm.
struct EditingWindow {
    TMain window;
    bool ok = false;
    bool okClicked = false;

    EditingWindow() {
        window.MakeEditingDialog();
        window.document().SetCardSizeMm("85.60", "54.00");
        window.SetCardPixelSize(window.document().CardWidthPixels(),
                                window.document().CardHeightPixels());
        window.ShowCardArea();
        QObject::connect(window.btOK, &QPushButton::clicked, [this] { okClicked = true; });
        window.resize(1100, 700);
        window.show();
        window.activateWindow();
        ok = RunEventsUntil([&] { return Shown(window); });
    }
};

TEST(RealWindow, LayoutPropertiesRefuseAWidthThatIsNoNumberAndTheEditorGoesOn) {
    if (!RealWindows())
        GTEST_SKIP() << "needs a display (run under xvfb-run with LM_REAL_WINDOW=1)";
    EditingWindow e;
    ASSERT_TRUE(e.ok);
    ui::FakeUi fake;
    ui::ScopedUi scope(fake);
    bool stayedOpen = false;
    fake.ExpectModal([&](QDialog& d) {
        d.show();
        d.activateWindow();
        EXPECT_TRUE(RunEventsUntil([&] { return Shown(d); }));
        auto* size = d.findChild<QComboBox*>("cbSize");
        auto* width = d.findChild<QLineEdit*>("eWidth");
        // "Egen", the last size, makes the size editable.
        QTest::mouseClick(d.findChild<QLineEdit*>("eBG"), Qt::LeftButton);
        size->setFocus();
        QTest::keyClick(size, Qt::Key_End);
        EXPECT_EQ(size->currentText(), "Egen");
        EXPECT_TRUE(width->isEnabled());
        QTest::mouseClick(width, Qt::LeftButton);
        QTest::keyClick(width, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(width, "abc");
        fake.ExpectMessageBox("'abc' is not a valid floating point value", std::nullopt,
                              std::nullopt, ui::IDOK);
        QTest::mouseClick(d.findChild<QPushButton*>("btOK"), Qt::LeftButton);
        RunEventsUntil([] { return false; }, 100);
        stayedOpen = d.isVisible();
        test::SaveGrab(d.grab().toImage(), "editor-layout-properties-refused.png");
        EXPECT_TRUE(width->hasFocus());
        QTest::mouseClick(d.findChild<QPushButton*>("btCancel"), Qt::LeftButton);
        return d.result();
    });
    QTest::mouseClick(e.window.btLayoutProperties, Qt::LeftButton);
    fake.Verify();
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(ui::TakeEscapedExceptions().empty());
    EXPECT_TRUE(e.window.isVisible());
    EXPECT_FALSE(e.okClicked);
    EXPECT_FALSE(e.window.FPropertiesAccepted);
    EXPECT_EQ(e.window.pCard->width(), 342);
    EXPECT_EQ(e.window.pCard->height(), 216);
}

} // namespace
} // namespace lm::editor
