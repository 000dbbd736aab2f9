#pragma once
// The editor's options in the host program's .ini file, section "Layout Editor"; read when
// the window is created, never written.
#include <filesystem>

namespace lm::editor {

struct EditorSettings {
    double gridX = 1.0; // "GridX", millimetres
    double gridY = 1.0; // "GridY"
    bool moveDirect = false;
};

// Values of the file (the host's .ini file when none is given). A missing key or file gives
// the default 1; a value that is not a number (either decimal separator), or is not above
// zero, gives a step of 1.0 too, so the grid never divides by zero.
EditorSettings ReadEditorSettings(const std::filesystem::path& iniFile = {});

} // namespace lm::editor
