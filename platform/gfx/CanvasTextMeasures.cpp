/*
 * Caches Qt fonts, their metrics and measured text widths, so that repeated text is not measured
 * again. The three public methods go through EntryOf, which finds or creates the entry for a font
 * and spacing. Returned references point into entries_, so use them before asking for another
 * font, which may move or evict entries.
 */
#include "platform/gfx/CanvasTextMeasures.h"

#include "platform/text/Cp1252.h"

namespace lm::gfx {

TextMeasures::Entry& TextMeasures::EntryOf(const Font& font, int extra) {
    // Colour and escapement are not compared, since ToQFont does not use them.
    for (Entry& e : entries_)
        if (e.height == font.Height() && e.style == font.Style() && e.extra == extra &&
            e.name == font.Name())
            return e;
    // The entry created first goes, however recently it was used.
    if (entries_.size() >= kFonts)
        entries_.erase(entries_.begin());
    Entry& e = entries_.emplace_back();
    e.name = font.Name();
    e.height = font.Height();
    e.style = font.Style();
    e.extra = extra;
    e.font = ToQFont(font, extra);
    e.metrics.emplace(e.font);
    return e;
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

} // namespace lm::gfx
