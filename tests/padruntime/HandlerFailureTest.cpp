// A pen handler of the signing window fails: the event barrier shows the failure's own text,
// and the window stays open with what was signed.
#include "padruntime/core/SigningWindow.h"
#include "platform/ui/EventBarrier.h"
#include "platform/ui/FakeUi.h"
#include "platform/ui/MessageBoxFlags.h"
#include "tests/support/SkippedQtFrames.h"

#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>

namespace lm::padrt {
namespace {

// Stands for a pen handler that cannot take the point.
class FailingPen : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress)
            throw std::runtime_error("the pen point was refused");
        return false;
    }
};

TEST(HandlerFailure, TheSigningWindow) {
    test::SkippedQtFrames skipped; // the escape below leaves what Qt's frames held
    SigningWindow window;
    window.resize(640, 480);
    window.show();
    SigningArea* area = window.Area();
    area->PenDown({10, 10});
    area->PenMove({50, 60});
    area->PenUp();
    FailingPen pen;
    area->installEventFilter(&pen);
    ui::FakeUi fake;
    ui::ScopedUi scope(fake);
    fake.ExpectMessageBox("the pen point was refused", std::nullopt, std::nullopt, ui::IDOK);
    QTest::mousePress(area, Qt::LeftButton, {}, QPoint(100, 100));
    fake.Verify();
    EXPECT_NE(fake.shown().at(0).flags & ui::MB_ICONERROR, 0u);
    EXPECT_EQ(ui::TakeEscapedExceptions(), std::vector<AnsiString>{"the pen point was refused"});
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(area->Strokes().strokes.size(), 1u);
    area->removeEventFilter(&pen);
    QTest::mouseRelease(area, Qt::LeftButton, {}, QPoint(100, 100));
}

} // namespace
} // namespace lm::padrt
