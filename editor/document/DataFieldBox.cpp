#include "editor/document/DataFieldBox.h"

#include <QFont>
#include <QFontMetrics>

namespace lm::editor {

namespace {

int LineHeight(const gfx::Font& font) {
    return QFontMetrics(gfx::ToQFont(font, 0)).height();
}

} // namespace

// Removes each "[DB]" in either letter case in one pass. The output is not scanned again:
// "[D[DB]B]" becomes "[DB]". The length test comes first and keeps text[i + 3] in range.
AnsiString RemoveDBMarkers(const AnsiString& text) {
    AnsiString out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (i + 4 <= text.size() && text[i] == '[' && (text[i + 1] == 'D' || text[i + 1] == 'd') &&
            (text[i + 2] == 'B' || text[i + 2] == 'b') && text[i + 3] == ']') {
            i += 4;
            continue;
        }
        out += text[i++];
    }
    return out;
}

DataFieldBox::DataFieldBox() = default;

void DataFieldBox::SetFont(const gfx::Font& font) {
    StateChanged();
    font_ = font;
    Invalidate();
}

void DataFieldBox::SetColor(gfx::Color color) {
    StateChanged();
    color_ = color;
    Invalidate();
}

void DataFieldBox::SetCaptionRow(bool on) {
    StateChanged();
    captionRow_ = on;
    Invalidate();
}

void DataFieldBox::SetCaptionText(const AnsiString& text) {
    StateChanged();
    caption_ = text;
    Invalidate();
}

void DataFieldBox::SetFreeHeight(bool on) {
    StateChanged();
    freeHeight_ = on;
    Invalidate();
}

void DataFieldBox::SetDataText(const AnsiString& text) {
    StateChanged();
    data_ = text;
    Invalidate();
}

int DataFieldBox::FieldHeight() const {
    // An edit box: the text line, a two-pixel border and one pixel inside on each side.
    return LineHeight(font_) + 6;
}

int DataFieldBox::CaptionHeight() const {
    return captionRow_ ? LineHeight(font_) + 2 : 0;
}

// With a line height of 16 the field takes 22 and the caption row 18, 40 in all; without the
// caption row it is 22.
int DataFieldBox::NaturalHeight() const {
    return FieldHeight() + CaptionHeight();
}

void DataFieldBox::Paint(gfx::Canvas& canvas) {
    const int w = Width();
    int h = Height();
    const int c = CaptionHeight();
    canvas.Font() = font_;
    // Unless the height is free, the box keeps its natural height, whatever Height returns.
    if (!freeHeight_)
        h = FieldHeight() + c;
    if (captionRow_) {
        canvas.Brush().SetColor(cardColor_);
        canvas.Pen().SetColor(gfx::kWhite);
        canvas.FillRect(gfx::Rect{0, 0, w, h});
        canvas.SetBkMode(gfx::BkMode::Transparent);
        // Without a caption the data text stands in, less its markers; the box below still shows
        // them.
        canvas.TextOut(0, 0, caption_.empty() ? RemoveDBMarkers(data_) : caption_);
    }
    canvas.Brush().SetColor(color_);
    canvas.Pen().SetColor(gfx::kWhite);
    canvas.Pen().SetStyle(gfx::PenStyle::Solid);
    canvas.Rectangle(0, c, w, h);
    canvas.SetBkMode(gfx::BkMode::Transparent);
    // The offset of 3 matches FieldHeight: two pixels of border and one inside.
    canvas.TextOut(3, c + 3, data_);
    auto line = [&](gfx::Color col, int x0, int y0, int x1, int y1) {
        canvas.Pen().SetColor(col);
        canvas.MoveTo(x0, y0);
        canvas.LineTo(x1, y1);
    };
    // The edge goes over the white outline: dark grey and then black at top and left, light grey
    // at bottom and right. With c = 18 and h = 40 the top lines lie at 18 and 19, the bottom one
    // at 39.
    line(gfx::RgbColor(127, 127, 127), 0, c, w - 1, c);
    line(gfx::RgbColor(127, 127, 127), 0, c, 0, h - 1);
    line(gfx::RgbColor(223, 223, 223), 1, h - 1, w - 1, h - 1);
    line(gfx::RgbColor(223, 223, 223), w - 1, c + 1, w - 1, h - 1);
    line(gfx::kBlack, 1, c + 1, w - 2, c + 1);
    line(gfx::kBlack, 1, c + 1, 1, h - 2);
}

} // namespace lm::editor
