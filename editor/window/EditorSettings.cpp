/*
 * Reads the grid steps and the drag mode from one .ini section, replacing any step text that
 * cannot be used with 1.0.
 */
#include "editor/window/EditorSettings.h"

#include "platform/ini/IniFile.h"
#include "platform/text/NumberText.h"

#include <cmath>

namespace lm::editor {

namespace {

constexpr const char* kSection = "Layout Editor";

double GridStep(const ini::IniFile& file, const char* key) {
    const AnsiString text = file.ReadString(kSection, key, "1");
    double value = 0;
    // The point is tried before the comma, so "2.5" and "2,5" both give 2.5.
    if (!TryStrToFloat(text, '.', value) && !TryStrToFloat(text, ',', value))
        return 1.0;
    // Infinity would pass the test above zero, so isfinite turns it away first.
    return std::isfinite(value) && value > 0 ? value : 1.0;
}

} // namespace

EditorSettings ReadEditorSettings(const std::filesystem::path& iniFile) {
    const ini::IniFile file(iniFile.empty() ? ini::HostIniFileName() : iniFile);
    EditorSettings settings;
    settings.gridX = GridStep(file, "GridX");
    settings.gridY = GridStep(file, "GridY");
    settings.moveDirect = file.ReadBool(kSection, "MoveDirect", false);
    return settings;
}

} // namespace lm::editor
