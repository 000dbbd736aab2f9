#include "platform/gfx/CanvasTextMeasures.h"

#include "platform/text/Cp1252.h"

#include <QPainter>
#include <algorithm>

namespace lm::gfx {

namespace {

// The pixels Text covers drawn in Font by a painter as a canvas draws it, from a scratch
// image: white glyphs on black with room around them. None when a pixel comes out neither
// (glyphs blended with what is under them) or the glyphs reach the room's edge.
std::optional<TextMeasures::Ink> DrawnInk(const QFont& font, const QFontMetrics& fm,
                                          const QString& text) {
    const int room = 8 + 2 * std::max(font.pixelSize(), 0);
    QImage scratch(fm.horizontalAdvance(text) + 2 * room, fm.ascent() + fm.descent() + 2 * room,
                   QImage::Format_RGB32);
    constexpr QRgb kBack = 0xFF000000u, kInk = 0xFFFFFFFFu;
    scratch.fill(kBack);
    {
        QPainter p(&scratch);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setRenderHint(QPainter::TextAntialiasing, false);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        p.setFont(font);
        p.setPen(QColor::fromRgb(kInk));
        p.drawText(room, room + fm.ascent(), text);
    }
    TextMeasures::Ink ink;
    const int w = scratch.width(), h = scratch.height();
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
        for (int x = 0; x < w;) {
            if (row[x] == kBack) {
                ++x;
                continue;
            }
            if (row[x] != kInk || y == 0 || y == h - 1 || x == 0)
                return std::nullopt;
            const int left = x;
            while (x < w && row[x] == kInk)
                ++x;
            if (x == w)
                return std::nullopt;
            ink.spans.push_back({y - room - fm.ascent(), left - room, x - room});
        }
    }
    return ink;
}

} // namespace

TextMeasures::Entry& TextMeasures::EntryOf(const Font& font, int extra) {
    for (Entry& e : entries_)
        if (e.height == font.Height() && e.style == font.Style() && e.extra == extra &&
            e.name == font.Name())
            return e;
    // The entries may move: inks given out are not kept past it.
    ++inksKept_;
    if (entries_.size() >= kFonts)
        entries_.erase(entries_.begin());
    Entry& e = entries_.emplace_back();
    e.name = font.Name();
    e.height = font.Height();
    e.style = font.Style();
    e.extra = extra;
    e.font = ToQFont(font, extra);
    e.metrics.emplace(e.font);
    e.cell = {e.metrics->ascent(), e.metrics->descent(), e.metrics->averageCharWidth()};
    return e;
}

const TextMeasures::Cell& TextMeasures::CellOf(const Font& font, int extra) {
    return EntryOf(font, extra).cell;
}

const QFont& TextMeasures::FontOf(const Font& font, int extra) {
    return EntryOf(font, extra).font;
}

const QFontMetrics& TextMeasures::MetricsOf(const Font& font, int extra) {
    return *EntryOf(font, extra).metrics;
}

int TextMeasures::WidthOf(const Font& font, int extra, const AnsiString& text) {
    Entry& e = EntryOf(font, extra);
    const auto it = e.widths.find(text);
    if (it != e.widths.end())
        return it->second;
    // At the limit all widths of this font are dropped at once; its font and metrics stay.
    if (e.widths.size() >= kWidths)
        e.widths.clear();
    const int width = e.metrics->horizontalAdvance(AnsiToQString(text));
    e.widths.emplace(text, width);
    return width;
}

const TextMeasures::Ink* TextMeasures::InkOf(const Font& font, int extra, const QString& text) {
    // Line breaks, tabs and other control characters are not drawn as glyphs.
    if (std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x20; }))
        return nullptr;
    Entry& e = EntryOf(font, extra);
    const auto it = e.inks.find(text);
    if (it == e.inks.end()) {
        if (e.inks.size() >= kInks) {
            e.inks.clear();
            ++inksKept_;
        }
        e.inks.emplace(text, KeptInk{});
        return nullptr;
    }
    KeptInk& kept = it->second;
    if (!kept.made) {
        kept.made = true;
        kept.ink = DrawnInk(e.font, *e.metrics, text);
    }
    return kept.ink ? &*kept.ink : nullptr;
}

} // namespace lm::gfx
