/*
 * Caches drawn number boxes in two levels, a set for one font, character spacing and background
 * colour and in it one box per number, so only a miss measures and draws the text.
 */
#include "editor/card/FrameNumberBoxes.h"

#include "platform/gfx/CanvasRaster.h"

namespace lm::editor {

const FrameNumberBoxes::Box& FrameNumberBoxes::BoxOf(const gfx::Canvas& canvas, int number,
                                                     const AnsiString& text) {
    const gfx::Color back = canvas.Brush().Color();
    Set* set = nullptr;
    for (Set& s : sets_)
        if (s.font == canvas.Font() && s.extra == canvas.TextCharacterExtra() && s.back == back)
            set = &s;
    if (set == nullptr) {
        // The set created first goes, even if it was the last one used.
        if (sets_.size() == kSets)
            sets_.erase(sets_.begin());
        sets_.push_back(Set{canvas.Font(), canvas.TextCharacterExtra(), back, {}});
        set = &sets_.back();
    }
    if (const auto it = set->boxes.find(number); it != set->boxes.end())
        return it->second;
    // A full set is emptied whole, so a reference returned earlier may die here: finish with one
    // box before asking for the next.
    if (set->boxes.size() >= kBoxes)
        set->boxes.clear();
    Box box;
    box.extent = canvas.TextExtent(text);
    if (box.extent.Width > 0 && box.extent.Height > 0) {
        box.image = QImage(box.extent.Width, box.extent.Height, QImage::Format_RGB32);
        gfx::RasterCanvas boxCanvas(box.image);
        boxCanvas.Brush() = canvas.Brush();
        boxCanvas.Font() = canvas.Font();
        boxCanvas.SetTextCharacterExtra(canvas.TextCharacterExtra());
        boxCanvas.TextOut(0, 0, text);
    }
    return set->boxes.emplace(number, std::move(box)).first->second;
}

} // namespace lm::editor
