#pragma once
// The drawn boxes of the frames' numbers, shared by the frames of one selection: a number drawn
// opaque in one font on one background colour looks the same whichever frame draws it and
// whatever lies under it, so each box is drawn once and copied afterwards.
#include "platform/gfx/Canvas.h"

#include <QImage>
#include <unordered_map>
#include <vector>

namespace lm::editor {

class FrameNumberBoxes {
public:
    struct Box {
        gfx::Size extent;
        QImage image; // null for an empty extent
    };
    // The box of Text (Number's text) as Canvas draws it with its font, character spacing and
    // its solid brush's colour as the background.
    const Box& BoxOf(const gfx::Canvas& canvas, int number, const AnsiString& text);

private:
    struct Set {
        gfx::Font font;
        int extra = 0;
        gfx::Color back = 0;
        std::unordered_map<int, Box> boxes;
    };
    static constexpr std::size_t kSets = 4;
    static constexpr std::size_t kBoxes = 32768;
    std::vector<Set> sets_;
};

} // namespace lm::editor
