#pragma once
// Shared by the editor benchmarks: the console ui service and "." as the decimal separator,
// and one headless open and save of a layout.
#include "editor/document/LayoutDocument.h"
#include "editor/document/LayoutFiles.h"
#include "platform/text/Locale.h"
#include "platform/ui/Application.h"
#include "platform/ui/ConsoleUiService.h"
#include "platform/ui/UiService.h"

#include <filesystem>

namespace lm::bench {

inline void SetupEditorBench() {
    static ui::ConsoleUiService console;
    static bool done = [] {
        SetDecimalSeparator('.');
        ui::SetUi(&console);
        ui::EnsureApplication();
        return true;
    }();
    (void)done;
}

// Opens In in a document without a window and saves it as Out; false when either fails.
inline bool OpenAndSave(const std::filesystem::path& in, const std::filesystem::path& out) {
    editor::LayoutDocument doc;
    return editor::OpenLayout(doc, in).ok && editor::SaveLayout(doc, out).ok;
}

} // namespace lm::bench
