/*
 * Turns an exception that escapes an event handler into a text, which is remembered and then
 * shown. The path runs from notify through ReportEscapedException, which obtains the text, appends
 * it to a list that threads share under a mutex, and picks the message box or standard error.
 * TakeEscapedExceptions drains that list. A property on the application object tells callers that
 * the barrier is in place.
 */
#include "platform/ui/EventBarrier.h"

#include "platform/text/Cp1252.h"
#include "platform/text/TranslatedError.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageBoxFlags.h"
#include "platform/ui/UiService.h"

#include <QEvent>
#include <QThread>
#include <cstdio>
#include <mutex>

namespace lm::ui {

namespace {

// Set on the application object, so that every copy of this library recognises it.
constexpr const char* kBarrierProperty = "lmEventBarrier";

std::mutex escapesMutex;
std::vector<AnsiString> escapes;

void Remember(const AnsiString& text) {
    std::lock_guard lock(escapesMutex);
    escapes.push_back(text);
}

} // namespace

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setProperty(kBarrierProperty, true);
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        // Qt hands over a close event already accepted, so leaving it untouched would let the
        // window close.
        if (event != nullptr && event->type() == QEvent::Close)
            event->ignore();
        ReportEscapedException(std::current_exception());
    }
    return true;
}

bool EventBarrierInstalled() {
    const QCoreApplication* app = QCoreApplication::instance();
    return app != nullptr && app->property(kBarrierProperty).toBool();
}

// Rethrows the pointer so that the catch clauses can sort it by type, TranslatedError first for
// its Swedish text. A null pointer throws nothing and ends at the general text.
AnsiString EscapedExceptionText(const std::exception_ptr& error) {
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const TranslatedError& e) {
        return e.swedish().empty() ? AnsiString(e.what()) : Utf8ToAnsi(e.swedish());
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
    }
    return Utf8ToAnsi("Ett okänt fel inträffade.");
}

void ReportEscapedException(const std::exception_ptr& error) noexcept {
    // Declared outside the try so that the catch clauses can still print it; it is empty there
    // when EscapedExceptionText itself failed.
    AnsiString text;
    try {
        text = EscapedExceptionText(error);
        // Recorded before anything is shown, so a failing message box does not lose it.
        Remember(text);
        // Windows belong to the application's thread; another thread's failure is written.
        const QCoreApplication* app = QCoreApplication::instance();
        if (app == nullptr || QThread::currentThread() != app->thread()) {
            std::fprintf(stderr, "%s\n", AnsiToUtf8(text).c_str());
            return;
        }
        MessageBoxRequest request;
        request.text = text;
        request.caption = ApplicationTitle();
        request.flags = MB_OK | MB_ICONERROR;
        request.owner = ActiveForm();
        if (request.owner == nullptr) {
            request.ownerIsApplicationWindow = true;
            request.flags |= MB_SYSTEMMODAL;
        }
        Ui().MessageBox(request);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s (not shown: %s)\n", AnsiToUtf8(text).c_str(), e.what());
    } catch (...) {
        std::fprintf(stderr, "%s (not shown)\n", AnsiToUtf8(text).c_str());
    }
}

std::vector<AnsiString> TakeEscapedExceptions() {
    std::lock_guard lock(escapesMutex);
    std::vector<AnsiString> taken;
    taken.swap(escapes);
    return taken;
}

} // namespace lm::ui
