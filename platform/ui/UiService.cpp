#include "platform/ui/UiService.h"

#include "platform/ui/Application.h"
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

// Whether a person can see and answer a window.
bool Interactive() {
    if (const char* mode = std::getenv("LM_UI")) {
        if (std::strcmp(mode, "console") == 0)
            return false;
        if (std::strcmp(mode, "qt") == 0)
            return true;
    }
    return DisplayAvailable();
}

} // namespace

UiService::~UiService() = default;

bool HasInteractiveDisplay() {
    return Interactive();
}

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
