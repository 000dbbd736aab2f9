#pragma once
// The dialogs' tool button pictures (resources/glyphs), by file name: ":/dialogs/<name>.svg".
#include <QIcon>

namespace lm::editor {

QIcon DialogGlyph(const char* name);

} // namespace lm::editor
