#pragma once
// Helpers of the tests that show windows on a real display (run by ctest under xvfb-run with
// LM_REAL_WINDOW=1; the same tests skip themselves in the offscreen suite).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <cstdlib>
#include <string>

namespace lm::test {

// Whether this run shows windows on a real display.
inline bool RealWindows() {
    const char* flag = std::getenv("LM_REAL_WINDOW");
    return flag != nullptr && std::string(flag) == "1" &&
           QGuiApplication::platformName() != "offscreen";
}

// Runs the event loop until done() holds or the time is up; returns done().
template <class Done> bool RunEventsUntil(Done done, int timeoutMs = 10000) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

} // namespace lm::test
