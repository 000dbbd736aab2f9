/*
 * Runs signature captures and pad queries through one window. A capture checks the pad runtime,
 * creates the window, asks its control for the device text, hands the request over in the window's
 * fields and runs it modally; mode 0 serves the data string or file, mode 1 the shared image
 * stream. The queries create the same window without running it, since they need just its control.
 * captureWindow is the shared state that keeps a second window from being made while one exists.
 */
#include "padplugin/core/CaptureEntry.h"

#include "engine/common/DebugMessage.h"
#include "engine/common/MessageBoxes.h"
#include "engine/common/StringHelpers.h"
#include "padplugin/core/ImageStream.h"
#include "padplugin/core/SdkRegistration.h"
#include "padplugin/core/TvzCapture.h"
#include "padplugin/core/dlgGetVezaSign.h"
#include "platform/text/NumberText.h"
#include "platform/ui/Application.h"
#include "platform/ui/UiService.h"

#include <memory>

namespace lm::pad {
namespace {

// The one capture window of the process while it exists.
TdlgGetVezaSign* captureWindow = nullptr;

// Owns the window and publishes it in captureWindow. The destructor body runs before the member is
// destroyed, so the pointer is already null while the window is torn down.
struct WindowReference {
    std::unique_ptr<TdlgGetVezaSign> window;
    explicit WindowReference(std::unique_ptr<TdlgGetVezaSign> w) : window(std::move(w)) {
        captureWindow = window.get();
    }
    ~WindowReference() { captureWindow = nullptr; }
};

// Creates the window with its control; a failure is shown and gives null.
std::unique_ptr<TdlgGetVezaSign> CreateCaptureWindow(bool showFailure) {
    // A call that comes in while a window exists, such as from within the modal loop, gets null
    // without a message, even with showFailure set.
    if (captureWindow || !ui::EnsureApplication())
        return nullptr;
    try {
        return std::make_unique<TdlgGetVezaSign>(nullptr);
    } catch (const std::exception& e) {
        if (showFailure)
            MsgBox(AnsiString("The vEza capture control cannot be created: ") + e.what(),
                   AnsiString(), ui::MB_OK | ui::MB_ICONERROR);
    }
    return nullptr;
}

// Runs one capture in the window; true when it closed with OK.
bool RunCapture(int mode, const AnsiString& format, const AnsiString& fileName, AnsiString& data) {
    if (!CheckSdk(false))
        return false;
    auto created = CreateCaptureWindow(true);
    if (!created)
        return false;
    WindowReference ref(std::move(created));
    TdlgGetVezaSign& window = *ref.window;
    AnsiString device;
    // A throw from the control leaves device empty and so counts as no connected pad.
    try {
        device = window.esC->DeviceText();
    } catch (...) {
    }
    if (device.empty()) {
        ShowNoPadMessage();
        return false;
    }
    window.FFormat = format;
    window.FMode = mode;
    window.FFileName = fileName;
    window.FData = data;
    const bool ok = ui::Ui().ExecModal(window) == QDialog::Accepted;
    if (ok)
        data = window.FData;
    return ok;
}

} // namespace

bool CheckSdk(bool silent) {
    if (SdkRegistered())
        return true;
    AnsiString failed;
    const bool ok = EnsureSdkRegistered(failed);
    // The names in failed are separated by tabs, which become commas for the message; an empty
    // list shows nothing.
    if (!ok && !silent && !failed.empty())
        ShowInfoFmt("Failed to register \"%s\"", ReplaceAll("\t", ", ", failed));
    return ok;
}

void ShowNoPadMessage() {
    ShowInfo("No connected vEza device found.");
}

bool GetSignatureData(const AnsiString& fileName, AnsiString& data) {
    return RunCapture(0, AnsiString(), fileName, data);
}

std::int32_t CaptureImageStream(const AnsiString& format) {
    AnsiString unused;
    // An accepted window is not enough: without an image stream the result is 0, the same as for a
    // cancelled capture.
    if (!RunCapture(1, format, AnsiString(), unused) || !HasImageStream())
        return 0;
    return static_cast<std::int32_t>(ImageStreamSize());
}

AnsiString GetPadDeviceText() {
    AnsiString text;
    if (!CheckSdk(true))
        return text;
    auto created = CreateCaptureWindow(false);
    if (!created)
        return text;
    WindowReference ref(std::move(created));
    try {
        text = ref.window->esC->DeviceText();
    } catch (...) {
        text.clear();
    }
    return text;
}

void ShowPadDiagnostics() {
    TvzCapture::InfoArray info;
    {
        // The inner block destroys the window before the array is shown, so info is declared
        // outside it and the later boxes run with captureWindow already null.
        auto created = CreateCaptureWindow(true);
        if (!created)
            return;
        WindowReference ref(std::move(created));
        AnsiString device;
        try {
            device = ref.window->esC->DeviceText();
        } catch (...) {
        }
        ShowDebugMessage(device);
        try {
            info = ref.window->esC->GetPadInfoArray();
        } catch (...) {
        }
    }
    ShowDebugMessageFmt("l: %d, h: %d", info.lowerBound, info.upperBound);
    for (const auto& [number, text] : info.elements) {
        ShowDebugMessage(IntToStr(number));
        ShowDebugMessage(text);
    }
}

} // namespace lm::pad
