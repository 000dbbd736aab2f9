#pragma once
// The one barrier between Qt's event loop and the system's handlers. Every event Qt delivers
// in a process of ours passes through GuardedApplication::notify; an exception that a handler
// (an event override, an event filter, a slot reached from a signal) lets escape ends there:
// it is reported through the ui service and notify returns, so the window that was handling
// the event stays open and the loop goes on. A close event whose handler failed is ignored
// (the window stays open).
//
// Qt's own frames between the handler and notify are left without their clean-up, so a
// handler that changes state checks its input (or puts the state back) before it throws.
// The barrier is the net, not the place where input is refused.
#include "platform/text/AnsiString.h"

#include <QApplication>
#include <exception>
#include <vector>

namespace lm::ui {

class GuardedApplication : public QApplication {
public:
    // argc and argv must outlive the application (as for QApplication).
    GuardedApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// Whether the running application is a GuardedApplication (of any copy of this library: the
// plug-in carries its own).
bool EventBarrierInstalled();

// The text an escaped exception is shown with: its own message (what()), or a general one
// for an exception that is no std::exception.
AnsiString EscapedExceptionText(const std::exception_ptr& error);

// Shows Error's text in a message box (OK, error icon, the application's title; owned by the
// active form) through the ui service. On a thread other than the application's, and when the
// report itself fails, the text goes to standard error. Never throws.
void ReportEscapedException(const std::exception_ptr& error) noexcept;

// The texts of the exceptions the barrier caught since the last call, oldest first; the list
// is emptied. Tests see through it that a handler failed and the failure was caught.
std::vector<AnsiString> TakeEscapedExceptions();

} // namespace lm::ui
