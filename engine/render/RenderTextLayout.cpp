/*
 * Settles where a line of text starts, which way the next line lies and how small its font must
 * get. AutoShrinkFont changes the font of the canvas it is given; the other functions compute from
 * their arguments alone. LineAdvance and TextStartPoint must keep agreeing on the direction of
 * each angle.
 */
#include "engine/render/RenderTextLayout.h"

#include "platform/text/Rounding.h"

namespace lm {

AnsiString LineBreaksToCrLf(const AnsiString& text) {
    AnsiString out;
    out.reserve(text.size());
    for (char c : text) {
        // The cast is needed where char is signed: there the stored byte reads as -1 and would not
        // equal 0xFF.
        if (static_cast<unsigned char>(c) == 0xFF)
            out += "\r\n";
        else
            out += c;
    }
    return out;
}

bool HasCrLf(const AnsiString& text) {
    return text.find("\r\n") != AnsiString::npos;
}

// Yields one entry more than there are breaks, so empty text gives one empty line and a trailing
// CR LF gives an empty last line.
AnsiStringList SplitCrLf(const AnsiString& text) {
    AnsiStringList lines;
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = text.find("\r\n", from);
        if (at == AnsiString::npos) {
            lines.push_back(text.substr(from));
            return lines;
        }
        lines.push_back(text.substr(from, at - from));
        from = at + 2;
    }
}

gfx::Point LineAdvance(int angle, int distance) {
    switch (angle) {
    case 90:
        return {distance, 0};
    case 180:
        return {0, -distance};
    case 270:
        return {-distance, 0};
    default:
        return {0, distance};
    }
}

gfx::Point TextStartPoint(int x, int y, int width, int height, TextHAlign align, int angle,
                          int textWidth) {
    const bool centred = align == TextHAlign::Center;
    const bool right = align == TextHAlign::Right;
    switch (angle) {
    // Text at 180 runs leftwards from the right edge. In a box at x 0, 100 wide, centred text 40
    // wide starts at 70 and ends at 30.
    case 180:
        x += width;
        y += height;
        if (centred)
            x -= (width - textWidth) / 2;
        else if (right)
            x -= width - textWidth;
        break;
    case 270:
        x += width;
        if (centred)
            y += (height - textWidth) / 2;
        else if (right)
            y += height - textWidth;
        break;
    case 90:
        y += height;
        if (centred)
            y -= (height - textWidth) / 2;
        else if (right)
            y -= height - textWidth;
        break;
    default:
        if (centred)
            x += (width - textWidth) / 2;
        else if (right)
            x += width - textWidth;
        break;
    }
    return {x, y};
}

int AutoShrinkFont(gfx::Canvas& canvas, const AnsiString& text, int available,
                   const std::function<void()>& step) {
    const int textWidth = canvas.TextWidth(text);
    if (textWidth <= available)
        return 0;
    gfx::Font& font = canvas.Font();
    const gfx::TextMetrics before = canvas.GetTextMetrics();
    int height = font.Height();
    if (height == 0) // the default height: shrink from its em height
        height = -(before.Height - before.InternalLeading);
    else if (height > 0) // a cell height
        height = -(height - before.InternalLeading);
    // Text 200 wide with 100 available gives ratio 2, so height -20 becomes -10. With no room at
    // all the height goes straight to -1.
    const double ratio = available > 0 ? static_cast<double>(textWidth) / available : 0;
    height = ratio > 0 ? RoundToInt(height / ratio) : -1;
    height = std::min(height, -1);
    font.SetHeight(height);
    for (int i = 0; i < kShrinkSteps && height < -1 && canvas.TextWidth(text) > available; ++i) {
        font.SetHeight(++height);
        if (step)
            step();
    }
    return before.Ascent - canvas.GetTextMetrics().Ascent;
}

} // namespace lm
