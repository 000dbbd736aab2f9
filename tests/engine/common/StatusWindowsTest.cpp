#include "engine/common/DispStatus.h"
#include "engine/common/ProgressWindow.h"
#include "engine/common/SystemResources.h"
#include "tests/engine/support/PaintCounter.h"
#include "tests/support/CoreApplication.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>
#include <QStringList>
#include <QTest>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>

namespace lm {
namespace {

QString Title(QWidget* w) {
    return w->windowTitle();
}

// Counts the close events its object gets.
class CloseCounter : public QObject {
public:
    explicit CloseCounter(int& closes) : closes_(closes) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Close)
            ++closes_;
        return false;
    }

private:
    int& closes_;
};

TEST(ProgressWindow, StepsCountInTheCaptionOrTheLabel) {
    ShowProgress("Opening", 4);
    TdlgProgress* window = ProgressWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->height(), 84);
    EXPECT_EQ(window->width(), 392);
    EXPECT_EQ(Title(window), "Opening");

    // With a text, the count goes to the caption and the text to the label; without one, the count
    // goes to the label and the caption keeps its old number.
    StepProgressText("Layout 1");
    EXPECT_EQ(Title(window), "Opening (1/4)");
    EXPECT_EQ(window->lStat->text(), "Layout 1");

    StepProgress();
    EXPECT_EQ(window->lStat->text(), "2/4");
    EXPECT_EQ(Title(window), "Opening (1/4)");

    // Steps past the total are still counted in the text, but the bar stays at its maximum of 4.
    for (int i = 0; i < 3; ++i)
        StepProgress();
    EXPECT_EQ(window->lStat->text(), "5/4");
    EXPECT_EQ(window->ProgressBar1->value(), 4);

    // The open window is reused, and both the bar and the step count start over.
    ShowProgress("Again", 2);
    EXPECT_EQ(ProgressWindow(), window);
    EXPECT_EQ(window->ProgressBar1->value(), 0);
    StepProgress();
    EXPECT_EQ(window->lStat->text(), "1/2");

    HideProgress();
    EXPECT_EQ(ProgressWindow(), nullptr);
    // Stepping without a window must neither fail nor create one.
    StepProgressText("nothing shown");
    EXPECT_EQ(ProgressWindow(), nullptr);
}

using test::PaintCounter;

TEST(ProgressWindow, ManyStepsPaintSeldomButKeepTheCount) {
    // The window's own 50 ms periods start when it is shown: so does the time measured here.
    QElapsedTimer timer;
    timer.start();
    ShowProgress("Opening", 20000);
    TdlgProgress* window = ProgressWindow();
    ASSERT_NE(window, nullptr);
    PaintCounter counter;
    window->ProgressBar1->installEventFilter(&counter);
    for (int i = 0; i < 19999; ++i)
        StepProgress();
    const qint64 elapsed = timer.elapsed();
    EXPECT_EQ(window->lStat->text(), "19999/20000");
    // One paint per 50 ms at most, and one more for the first step.
    EXPECT_LE(counter.paints, 2 + elapsed / 50);
    StepProgress();
    EXPECT_EQ(window->lStat->text(), "20000/20000");
    EXPECT_EQ(window->ProgressBar1->value(), 20000);
    window->ProgressBar1->removeEventFilter(&counter);
    HideProgress();
}

TEST(DispStatus, ShowsOneWindowAndForgetsItWhenClosed) {
    ShowDispStatus("Registering \xC5", false);
    TdlgDispStatus* window = DispStatusWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->lStat->text(), QString::fromUtf8("Registering \xC3\x85"));
    EXPECT_EQ(window->lStat->toolTip(), window->lStat->text());
    // A fixed size: the user cannot drag its border.
    EXPECT_EQ(window->size(), QSize(392, 103));
    EXPECT_EQ(window->minimumSize(), QSize(392, 103));
    EXPECT_EQ(window->maximumSize(), QSize(392, 103));
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);

    ShowDispStatus("Second text", true);
    EXPECT_EQ(DispStatusWindow(), window);
    EXPECT_EQ(window->lStat->text(), "Second text");

    HideDispStatus();
    EXPECT_EQ(DispStatusWindow(), nullptr);
    HideDispStatus();

    // Closed by the user through the system menu: freed and forgotten.
    ShowDispStatus("x", false);
    const QPointer<TdlgDispStatus> closed = DispStatusWindow();
    DispStatusWindow()->close();
    EXPECT_EQ(DispStatusWindow(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closed.isNull());
    HideDispStatus();
}

// Hiding closes the window as the user's closing does: it gets the close and ends as a dialog
// once, and the next text opens a new window.
TEST(DispStatus, HidingClosesTheWindow) {
    ShowDispStatus("Registering", false);
    const QPointer<TdlgDispStatus> window = DispStatusWindow();
    ASSERT_FALSE(window.isNull());
    int closes = 0, finished = 0;
    CloseCounter counter(closes);
    window->installEventFilter(&counter);
    QObject::connect(window, &QDialog::finished, [&] { ++finished; });
    HideDispStatus();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(DispStatusWindow(), nullptr);
    ShowDispStatus("Again", false);
    ASSERT_NE(DispStatusWindow(), nullptr);
    EXPECT_TRUE(DispStatusWindow()->isVisible());
    EXPECT_EQ(DispStatusWindow()->lStat->text(), "Again");
    HideDispStatus();
}

// A host that runs a plain QCoreApplication gets no window and no failure: a widget there
// would end the process.
TEST(StatusWindows, NoneUnderAPlainCoreApplication) {
    if (!test::UnderCoreApplication()) {
        EXPECT_TRUE(test::PassesUnderCoreApplication());
        return;
    }
    ShowProgress("Opening", 3);
    EXPECT_EQ(ProgressWindow(), nullptr);
    StepProgressText("Layout 1");
    StepProgress();
    EXPECT_EQ(ProgressWindow(), nullptr);
    HideProgress();
    ShowDispStatus("Registrerar", true);
    EXPECT_EQ(DispStatusWindow(), nullptr);
    HideDispStatus();
    EXPECT_EQ(DispStatusWindow(), nullptr);
}

// Records the texts of the status label as they are painted, wherever the paint comes from.
class StatusPaints : public QObject {
public:
    QStringList texts;
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::Paint && object->objectName() == "lStat")
            if (auto* label = qobject_cast<QLabel*>(object))
                texts << label->text();
        return false;
    }
};

// The caller keeps working without returning to the event loop: a new text for the window on the
// screen is painted before the call returns.
TEST(DispStatus, ANewTextIsPaintedBeforeTheCallReturns) {
    ShowDispStatus("Registrerar", false);
    TdlgDispStatus* window = DispStatusWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QCoreApplication::processEvents();
    StatusPaints paints;
    qApp->installEventFilter(&paints);
    for (const char* text : {"Registrerar om", "Klart"}) {
        paints.texts.clear();
        ShowDispStatus(text, false);
        EXPECT_EQ(paints.texts, QStringList{text}) << text;
    }
    qApp->removeEventFilter(&paints);
    HideDispStatus();
}

// The status window is found among the top-level windows by its name.
TEST(DispStatus, IsNamedDlgDispStatus) {
    ShowDispStatus("Registering", false);
    QWidget* found = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "dlgDispStatus")
            found = w;
    EXPECT_EQ(found, DispStatusWindow());
    EXPECT_NE(found, nullptr);
    HideDispStatus();
}

// Both windows show centred on the screen at the height they show with, and later texts leave
// them where they are.
TEST(StatusWindows, ShowCentredOnTheScreen) {
    struct Case {
        const char* name;
        std::function<void()> show, hide;
        std::function<QWidget*()> window;
    } cases[] = {
        {"status", [] { ShowDispStatus("Registering", false); }, [] { HideDispStatus(); },
         [] { return static_cast<QWidget*>(DispStatusWindow()); }},
        {"progress", [] { ShowProgress("Opening", 4); }, [] { HideProgress(); },
         [] { return static_cast<QWidget*>(ProgressWindow()); }},
    };
    const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.show();
        QWidget* window = c.window();
        ASSERT_NE(window, nullptr);
        const QPoint offset = window->geometry().center() - centre;
        EXPECT_LE(std::abs(offset.x()), 2) << offset.x();
        EXPECT_LE(std::abs(offset.y()), 2) << offset.y();
        window->move(window->pos() + QPoint(30, 40));
        const QPoint moved = window->pos();
        c.show();
        EXPECT_EQ(window->pos(), moved);
        c.hide();
    }
}

TEST(SystemResources, UnknownKindsAndTheResourceHeapsAnswerMinusOne) {
    EXPECT_EQ(MemoryStatusValue(7), -1);
    EXPECT_EQ(MemoryStatusValue(-1), -1);
    EXPECT_GT(MemoryStatusValue(0), 0);
    EXPECT_EQ(GetFreeSystemResources(GfsrGdiResources), -1);
    EXPECT_FALSE(ResourcesAvailable());
}

} // namespace
} // namespace lm
