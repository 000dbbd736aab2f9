#pragma once
// Fonts and text widths a canvas keeps while measures are kept (inside a batch of a raster
// canvas): the Qt font of the canvas's font and character spacing, the widths of texts
// measured with it and the pixels texts drawn in it cover.
#include "platform/gfx/CanvasTools.h"
#include "platform/text/AnsiString.h"

#include <QFont>
#include <QFontMetrics>
#include <QString>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace lm::gfx {

class TextMeasures {
public:
    // The font's Qt form and metrics with the given extra character spacing.
    const QFont& FontOf(const Font& font, int extra);
    const QFontMetrics& MetricsOf(const Font& font, int extra);
    // The metrics DrawText lays lines out by, as MetricsOf gives them.
    struct Cell {
        int ascent = 0;
        int descent = 0;
        int averageCharWidth = 0;
    };
    const Cell& CellOf(const Font& font, int extra);
    // Width of Text (as horizontalAdvance) in that font.
    int WidthOf(const Font& font, int extra, const AnsiString& text);

    // The pixels one line of text sets to the text colour when a painter draws it in that
    // font, its start at x 0 and its baseline at y 0: spans of rows. Glyphs drawn without
    // antialiasing cover whole pixels in the pen's colour whatever lies under them, and an
    // integral move moves them alike, so the same pixels serve every place.
    struct Ink {
        struct Span {
            int y;
            int left;
            int right;
        };
        std::vector<Span> spans;
    };
    // Text's ink from the second time it is asked for (the caller draws it itself the first
    // time, so text drawn once costs nothing more); null before that, and for texts with
    // control characters or glyphs that do not cover whole pixels in the pen's colour.
    const Ink* InkOf(const Font& font, int extra, const QString& text);
    // Changes whenever kept inks are dropped (the inks given out before are gone then).
    std::uint64_t InksKept() const { return inksKept_; }

    // What DrawText laid out last: its lines, their widths and inks, kept while its text,
    // font, flags and width stay the same.
    struct Lines {
        AnsiString text;
        Font font;
        int extra = 0;
        unsigned flags = 0;
        int width = 0;
        std::vector<QString> lines;
        std::vector<int> widths;
        // The lines' inks, while InksKept is still this value.
        std::vector<const Ink*> inks;
        std::uint64_t inksKept = 0;
    };
    Lines& LastLines() { return last_; }

private:
    struct KeptInk {
        bool made = false; // asked for twice
        std::optional<Ink> ink;
    };
    struct Entry {
        AnsiString name;
        int height = 0;
        unsigned style = 0;
        int extra = 0;
        QFont font;
        std::optional<QFontMetrics> metrics;
        Cell cell;
        std::unordered_map<AnsiString, int> widths;
        // Node-based: an ink given out stays in place while others are added.
        std::unordered_map<QString, KeptInk> inks;
    };
    Entry& EntryOf(const Font& font, int extra);

    static constexpr std::size_t kFonts = 8;
    static constexpr std::size_t kWidths = 1024;
    static constexpr std::size_t kInks = 256;
    std::vector<Entry> entries_;
    std::uint64_t inksKept_ = 1;
    Lines last_;
};

} // namespace lm::gfx
