#pragma once
// The fake's answer to the capture window: shown, its timer fires, it closes as the capture ends.
#include "padplugin/core/dlgGetVezaSign.h"
#include "platform/ui/FakeUi.h"

namespace lm::pad::testing {

inline void ExpectACaptureRun(ui::FakeUi& fake) {
    fake.ExpectModal([](QDialog& dialog) {
        auto& window = dynamic_cast<TdlgGetVezaSign&>(dialog);
        window.FormShow();
        window.Timer1Timer();
        return window.result();
    });
}

} // namespace lm::pad::testing
