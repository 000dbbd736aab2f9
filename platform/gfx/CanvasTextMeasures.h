#pragma once
// Fonts and text widths a canvas keeps while measures are kept (inside a batch of a raster
// canvas): the Qt font of the canvas's font and character spacing, and the widths of texts
// measured with it.
#include "platform/gfx/CanvasTools.h"
#include "platform/text/AnsiString.h"

#include <QFont>
#include <QFontMetrics>
#include <optional>
#include <unordered_map>
#include <vector>

namespace lm::gfx {

class TextMeasures {
public:
    // The font's Qt form and metrics with the given extra character spacing.
    const QFont& FontOf(const Font& font, int extra);
    const QFontMetrics& MetricsOf(const Font& font, int extra);
    // Width of Text (as horizontalAdvance) in that font.
    int WidthOf(const Font& font, int extra, const AnsiString& text);

private:
    struct Entry {
        AnsiString name;
        int height = 0;
        unsigned style = 0;
        int extra = 0;
        QFont font;
        std::optional<QFontMetrics> metrics;
        std::unordered_map<AnsiString, int> widths;
    };
    Entry& EntryOf(const Font& font, int extra);

    static constexpr std::size_t kFonts = 8;
    static constexpr std::size_t kWidths = 1024;
    std::vector<Entry> entries_;
};

} // namespace lm::gfx
