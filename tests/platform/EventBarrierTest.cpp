// The barrier between Qt's event loop and the handlers: what a handler lets escape is shown
// in a message box and the window goes on.
#include "platform/ui/EventBarrier.h"
#include "platform/text/TranslatedError.h"
#include "platform/ui/Application.h"
#include "platform/ui/FakeUi.h"
#include "platform/ui/MessageBoxFlags.h"
#include "tests/support/SkippedQtFrames.h"

#include <QCloseEvent>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>
#include <stdexcept>

namespace lm::ui {
namespace {

// Has no base class and carries no text, so a report of it can only use a fixed message. The last
// case of the click test expects exactly that.
struct NotAStdException {};

class ClosingRefused : public QWidget {
protected:
    // A close event starts out accepted, and the throw leaves before anything calls ignore(). The
    // window therefore stays open only if whoever catches the exception also refuses the close.
    void closeEvent(QCloseEvent*) override { throw std::runtime_error("cannot close"); }
};

// The other tests let exceptions leave Qt handlers, which Qt itself does not support, so they
// depend on this application object being the one in place.
TEST(EventBarrier, TheTestProcessRunsTheGuardedApplication) {
    EXPECT_TRUE(EventBarrierInstalled());
    EXPECT_NE(dynamic_cast<GuardedApplication*>(EnsureApplication()), nullptr);
}

TEST(EventBarrier, AFailingClickHandlerIsReportedAndTheWindowStays) {
    test::SkippedQtFrames skipped; // the escape below leaves what Qt's frames held
    struct Case {
        const char* name;
        std::function<void()> handler;
        AnsiString shown;
    };
    // The translated text is written with the code point U+00E4 but expected as the single byte
    // E4, so the conversion is compared too. The last literal is split because a hex escape takes
    // every hex digit after it: unsplit, the "ffa" of the next part would be read into \xE4.
    const Case cases[] = {
        {"std::exception", [] { throw std::runtime_error("'abc' is not a valid value"); },
         "'abc' is not a valid value"},
        // Our own errors speak Swedish in windows.
        {"translated", [] { throw TranslatedError("cannot be read", "kan inte l\u00e4sas"); },
         "kan inte l\xE4sas"},
        {"translated without Swedish", [] { throw TranslatedError("cannot be read"); },
         "cannot be read"},
        {"other", [] { throw NotAStdException(); },
         "Ett ok\xE4nt fel intr\xE4"
         "ffade."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        auto* button = new QPushButton("OK", &window);
        (new QVBoxLayout(&window))->addWidget(button);
        int clicks = 0;
        QObject::connect(button, &QPushButton::clicked, [&] {
            ++clicks;
            c.handler();
        });
        window.show();
        FakeUi fake;
        ScopedUi scope(fake);
        fake.ExpectMessageBox(c.shown, ApplicationTitle(), std::nullopt, IDOK);
        QTest::mouseClick(button, Qt::LeftButton);
        fake.Verify();
        // An assertion rather than an expectation, because the next line indexes the first entry.
        ASSERT_EQ(fake.shown().size(), 1u);
        // The system-modal bit is masked out, so the check holds with or without it.
        EXPECT_EQ(fake.shown()[0].flags & ~MB_SYSTEMMODAL, MB_OK | MB_ICONERROR);
        // Taking the list also empties it: after the second click the take below expects one
        // entry, not two.
        EXPECT_EQ(TakeEscapedExceptions(), std::vector<AnsiString>{c.shown});
        // The window and the button go on working.
        EXPECT_TRUE(window.isVisible());
        fake.ExpectMessageBox(c.shown, std::nullopt, std::nullopt, IDOK);
        QTest::mouseClick(button, Qt::LeftButton);
        fake.Verify();
        EXPECT_EQ(clicks, 2);
        EXPECT_EQ(TakeEscapedExceptions().size(), 1u);
    }
}

TEST(EventBarrier, AWindowWhoseCloseHandlerFailsStaysOpen) {
    test::SkippedQtFrames skipped; // the escape below leaves what Qt's frames held
    ClosingRefused window;
    window.show();
    FakeUi fake;
    ScopedUi scope(fake);
    fake.ExpectMessageBox("cannot close", std::nullopt, std::nullopt, IDOK);
    // close() returns false when the close event was refused, so this covers the caller's view and
    // isVisible() the window's state.
    EXPECT_FALSE(window.close());
    fake.Verify();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(TakeEscapedExceptions(), std::vector<AnsiString>{"cannot close"});
}

TEST(EventBarrier, AReportThatFailsItselfGoesToStandardErrorAndIsKept) {
    test::SkippedQtFrames skipped; // the escape below leaves what Qt's frames held
    QWidget window;
    auto* button = new QPushButton("OK", &window);
    QObject::connect(button, &QPushButton::clicked, [] { throw std::runtime_error("first"); });
    window.show();
    FakeUi strict; // expects nothing: the report itself throws
    ScopedUi scope(strict);
    testing::internal::CaptureStderr();
    QTest::mouseClick(button, Qt::LeftButton);
    const std::string err = testing::internal::GetCapturedStderr();
    // Searched for rather than compared whole, since the output may hold more than the exception's
    // text.
    EXPECT_NE(err.find("first"), std::string::npos) << err;
    // The handler's own exception is the one kept, not the one that the failed report threw.
    EXPECT_EQ(TakeEscapedExceptions(), std::vector<AnsiString>{"first"});
    EXPECT_TRUE(window.isVisible());
}

class FailingReceiver : public QObject {
protected:
    // Only the posted user event fails. Others must pass, such as the thread-change event that
    // moveToThread sends to the object.
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User)
            throw std::runtime_error("worker failed");
        return QObject::event(e);
    }
};

TEST(EventBarrier, AFailureOnAnotherThreadIsWrittenNotShown) {
    test::SkippedQtFrames skipped; // the escape below leaves what Qt's frames held
    FakeUi strict;                 // no message box may be asked for from that thread
    ScopedUi scope(strict);
    QThread worker;
    FailingReceiver receiver;
    // From here the receiver's events run in the worker's event loop, so its exception escapes on
    // that thread and not on the test's.
    receiver.moveToThread(&worker);
    testing::internal::CaptureStderr();
    worker.start();
    // The event queue takes ownership of a posted event and deletes it, so it has to come from the
    // heap.
    QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
    std::vector<AnsiString> caught;
    // Waits at most 500 times 10 ms, about five seconds, and stops at the first non-empty take,
    // which must be kept because taking empties the list.
    for (int i = 0; i < 500 && caught.empty(); ++i) {
        QThread::msleep(10);
        caught = TakeEscapedExceptions();
    }
    // The thread has to end before the captured output is read, and before the receiver and the
    // QThread are destroyed at the end of the scope.
    worker.quit();
    worker.wait();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(caught, std::vector<AnsiString>{"worker failed"});
    EXPECT_NE(err.find("worker failed"), std::string::npos) << err;
    EXPECT_TRUE(strict.shown().empty());
}

} // namespace
} // namespace lm::ui
