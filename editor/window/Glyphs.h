#pragma once
// The editor's tool glyphs: our own SVGs at 16 and 24 pixels (":/glyphs/<size>/<name>.svg"),
// or the desktop theme's icon for standard actions when the theme has one.
#include <QIcon>

namespace lm::editor {

// The glyph Name; ThemeName (a freedesktop icon name) is tried first when given.
QIcon Glyph(const char* name, const char* themeName = nullptr);

} // namespace lm::editor
