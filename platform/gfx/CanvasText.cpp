// Text output of Canvas: TextOut, TextRect, DrawText and measuring.
#include "platform/gfx/Canvas.h"
#include "platform/gfx/CanvasScope.h"
#include "platform/gfx/CanvasTextMeasures.h"

#include "platform/text/Cp1252.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStringList>

namespace lm::gfx {

namespace {

struct LineLayout {
    const QFontMetrics& fm;
    bool expandTabs;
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
            if (i > 0)
                x = (x / tabWidth + 1) * tabWidth;
            x += fm.horizontalAdvance(parts[i]);
        }
        return x;
    }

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

// "&x" becomes "x" and "&&" becomes "&" (the mnemonic underline is not drawn).
QString StripPrefix(const QString& s) {
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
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
        qsizetype j = i;
        while (j < n && paragraph[j] == u' ')
            ++j;
        while (j < n && paragraph[j] != u' ')
            ++j;
        const QString piece = paragraph.mid(i, j - i);
        const QString candidate = current + piece;
        if (!current.isEmpty() && layout.Width(candidate.trimmed()) > width) {
            lines << current;
            current = piece.trimmed();
        } else {
            current = candidate;
        }
        i = j;
    }
    lines << current;
    return lines;
}

} // namespace

gfx::Size Canvas::TextExtent(const AnsiString& text) const {
    if (TextMeasures* m = Measures()) {
        const QFontMetrics& fm = m->MetricsOf(font_, charExtra_);
        return {m->WidthOf(font_, charExtra_, text), fm.ascent() + fm.descent()};
    }
    const QFontMetrics fm(ToQFont(font_, charExtra_));
    return {fm.horizontalAdvance(AnsiToQString(text)), fm.ascent() + fm.descent()};
}

TextMetrics Canvas::GetTextMetrics() const {
    TextMeasures* measures = Measures();
    const QFont f = measures ? measures->FontOf(font_, 0) : ToQFont(font_, 0);
    const QFontMetrics fm = measures ? measures->MetricsOf(font_, 0) : QFontMetrics(f);
    TextMetrics m;
    m.Ascent = fm.ascent();
    m.Descent = fm.descent();
    m.Height = m.Ascent + m.Descent;
    m.InternalLeading = m.Height - f.pixelSize();
    m.AveCharWidth = fm.averageCharWidth();
    return m;
}

void Canvas::DrawTextAt(QPainter& p, int x, int y, const AnsiString& text, bool opaque) {
    TextMeasures* measures = Measures();
    const QFont f = measures ? measures->FontOf(font_, charExtra_) : ToQFont(font_, charExtra_);
    const QFontMetrics fm = measures ? measures->MetricsOf(font_, charExtra_) : QFontMetrics(f);
    const QString s = AnsiToQString(text);
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.translate(x, y);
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

void Canvas::TextOut(int x, int y, const AnsiString& text) {
    {
        Scope p(*this, Under::Covered);
        if (p && !text.empty())
            DrawTextAt(*p, x, y, text, BkMode() == gfx::BkMode::Opaque);
    }
    penPos_ = {x + TextWidth(text), y};
}

void Canvas::TextRect(const Rect& clip, int x, int y, const AnsiString& text) {
    Scope p(*this, Under::Covered);
    if (!p)
        return;
    p->setClipRect(QRect(clip.Left, clip.Top, clip.Width(), clip.Height()), Qt::IntersectClip);
    const bool opaque = brush_.Style() != BrushStyle::Clear;
    if (opaque)
        p->fillRect(QRect(clip.Left, clip.Top, clip.Width(), clip.Height()),
                    QColor::fromRgb(ToQRgb(BkColor())));
    if (!text.empty())
        DrawTextAt(*p, x, y, text, false);
}

int Canvas::DrawText(const AnsiString& text, Rect& rect, unsigned flags) {
    TextMeasures* measures = Measures();
    const QFont f = measures ? measures->FontOf(font_, charExtra_) : ToQFont(font_, charExtra_);
    const QFontMetrics fm = measures ? measures->MetricsOf(font_, charExtra_) : QFontMetrics(f);
    const int lineHeight = fm.ascent() + fm.descent();
    const LineLayout layout{fm,
                            (flags & DtExpandTabs) != 0,
                            std::max(1, 8 * fm.averageCharWidth()),
                            measures,
                            &font_,
                            charExtra_};

    QString s = AnsiToQString(text);
    if (!(flags & DtNoPrefix))
        s = StripPrefix(s);
    QStringList lines;
    if (flags & DtSingleLine) {
        s.remove(u'\r');
        s.remove(u'\n');
        lines << s;
    } else {
        s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        s.replace(u'\r', u'\n');
        for (const QString& para : s.split(u'\n')) {
            if (flags & DtWordBreak)
                lines << BreakWords(para, rect.Width(), layout);
            else
                lines << para;
        }
    }

    int maxWidth = 0;
    for (const QString& line : lines)
        maxWidth = std::max(maxWidth, layout.Width(line));
    int top = rect.Top;
    if (flags & DtSingleLine) {
        if (flags & DtBottom)
            top = rect.Bottom - lineHeight;
        else if (flags & DtVCenter)
            top = rect.Top + (rect.Height() - lineHeight) / 2;
    }
    const int height = top - rect.Top + lineHeight * static_cast<int>(lines.size());
    if (flags & DtCalcRect) {
        rect.Right = rect.Left + maxWidth;
        rect.Bottom = rect.Top + lineHeight * static_cast<int>(lines.size());
        return height;
    }

    Scope p(*this, Under::Covered);
    if (!p)
        return height;
    if (!(flags & DtNoClip))
        p->setClipRect(QRect(rect.Left, rect.Top, rect.Width(), rect.Height()), Qt::IntersectClip);
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    p->setFont(f);
    const bool opaque = BkMode() == gfx::BkMode::Opaque;
    const QColor bk = QColor::fromRgb(ToQRgb(BkColor()));
    const QColor fg = QColor::fromRgb(ToQRgb(font_.Color()));
    int y = top;
    for (const QString& line : lines) {
        const int w = layout.Width(line);
        int x = rect.Left;
        if (flags & DtCenter)
            x = rect.Left + (rect.Width() - w) / 2;
        else if (flags & DtRight)
            x = rect.Right - w;
        if (opaque && w > 0)
            p->fillRect(QRect(x, y, w, lineHeight), bk);
        p->setPen(fg);
        layout.Draw(*p, x, y + fm.ascent(), line);
        y += lineHeight;
    }
    return height;
}

} // namespace lm::gfx
