#include "tools/lmhost/DisplayCheck.h"

#include <cstdlib>

namespace lmhost {
namespace {

std::string EnvText(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

} // namespace

void RequireDisplay(const std::string& what) {
    const std::string qpa = EnvText("QT_QPA_PLATFORM");
    const std::string platform = qpa.substr(0, qpa.find(':'));
    std::string why;
    if (EnvText("LM_UI") == "console")
        why = "LM_UI=console";
    else if (platform == "offscreen" || platform == "minimal" || platform == "minimalegl" ||
             platform == "vnc")
        why = "QT_QPA_PLATFORM=" + platform;
    else if (platform == "xcb" && EnvText("DISPLAY").empty())
        why = "QT_QPA_PLATFORM=xcb without DISPLAY";
    else if (platform.starts_with("wayland") && EnvText("WAYLAND_DISPLAY").empty())
        why = "QT_QPA_PLATFORM=" + platform + " without WAYLAND_DISPLAY";
    else if (platform.empty() && EnvText("DISPLAY").empty() && EnvText("WAYLAND_DISPLAY").empty())
        why = "neither DISPLAY nor WAYLAND_DISPLAY is set";
    if (!why.empty())
        throw NoDisplay(what + " needs a display (" + why + ")");
}

} // namespace lmhost
