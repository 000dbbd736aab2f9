#include "platform/ui/UiService.h"

#include "platform/ui/ConsoleUiService.h"
#include "platform/ui/QtUiService.h"

#include <QApplication>
#include <QMimeData>
#include <atomic>
#include <cstdlib>
#include <cstring>

namespace lm::ui {

namespace {

std::atomic<UiService*> installed{nullptr};

bool IsHeadlessPlatform(const QString& name) {
    return name == QLatin1String("offscreen") || name == QLatin1String("minimal") ||
           name == QLatin1String("minimalegl") || name == QLatin1String("vnc");
}

bool EnvSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

// Whether a person can see and answer a window.
bool Interactive() {
    if (const char* mode = std::getenv("LM_UI")) {
        if (std::strcmp(mode, "console") == 0)
            return false;
        if (std::strcmp(mode, "qt") == 0)
            return true;
    }
    if (QCoreApplication* app = QCoreApplication::instance()) {
        if (!qobject_cast<QApplication*>(app))
            return false;
        return !IsHeadlessPlatform(QGuiApplication::platformName());
    }
    // No application yet: the Qt service creates one, on a display when there is one.
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform && *platform)
        return !IsHeadlessPlatform(QString::fromLocal8Bit(platform).section(':', 0, 0));
    return EnvSet("DISPLAY") || EnvSet("WAYLAND_DISPLAY");
}

} // namespace

UiService::~UiService() = default;

UiService& Ui() {
    if (UiService* service = installed.load())
        return *service;
    static QtUiService qtService;
    static ConsoleUiService consoleService;
    if (Interactive())
        return qtService;
    return consoleService;
}

void SetUi(UiService* service) {
    installed.store(service);
}

ScopedUi::ScopedUi(UiService& service) : previous_(installed.exchange(&service)) {}

ScopedUi::~ScopedUi() {
    installed.store(previous_);
}

unsigned UiService::ChooseColor(const ColorRequest& request, bool& accepted) {
    accepted = false;
    return request.initial;
}

bool UiService::ChooseFont(QWidget*, FontChoice&) {
    return false;
}

AnsiString UiService::ChooseOpenFile(const FileDialogRequest&, int*) {
    return {};
}

AnsiString UiService::ChooseSaveFile(const FileDialogRequest&, int*) {
    return {};
}

void UiService::SetClipboard(std::unique_ptr<QMimeData> data) {
    localClipboard_ = std::move(data);
}

const QMimeData* UiService::Clipboard() {
    return localClipboard_.get();
}

} // namespace lm::ui
