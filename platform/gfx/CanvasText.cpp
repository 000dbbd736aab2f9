// Text output of Canvas: TextOut, TextRect, DrawText and measuring.
#include "platform/gfx/Canvas.h"
#include "platform/gfx/CanvasScope.h"
#include "platform/gfx/CanvasTextMeasures.h"

#include "platform/text/Cp1252.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStringList>
#include <algorithm>
#include <optional>
#include <vector>

namespace lm::gfx {

namespace {

// Measures and draws one line of text, with the same tab stops in both so that drawn parts land
// where the width counted them. It keeps references and pointers, so metrics, measures and font
// must outlive it; font is read only when measures is set.
struct LineLayout {
    const QFontMetrics& fm;
    bool expandTabs;
    // Used as a divisor for the tab stops, so it must be at least 1; DrawText passes eight average
    // character widths with that lower limit.
    int tabWidth;
    // Widths of whole lines come from there when set (they are the same as fm's).
    TextMeasures* measures = nullptr;
    const Font* font = nullptr;
    int extra = 0;

    // Width of one line; tabs move to the next multiple of eight average character widths.
    int Width(const QString& line) const {
        if (!expandTabs || !line.contains(u'\t'))
            return measures != nullptr ? measures->WidthOf(*font, extra, QStringToAnsi(line))
                                       : fm.horizontalAdvance(line);
        int x = 0;
        const QStringList parts = line.split(u'\t');
        for (qsizetype i = 0; i < parts.size(); ++i) {
            // A tab always moves on, even from exactly on a stop: with tabWidth 48, x = 0 goes to
            // 48, x = 48 to 96 and x = 50 also to 96.
            if (i > 0)
                x = (x / tabWidth + 1) * tabWidth;
            x += fm.horizontalAdvance(parts[i]);
        }
        return x;
    }

    // X is the line's left edge. The tab stops count from there and not from the device's edge,
    // which is why dx is kept apart from x.
    void Draw(QPainter& p, int x, int baseline, const QString& line) const {
        if (!expandTabs || !line.contains(u'\t')) {
            p.drawText(x, baseline, line);
            return;
        }
        int dx = 0;
        const QStringList parts = line.split(u'\t');
        for (qsizetype i = 0; i < parts.size(); ++i) {
            if (i > 0)
                dx = (dx / tabWidth + 1) * tabWidth;
            p.drawText(x + dx, baseline, parts[i]);
            dx += fm.horizontalAdvance(parts[i]);
        }
    }
};

// Ink with its start at (X, Baseline) on the device in Colour, inside Area.
void PutInk(QImage& image, const TextMeasures::Ink& ink, int x, int baseline, QRgb colour,
            const Rect& area) {
    // Area must lie inside the image, because the writes below have no other bounds check; InkArea
    // gives such a rectangle. The image must have 32-bit pixels, since rows are addressed as QRgb.
    if (area.IsEmpty())
        return;
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (const TextMeasures::Ink::Span& span : ink.spans) {
        const int y = baseline + span.y;
        // Spans run from left up to but not including right. With x = 10 a span 2..6 covers pixels
        // 12 to 15; an area starting at 14 leaves 14 and 15.
        const int left = std::max(x + span.left, area.Left);
        const int right = std::min(x + span.right, area.Right);
        if (y < area.Top || y >= area.Bottom || left >= right)
            continue;
        auto* row = reinterpret_cast<QRgb*>(bits + y * stride);
        std::fill(row + left, row + right, colour);
    }
}

// "&x" becomes "x" and "&&" becomes "&" (the mnemonic underline is not drawn).
QString StripPrefix(const QString& s) {
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        // Skipping the ampersand and taking the next character unseen is what turns "&&" into one
        // "&". A lone "&" at the end has nothing after it and is dropped.
        if (s[i] == u'&' && i + 1 < s.size())
            ++i;
        else if (s[i] == u'&')
            continue;
        out += s[i];
    }
    return out;
}

// Greedy breaking at spaces; a word wider than the line stays whole on its own line.
QStringList BreakWords(const QString& paragraph, int width, const LineLayout& layout) {
    QStringList lines;
    QString current;
    qsizetype i = 0;
    const qsizetype n = paragraph.size();
    while (i < n) {
        // A piece is a run of spaces with the word after it, so joining pieces gives back the
        // paragraph's own spacing.
        qsizetype j = i;
        while (j < n && paragraph[j] == u' ')
            ++j;
        while (j < n && paragraph[j] != u' ')
            ++j;
        const QString piece = paragraph.mid(i, j - i);
        const QString candidate = current + piece;
        // Measured without outer spaces, so these never force a break. At 10 pixels a character
        // and width 50, "aa bb cc" keeps "aa bb" (exactly 50) and moves "cc" down, its leading
        // space trimmed. The test for an empty current lets an overlong first word stay.
        if (!current.isEmpty() && layout.Width(candidate.trimmed()) > width) {
            lines << current;
            current = piece.trimmed();
        } else {
            current = candidate;
        }
        i = j;
    }
    // Also reached with an empty paragraph, which therefore gives one empty line and keeps its
    // height in the text.
    lines << current;
    return lines;
}

} // namespace

gfx::Size Canvas::TextExtent(const AnsiString& text) const {
    if (TextMeasures* m = Measures()) {
        const TextMeasures::Cell cell = m->CellOf(font_, charExtra_);
        return {m->WidthOf(font_, charExtra_, text), cell.ascent + cell.descent};
    }
    const QFontMetrics fm(ToQFont(font_, charExtra_));
    return {fm.horizontalAdvance(AnsiToQString(text)), fm.ascent() + fm.descent()};
}

TextMetrics Canvas::GetTextMetrics() const {
    TextMeasures* measures = Measures();
    // Character spacing is passed as 0, so the canvas's extra spacing does not enter these
    // metrics.
    const QFont f = measures ? measures->FontOf(font_, 0) : ToQFont(font_, 0);
    const QFontMetrics fm = measures ? measures->MetricsOf(font_, 0) : QFontMetrics(f);
    TextMetrics m;
    m.Ascent = fm.ascent();
    m.Descent = fm.descent();
    m.Height = m.Ascent + m.Descent;
    // What the cell has beyond the font's pixel size: ascent 13, descent 3 and size 13 give 3. The
    // font must be sized in pixels, as QFont::pixelSize is -1 otherwise.
    m.InternalLeading = m.Height - f.pixelSize();
    m.AveCharWidth = fm.averageCharWidth();
    return m;
}

// Draws with (x, y) as the top left of the text cell. The painter's state is saved and restored,
// so the caller's clip, font and transformation survive.
void Canvas::DrawTextAt(QPainter& p, int x, int y, const AnsiString& text, bool opaque) {
    TextMeasures* measures = Measures();
    const QFont f = measures ? measures->FontOf(font_, charExtra_) : ToQFont(font_, charExtra_);
    const QFontMetrics fm = measures ? measures->MetricsOf(font_, charExtra_) : QFontMetrics(f);
    const QString s = AnsiToQString(text);
    p.save();
    // Text ignores the raster operation of the pen, whatever mode the painter came with.
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.translate(x, y);
    // Escapement is in tenths of a degree counterclockwise, while QPainter turns clockwise, hence
    // the minus: 900 becomes -90 and the text runs upwards. Moving the origin first makes (x, y)
    // the pivot, and the background turns with the text.
    if (font_.Escapement() % 3600 != 0)
        p.rotate(-font_.Escapement() / 10.0);
    if (opaque)
        p.fillRect(
            QRect(0, 0,
                  measures ? measures->WidthOf(font_, charExtra_, text) : fm.horizontalAdvance(s),
                  fm.ascent() + fm.descent()),
            QColor::fromRgb(ToQRgb(BkColor())));
    p.setFont(f);
    p.setPen(QColor::fromRgb(ToQRgb(font_.Color())));
    p.drawText(0, fm.ascent(), s);
    p.restore();
}

// The device pixels that may be written: the canvas's clip cut to the image and, if given, to
// clip. Direct pixel writes rely on it for their bounds.
Rect Canvas::InkArea(const QImage& image, const Rect* clip) const {
    const Rect area = ToDevice(ClipRect()).Intersect(Rect{0, 0, image.width(), image.height()});
    return clip != nullptr ? area.Intersect(ToDevice(*clip)) : area;
}

// Writes text from its stored ink straight into the pixels. Returns false before anything is drawn
// when there are no measures, the text is turned, no image can be written directly or the ink is
// not to be had; the caller then uses a painter.
bool Canvas::PutKeptText(int x, int y, const AnsiString& text, Back back, const Rect* clip) {
    TextMeasures* measures = Measures();
    QImage* image = measures != nullptr && font_.Escapement() % 3600 == 0 ? PixelTarget() : nullptr;
    const TextMeasures::Ink* ink =
        image != nullptr ? measures->InkOf(font_, charExtra_, AnsiToQString(text)) : nullptr;
    if (ink == nullptr)
        return false;
    const Rect area = InkArea(*image, clip);
    const TextMeasures::Cell cell = measures->CellOf(font_, charExtra_);
    if (back == Back::Cell)
        FillRgb32(*image,
                  ToDevice(Rect::FromSize(x, y, measures->WidthOf(font_, charExtra_, text),
                                          cell.ascent + cell.descent))
                      .Intersect(area),
                  ToQRgb(BkColor()));
    else if (back == Back::Clip)
        FillRgb32(*image, area, ToQRgb(BkColor()));
    // The ink takes device coordinates, so the origin is added here by hand; the background
    // rectangle above gets it through ToDevice.
    PutInk(*image, *ink, x + origin_.X, y + origin_.Y + cell.ascent, ToQRgb(font_.Color()), area);
    return true;
}

void Canvas::TextOut(int x, int y, const AnsiString& text) {
    const bool opaque = BkMode() == gfx::BkMode::Opaque;
    if (!text.empty() && !PutKeptText(x, y, text, opaque ? Back::Cell : Back::None, nullptr)) {
        Scope p(*this, Under::Covered);
        if (p)
            DrawTextAt(*p, x, y, text, opaque);
    }
    // The pen moves to the end of the text even when nothing could be drawn, and stays put for
    // empty text: x = 10 and a width of 35 leave it at 45.
    penPos_ = {x + TextWidth(text), y};
}

void Canvas::TextRect(const Rect& clip, int x, int y, const AnsiString& text) {
    // The brush only decides whether the rectangle is filled; the colour comes from BkColor.
    const bool filled = brush_.Style() != BrushStyle::Clear;
    // Empty text takes the painter's way because the rectangle must still be filled. So does a
    // turned-over rectangle.
    if (!text.empty() && clip.Right >= clip.Left && clip.Bottom >= clip.Top &&
        PutKeptText(x, y, text, filled ? Back::Clip : Back::None, &clip))
        return;
    Scope p(*this, Under::Covered);
    if (!p)
        return;
    p->setClipRect(QRect(clip.Left, clip.Top, clip.Width(), clip.Height()), Qt::IntersectClip);
    if (filled)
        p->fillRect(QRect(clip.Left, clip.Top, clip.Width(), clip.Height()),
                    QColor::fromRgb(ToQRgb(BkColor())));
    // Not opaque, since the background was already settled by the fill of the whole rectangle.
    if (!text.empty())
        DrawTextAt(*p, x, y, text, false);
}

// Text's lines as DrawText breaks them.
std::vector<QString> BrokenLines(const AnsiString& text, int width, unsigned flags,
                                 const LineLayout& layout) {
    QString s = AnsiToQString(text);
    // Done before breaking, so that widths are measured on the characters that are drawn.
    if (!(flags & DtNoPrefix))
        s = StripPrefix(s);
    std::vector<QString> lines;
    // Line ends are deleted, not turned into spaces: "a\r\nb" becomes "ab". Returning here also
    // means DtWordBreak has no effect on a single line.
    if (flags & DtSingleLine) {
        s.remove(u'\r');
        s.remove(u'\n');
        lines.push_back(s);
        return lines;
    }
    // Pairs go first; otherwise the next replacement would make two breaks of each "\r\n" and add
    // an empty line.
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(u'\r', u'\n');
    for (const QString& para : s.split(u'\n')) {
        if (flags & DtWordBreak)
            for (const QString& line : BreakWords(para, width, layout))
                lines.push_back(line);
        else
            lines.push_back(para);
    }
    return lines;
}

// Lays out the text, then measures or draws it, and returns the height from rect.Top to the bottom
// of the last line. Rect is changed only with DtCalcRect.
int Canvas::DrawText(const AnsiString& text, Rect& rect, unsigned flags) {
    TextMeasures* measures = Measures();
    // The kept metrics stay in place: only this font is measured below.
    std::optional<QFontMetrics> own;
    if (measures == nullptr)
        own.emplace(ToQFont(font_, charExtra_));
    const QFontMetrics& fm = measures ? measures->MetricsOf(font_, charExtra_) : *own;
    const TextMeasures::Cell cell =
        measures ? measures->CellOf(font_, charExtra_)
                 : TextMeasures::Cell{fm.ascent(), fm.descent(), fm.averageCharWidth()};
    const int lineHeight = cell.ascent + cell.descent;
    const LineLayout layout{fm,
                            (flags & DtExpandTabs) != 0,
                            std::max(1, 8 * cell.averageCharWidth),
                            measures,
                            &font_,
                            charExtra_};

    // The lines and their widths, as laid out last time while nothing they depend on changed.
    TextMeasures::Lines fresh;
    TextMeasures::Lines& laid = measures != nullptr ? measures->LastLines() : fresh;
    // Everything the line breaks and widths depend on is compared here; a new input to the layout
    // must be added to this test and stored below, or old lines would be drawn.
    if (measures == nullptr || laid.text != text || !(laid.font == font_) ||
        laid.extra != charExtra_ || laid.flags != flags || laid.width != rect.Width()) {
        laid = TextMeasures::Lines{text, font_, charExtra_, flags, rect.Width(), {}, {}, {}, 0};
        laid.lines = BrokenLines(text, rect.Width(), flags, layout);
        for (const QString& line : laid.lines)
            laid.widths.push_back(layout.Width(line));
    }
    const std::vector<QString>& lines = laid.lines;
    const int count = static_cast<int>(lines.size());

    const int maxWidth =
        laid.widths.empty() ? 0 : *std::max_element(laid.widths.begin(), laid.widths.end());
    int top = rect.Top;
    if (flags & DtSingleLine) {
        if (flags & DtBottom)
            top = rect.Bottom - lineHeight;
        else if (flags & DtVCenter)
            top = rect.Top + (rect.Height() - lineHeight) / 2;
    }
    // Includes the shift from vertical alignment: top 10, bottom 50 and line height 16 centred
    // give a top of 22 and a result of 28, though DtCalcRect sets the bottom to 26.
    const int height = top - rect.Top + lineHeight * count;
    // Leaves before PixelTarget or a Scope is asked for, so measuring does not touch the drawing
    // surface. The right edge may move outwards when a word is wider than the rectangle.
    if (flags & DtCalcRect) {
        rect.Right = rect.Left + maxWidth;
        rect.Bottom = rect.Top + lineHeight * count;
        return height;
    }

    const bool opaque = BkMode() == gfx::BkMode::Opaque;
    const QRgb bk = ToQRgb(BkColor());
    const QRgb fg = ToQRgb(font_.Color());
    // Line I's place.
    auto place = [&](int i) {
        const int w = laid.widths[static_cast<std::size_t>(i)];
        int x = rect.Left;
        if (flags & DtCenter)
            x = rect.Left + (rect.Width() - w) / 2;
        else if (flags & DtRight)
            x = rect.Right - w;
        return Rect::FromSize(x, top + i * lineHeight, w, lineHeight);
    };
    // A turned-over rectangle clips as the painter normalises it; left to the painter.
    const bool clipped = !(flags & DtNoClip);
    QImage* image =
        measures != nullptr && (!clipped || (rect.Right >= rect.Left && rect.Bottom >= rect.Top))
            ? PixelTarget()
            : nullptr;
    // The stored ink pointers belong to the measures and hold only while its InksKept value is the
    // one noted with them; otherwise they are fetched again.
    if (image != nullptr && laid.inksKept != measures->InksKept()) {
        std::vector<const TextMeasures::Ink*> inks;
        for (const QString& line : lines)
            inks.push_back(measures->InkOf(font_, charExtra_, line));
        // Kept only when every line has its ink; asked for again next time otherwise.
        if (std::find(inks.begin(), inks.end(), nullptr) == inks.end()) {
            laid.inks = std::move(inks);
            laid.inksKept = measures->InksKept();
        }
    }
    // Equal only when every line has its ink, so the text is drawn wholly here or wholly by the
    // painter below, never half each.
    if (image != nullptr && laid.inksKept == measures->InksKept()) {
        const Rect area = InkArea(*image, clipped ? &rect : nullptr);
        for (int i = 0; i < count; ++i) {
            const Rect at = ToDevice(place(i));
            // Background and ink go line by line, as in the painter's loop below, so a later
            // line's background covers ink that reaches down into its cell in both.
            if (opaque)
                FillRgb32(*image, at.Intersect(area), bk);
            PutInk(*image, *laid.inks[static_cast<std::size_t>(i)], at.Left, at.Top + cell.ascent,
                   fg, area);
        }
        return height;
    }

    Scope p(*this, Under::Covered);
    if (!p)
        return height;
    // Unlike the direct way above, the rectangle is not passed through ToDevice, because the
    // scope's painter is already moved by the origin.
    if (clipped)
        p->setClipRect(QRect(rect.Left, rect.Top, rect.Width(), rect.Height()), Qt::IntersectClip);
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    p->setFont(measures ? measures->FontOf(font_, charExtra_) : ToQFont(font_, charExtra_));
    for (int i = 0; i < count; ++i) {
        const Rect at = place(i);
        if (opaque && at.Width() > 0)
            p->fillRect(QRect(at.Left, at.Top, at.Width(), at.Height()), QColor::fromRgb(bk));
        p->setPen(QColor::fromRgb(fg));
        layout.Draw(*p, at.Left, at.Top + cell.ascent, lines[static_cast<std::size_t>(i)]);
    }
    return height;
}

} // namespace lm::gfx
