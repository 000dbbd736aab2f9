#include "platform/ui/Application.h"

#include "platform/text/Cp1252.h"
#include "platform/ui/EventBarrier.h"

#include <QApplication>
#include <QIcon>
#include <QThread>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>

namespace lm::ui {

namespace {

std::mutex stateMutex;
QApplication* createdApplication = nullptr;
std::optional<AnsiString> titleOverride;
std::optional<QWidget*> activeFormOverride;
std::unique_ptr<QIcon> pendingIcon;
// Set while ProcessMessages runs. It is used without the mutex: the thread check comes first in
// that method's test, so only the application's thread gets as far as this flag.
bool processing = false;

bool EnvSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

bool IsHeadlessPlatform(const QString& name) {
    return name == QLatin1String("offscreen") || name == QLatin1String("minimal") ||
           name == QLatin1String("minimalegl") || name == QLatin1String("vnc");
}

// QT_QPA_PLATFORM names X11 or Wayland, but its display is not set: Qt would end the process.
bool PlatformWithoutItsDisplay() {
    const QString name = qEnvironmentVariable("QT_QPA_PLATFORM").section(':', 0, 0);
    if (name == QLatin1String("xcb"))
        return !EnvSet("DISPLAY");
    if (name.startsWith(QLatin1String("wayland")))
        return !EnvSet("WAYLAND_DISPLAY");
    return false;
}

AnsiString HostExecutableTitle() {
    std::error_code error;
    // The link names the running program, so a plugin gets its host's title: /usr/bin/tool.bin
    // gives "tool". A failed read gives an empty title.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return AnsiString();
    return Utf8ToAnsi(exe.stem().string());
}

} // namespace

QApplication* EnsureApplication() {
    if (QCoreApplication* app = QCoreApplication::instance()) {
        auto* widgets = qobject_cast<QApplication*>(app);
        static std::once_flag warned;
        if (widgets != nullptr && !EventBarrierInstalled())
            std::call_once(warned, [] {
                std::fputs("lmPlugin_vEza: the host's QApplication is not a "
                           "lm::ui::GuardedApplication; a failing window handler ends the "
                           "process\n",
                           stderr);
            });
        return widgets;
    }
    std::lock_guard lock(stateMutex);
    if ((!EnvSet("QT_QPA_PLATFORM") && !EnvSet("DISPLAY") && !EnvSet("WAYLAND_DISPLAY")) ||
        PlatformWithoutItsDisplay())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication keeps references to argc and argv for its whole life.
    static int argc = 1;
    static char arg0[] = "lmPlugin_vEza";
    static char* argv[] = {arg0, nullptr};
    createdApplication = new GuardedApplication(argc, argv);
    if (pendingIcon)
        QApplication::setWindowIcon(*pendingIcon);
    return createdApplication;
}

bool DisplayAvailable() {
    if (QCoreApplication* app = QCoreApplication::instance()) {
        if (!qobject_cast<QApplication*>(app))
            return false;
        return !IsHeadlessPlatform(QGuiApplication::platformName());
    }
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform && *platform)
        return !IsHeadlessPlatform(QString::fromLocal8Bit(platform).section(':', 0, 0)) &&
               !PlatformWithoutItsDisplay();
    return EnvSet("DISPLAY") || EnvSet("WAYLAND_DISPLAY");
}

void ReleaseApplication() {
    std::lock_guard lock(stateMutex);
    // When the application is already gone or replaced, the pointer is stale and is just cleared.
    if (createdApplication && QCoreApplication::instance() == createdApplication)
        delete createdApplication;
    createdApplication = nullptr;
}

AnsiString ApplicationTitle() {
    std::lock_guard lock(stateMutex);
    if (titleOverride)
        return *titleOverride;
    return HostExecutableTitle();
}

void SetApplicationTitle(const AnsiString& title) {
    std::lock_guard lock(stateMutex);
    titleOverride = title;
}

QWidget* ActiveForm() {
    {
        std::lock_guard lock(stateMutex);
        if (activeFormOverride)
            return *activeFormOverride;
    }
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return nullptr;
    return QApplication::activeWindow();
}

void SetActiveFormOverride(std::optional<QWidget*> form) {
    std::lock_guard lock(stateMutex);
    activeFormOverride = form;
}

void ProcessMessages() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread() || processing)
        return;
    processing = true;
    // The destructor clears the flag even when an event handler throws; otherwise later calls
    // would return early.
    struct Reset {
        ~Reset() { processing = false; }
    } reset;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void SetApplicationIcon(const QIcon& icon) {
    std::lock_guard lock(stateMutex);
    pendingIcon = std::make_unique<QIcon>(icon);
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::setWindowIcon(icon);
}

} // namespace lm::ui
