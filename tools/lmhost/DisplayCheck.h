#pragma once
// The harness refuses a window nobody could answer before the plug-in is asked to show it.
#include <stdexcept>
#include <string>

namespace lmhost {

// A window was asked for where nobody can see it; main reports it with exit status 2.
struct NoDisplay : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Throws NoDisplay "WHAT needs a display (REASON)" when LM_UI=console, QT_QPA_PLATFORM names a
// headless platform, or neither DISPLAY nor WAYLAND_DISPLAY is set.
void RequireDisplay(const std::string& what);

} // namespace lmhost
