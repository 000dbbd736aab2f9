#pragma once
// The pictures of the object image list: the glyph that stands for an image index of the
// property pages' buttons and menu items (positions, photo kinds, effects, stacking, ...).
#include <QIcon>

namespace lm::editor {

// The glyph name of ImageIndex, or nullptr when the index has no picture.
const char* ImageIndexGlyphName(int imageIndex);

// The glyph of ImageIndex; an empty icon when the index has no picture.
QIcon ImageIndexGlyph(int imageIndex);

} // namespace lm::editor
