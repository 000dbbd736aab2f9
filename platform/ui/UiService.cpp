/*
 * Chooses the service that answers the program's requests and supplies the base class defaults,
 * which decline every dialog and keep a clipboard inside the process. Ui returns the service put
 * in by SetUi or ScopedUi, or else picks the Qt or console one from LM_UI and the display.
 * Installed services are not owned here and must outlive their installation.
 */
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

// Whether a window can be answered: by a person only on a display ($LM_UI=qt asks for no
// more than that), by the program's own code wherever it runs ($LM_UI=script).
bool Interactive() {
    if (const char* mode = std::getenv("LM_UI")) {
        if (std::strcmp(mode, "console") == 0)
            return false;
        if (std::strcmp(mode, "script") == 0)
            return true;
    }
    // Reached with LM_UI unset, "qt" or any unknown value.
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
    // Decided anew at each call, so the answer can change while the program runs.
    if (Interactive())
        return qtService;
    return consoleService;
}

void SetUi(UiService* service) {
    installed.store(service);
}

// Remembers the service it replaces, so nested scopes must end in reverse order to restore the
// right one.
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
    // Destroys the previous data, so pointers obtained earlier from Clipboard become invalid.
    localClipboard_ = std::move(data);
    NotifyClipboardChanged();
}

const QMimeData* UiService::Clipboard() {
    return localClipboard_.get();
}

UiService::ClipboardWatch UiService::WatchClipboard(std::function<void()> listener) {
    auto watch = std::make_shared<std::function<void()>>(std::move(listener));
    // The list holds only weak references: a caller unsubscribes by dropping its watch, and the
    // dead entry is removed here at the next registration.
    std::erase_if(clipboardListeners_, [](const auto& weak) { return weak.expired(); });
    clipboardListeners_.push_back(watch);
    return watch;
}

void UiService::NotifyClipboardChanged() {
    // A listener may add or drop watches while it runs.
    const std::vector<std::weak_ptr<std::function<void()>>> listeners = clipboardListeners_;
    // Locking keeps a listener alive through its own call even if it drops its watch; one already
    // dropped by an earlier listener is skipped.
    for (const auto& weak : listeners)
        if (const ClipboardWatch watch = weak.lock())
            (*watch)();
}

} // namespace lm::ui
