/*
 * Maps the image indexes used by buttons and menu items to glyph names and icons through a fixed
 * table.
 */
#include "editor/properties/ImageIndexGlyphs.h"

#include "editor/window/Glyphs.h"

#include <utility>

namespace lm::editor {

const char* ImageIndexGlyphName(int imageIndex) {
    // The numbering has gaps: 34, 35, 37 and 43, like anything outside 24 to 46, find no row and
    // give nullptr. The rows are searched in turn, so their order does not matter.
    static constexpr std::pair<int, const char*> table[] = {
        {24, "positionupperleft"},
        {25, "positionupperright"},
        {26, "positioncenter"},
        {27, "positionlowerleft"},
        {28, "positionlowerright"},
        {29, "forwardstep"},
        {30, "backwardstep"},
        {31, "tofront"},
        {32, "toback"},
        {33, "exportimage"},
        {36, "tolerance"},
        {38, "effectgrayscale"},
        {39, "photo"},
        {40, "signature"},
        {41, "dataimage"},
        {42, "datapath"},
        {44, "openpicture"},
        {45, "effectnone"},
        {46, "effectlines"},
    };
    for (const auto& [index, name] : table)
        if (index == imageIndex)
            return name;
    return nullptr;
}

QIcon ImageIndexGlyph(int imageIndex) {
    // The null test must come before Glyph, as an index without a picture has no name to pass on.
    const char* name = ImageIndexGlyphName(imageIndex);
    return name != nullptr ? Glyph(name) : QIcon();
}

} // namespace lm::editor
