#pragma once
// The selection's frames on the card: a dotted outline over the selected object with filled
// 5 x 5 grab handles (black on the first frame, grey on the others; the first frame also has
// the four middle handles) and the object's number in its top-left corner. GhostFrame is the
// grey outline left at a frame's place while the frames are dragged; it takes no mouse.
#include "editor/card/FrameNumberBoxes.h"
#include "platform/ui/GraphicControl.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace lm::editor {

class LayoutObject;

class TExShapeAtt : public ui::GraphicControl {
public:
    // Frames Object; Number gives the object's number when the frame paints, asked again only
    // when Numbering (a value new whenever the numbers may change) is new; Boxes (shared by the
    // selection's frames, not null) keeps the numbers' drawn boxes.
    TExShapeAtt(LayoutObject& object, std::function<int(const LayoutObject&)> number,
                std::function<std::uint64_t()> numbering, std::shared_ptr<FrameNumberBoxes> boxes);

    LayoutObject& Object() const { return object_; }
    bool FirstOne() const { return firstOne_; }
    // Stores the value when it changes; does not repaint.
    void SetFirstOne(bool first) {
        if (first != firstOne_)
            firstOne_ = first;
    }
    // Colour of the handles and of the number's background.
    gfx::Color HandleColor() const;

    void Paint(gfx::Canvas& canvas) override;

private:
    // The object's number, asked for when the numbering changed.
    int Number();

    LayoutObject& object_;
    std::function<int(const LayoutObject&)> number_;
    std::function<std::uint64_t()> numbering_;
    // The number last painted and the numbering it came from.
    int numberShown_ = 0;
    std::optional<std::uint64_t> numberedAt_;
    bool firstOne_ = false;
    std::shared_ptr<FrameNumberBoxes> boxes_;
};

class GhostFrame : public ui::GraphicControl {
public:
    void Paint(gfx::Canvas& canvas) override;
    bool HitTest(int, int) const override { return false; }
};

} // namespace lm::editor
