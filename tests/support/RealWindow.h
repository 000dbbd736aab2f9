#pragma once
// Helpers of the tests that show windows on a real display (run by ctest under xvfb-run with
// LM_REAL_WINDOW=1; the same tests skip themselves in the offscreen suite).
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QString>
#include <QWidget>
#include <QWindow>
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

// Writes Image as Name ("editor-page-text.png") into $LM_GRAB_DIR when it is set, so that what
// the windows showed can be looked at after the run.
inline void SaveGrab(const QImage& image, const QString& name) {
    const char* dir = std::getenv("LM_GRAB_DIR");
    if (dir == nullptr)
        return;
    const QString folder = QString::fromLocal8Bit(dir);
    QDir().mkpath(folder);
    image.save(QDir(folder).filePath(name));
}

// Shows Window, lets it be mapped and drawn, and returns its picture, saved as Name by SaveGrab;
// a null picture when the window never showed.
inline QImage ShowAndGrab(QWidget& window, const QString& name) {
    window.show();
    if (!RunEventsUntil(
            [&] { return window.windowHandle() != nullptr && window.windowHandle()->isExposed(); }))
        return QImage();
    RunEventsUntil([] { return false; }, 200);
    const QImage image = window.grab().toImage();
    SaveGrab(image, name);
    return image;
}

} // namespace lm::test
