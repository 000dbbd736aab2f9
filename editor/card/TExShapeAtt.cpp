#include "editor/card/TExShapeAtt.h"

#include <string>

namespace lm::editor {

namespace {

void Outline(gfx::Canvas& canvas, int w, int h, gfx::Color colour, gfx::PenMode mode) {
    canvas.Pen().SetStyle(gfx::PenStyle::Dot);
    canvas.Pen().SetWidth(1);
    canvas.Pen().SetColor(colour);
    canvas.Pen().SetMode(mode);
    canvas.Brush().SetStyle(gfx::BrushStyle::Clear);
    canvas.Rectangle(0, 0, w, h);
}

} // namespace

TExShapeAtt::TExShapeAtt(LayoutObject& object, std::function<int(const LayoutObject&)> number,
                         std::function<std::uint64_t()> numbering,
                         std::shared_ptr<FrameNumberBoxes> boxes)
    : object_(object), number_(std::move(number)), numbering_(std::move(numbering)),
      boxes_(std::move(boxes)) {}

int TExShapeAtt::Number() {
    const std::optional<std::uint64_t> now =
        numbering_ ? std::optional<std::uint64_t>(numbering_()) : std::nullopt;
    if (!now || now != numberedAt_) {
        numberShown_ = number_ ? number_(object_) : 0;
        numberedAt_ = now;
    }
    return numberShown_;
}

gfx::Color TExShapeAtt::HandleColor() const {
    return firstOne_ ? gfx::RgbColor(0, 0, 0) : gfx::RgbColor(128, 128, 128);
}

void TExShapeAtt::Paint(gfx::Canvas& canvas) {
    const int w = Width();
    const int h = Height();
    Outline(canvas, w, h, gfx::RgbColor(0, 0, 0), gfx::PenMode::NotXor);

    const gfx::Color colour = HandleColor();
    canvas.Pen().SetMode(gfx::PenMode::Copy);
    canvas.Pen().SetStyle(gfx::PenStyle::Solid);
    canvas.Pen().SetColor(colour);
    canvas.Brush().SetStyle(gfx::BrushStyle::Solid);
    canvas.Brush().SetColor(colour);
    canvas.FillRect({0, 0, 5, 5});
    canvas.FillRect({w - 5, 0, w, 5});
    canvas.FillRect({0, h - 5, 5, h});
    canvas.FillRect({w - 5, h - 5, w, h});
    if (firstOne_) {
        const int cx = w / 2;
        const int cy = h / 2;
        canvas.FillRect({cx - 2, 0, cx + 3, 5});
        canvas.FillRect({cx - 2, h - 5, cx + 3, h});
        canvas.FillRect({0, cy - 2, 5, cy + 3});
        canvas.FillRect({w - 5, cy - 2, w, cy + 3});
    }

    canvas.Font().SetName("Smallfonts");
    canvas.Font().SetSize(6);
    canvas.Font().SetColor(gfx::RgbColor(255, 255, 255));
    const int number = Number();
    const AnsiString text = " " + std::to_string(number) + " ";
    if (!canvas.IsRaster() || canvas.BkMode() != gfx::BkMode::Opaque) {
        canvas.TextOut(0, 0, text);
        return;
    }
    const FrameNumberBoxes::Box& box = boxes_->BoxOf(canvas, number, text);
    const gfx::Rect drawn{0, 0, box.extent.Width, box.extent.Height};
    if (!box.image.isNull())
        canvas.StretchBlt(drawn, box.image, drawn, gfx::CopyMode::SrcCopy);
    canvas.SetPenPos({box.extent.Width, 0});
}

void GhostFrame::Paint(gfx::Canvas& canvas) {
    Outline(canvas, Width(), Height(), gfx::RgbColor(128, 128, 128), gfx::PenMode::Copy);
}

} // namespace lm::editor
