/*
 * Places a text of a group by laying the group's text records side by side in their list order.
 * The first member's rectangle anchors the row, the measured widths of the members before the
 * wanted one move its left edge, and font ascents line up the baselines. The canvas is only
 * measured on, but its font is changed on the way.
 */
#include "engine/render/RenderTextGroups.h"

#include "engine/common/StringHelpers.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderTextFonts.h"
#include "engine/render/RenderTextValues.h"
#include "platform/text/CaseRules.h"

#include <vector>

namespace lm {

namespace {

bool IsTextRecord(const RenderContext& ctx, const AnsiString& record) {
    const AnsiString type = AsciiLower(ctx.Value("typ", record));
    return type == "ftx" || type == "dtx";
}

} // namespace

GroupPlace GroupPosition(const RenderContext& ctx, int index, const AnsiStringList& lines,
                         gfx::Canvas& canvas) {
    GroupPlace place;
    if (index < 0 || index >= static_cast<int>(lines.size()))
        return place;
    const AnsiString& record = lines[static_cast<std::size_t>(index)];
    const AnsiString group = ctx.Value("grp", record);

    std::vector<const AnsiString*> members;
    int position = -1;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // An empty group would match all text records without one; DrawTextPiece asks only for
        // records whose grp is not empty.
        if (!IsTextRecord(ctx, lines[i]) || !SameTextCI(ctx.Value("grp", lines[i]), group))
            continue;
        if (static_cast<int>(i) == index)
            position = static_cast<int>(members.size());
        members.push_back(&lines[i]);
    }
    if (position < 0) { // Index is no text record: it keeps its place
        place.left = ctx.ObjectRect(record).Left;
        return place;
    }

    const AnsiString& first = *members.front();
    const gfx::Rect anchor = ctx.ObjectRect(first);
    const bool rightToLeft = SameTextCI(ctx.Value("ali", first), "right");
    SetFontFromRecord(ctx, first, canvas);
    const int firstAscent = TextAscent(canvas);

    int left = anchor.Left;
    // The first member skips the loop and keeps its own left edge.
    for (int m = 0; position > 0 && m < static_cast<int>(members.size()); ++m) {
        const AnsiString& member = *members[static_cast<std::size_t>(m)];
        const AnsiString text = RecordText(ctx, member);
        SetFontFromRecord(ctx, member, canvas);
        const int width = ctx.PixelsX(ctx.Number("wid", member));
        // Right-aligned groups grow to the left: with the anchor at 100, a width of 50 and a text
        // of 30, the first text starts at 120, and a second box 40 wide gets left edge 80.
        if (rightToLeft) {
            if (m > 0)
                left -= width;
            if (m == position)
                break;
            left += width - canvas.TextWidth(text);
        } else {
            if (m == position)
                break;
            left += canvas.TextWidth(text);
        }
    }
    place.left = left;
    // The loop stopped with this member's font set. An ascent of 30 against 40 for the first moves
    // the top down by 10, onto the same baseline.
    if (position > 0)
        place.top = anchor.Top - (TextAscent(canvas) - firstAscent);
    return place;
}

} // namespace lm
