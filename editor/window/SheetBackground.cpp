/*
 * Paints the pictures that lie behind a label sheet or a list page in the editor. Each drawing
 * function makes a bitmap, fills the page through Sheet and then paints in layers, so a later step
 * covers what an earlier one left. Pen, brush and font belong to the canvas and carry over from
 * step to step, which makes the order of the style changes matter. Measures in millimetre text
 * become pixels at the given zoom, and the list function also counts the rows it has drawn.
 */
#include "editor/window/SheetBackground.h"

#include "editor/dialogs/SheetGeometry.h"
#include "editor/document/Measures.h"
#include "engine/common/StringHelpers.h"
#include "engine/common/TabRecords.h"
#include "engine/common/Translate.h"
#include "platform/gfx/CanvasRaster.h"
#include "platform/text/Rounding.h"

#include <algorithm>

namespace lm::editor {

namespace {

constexpr gfx::Color kSilver = 0xC0C0C0;
constexpr gfx::Color kGrey = 0x808080;

// Positions are kept as double and turned into whole pixels here at the last moment, so that
// fractions are not lost along a series of lines.
int Round(double v) {
    return static_cast<int>(RoundHalfEven(v));
}

void Line(gfx::Canvas& canvas, int x1, int y1, int x2, int y2) {
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y2);
}

// The page with a black outline in Fill.
void Sheet(gfx::Canvas& canvas, int width, int height, gfx::Color fill) {
    canvas.Pen().SetColor(gfx::kBlack);
    canvas.Pen().SetWidth(1);
    canvas.Pen().SetStyle(gfx::PenStyle::Solid);
    canvas.Brush().SetColor(fill);
    canvas.Rectangle(0, 0, width, height);
}

// The font at a stored size text (rounded; an empty text keeps the font's own size).
gfx::Font SizedFont(const gfx::Font& font, const AnsiString& size) {
    // A copy, so the font in the layout settings keeps its own size.
    gfx::Font sized = font;
    if (!size.empty())
        sized.SetSize(Round(StrToFloatAnySep(size)));
    return sized;
}

// The height of a label showing one line in the canvas's font.
int LineHeight(gfx::Canvas& canvas) {
    return canvas.TextHeight("Ag");
}

// With left 10, right 110 and a text 40 wide, the text starts at 10 + 60 / 2 = 40. A text wider
// than the span gives a negative half and starts to the left of left.
void CentredText(gfx::Canvas& canvas, int left, int right, int y, const AnsiString& text) {
    canvas.TextOut(left + (right - left - canvas.TextWidth(text)) / 2, y, text);
}

} // namespace

gfx::Bitmap DrawLabelSheetBackground(const LabelSheetSettings& sheet, int width, int height,
                                     double zoom) {
    // A size of 0 or less still gives a bitmap of one pixel; the drawing below goes on with the
    // sizes as passed.
    gfx::Bitmap bitmap(std::max(width, 1), std::max(height, 1));
    gfx::RasterCanvas canvas(bitmap);
    Sheet(canvas, width, height, kGrey);
    const int left = MmTextToPixels(sheet.LabelMarginLeft, zoom);
    const int right = MmTextToPixels(sheet.LabelMarginRight, zoom);
    const int top = MmTextToPixels(sheet.LabelMarginTop, zoom);
    const int bottom = MmTextToPixels(sheet.LabelMarginBottom, zoom);
    // The pitches at the card's zoom, so that the grid lies on the sheet at every zoom.
    const LabelSheetGeometry geometry = DeriveLabelSheetGeometry(sheet, zoom);

    canvas.Pen().SetStyle(gfx::PenStyle::Dot);
    canvas.Brush().SetStyle(gfx::BrushStyle::Clear);
    canvas.SetBkMode(gfx::BkMode::Transparent);
    // One line more than there are columns, so that the last column is closed too. The product is
    // rounded afresh for each line: a pitch of 10.4 gives 0, 10, 21 and 31, where adding a rounded
    // pitch would drift to 30.
    for (int i = 0; i <= sheet.LabelColumns; ++i) {
        const int x = Round(i * geometry.pitchX) + left;
        Line(canvas, x, top, x, height - bottom);
    }
    for (int j = 0; j <= sheet.LabelRows; ++j) {
        const int y = Round(j * geometry.pitchY) + top;
        Line(canvas, left, y, width - right, y);
    }

    // The margins come after the grid and cover its lines where they meet. The strips start at 1
    // to spare the black outline. A margin of 0 is skipped; on the right it would give a rectangle
    // running from width + 1 back to width - 1.
    canvas.Brush().SetColor(kSilver);
    if (left != 0)
        canvas.FillRect({1, 1, left + 1, height - 1});
    if (right != 0)
        canvas.FillRect({width - right + 1, 1, width - 1, height - 1});
    if (top != 0)
        canvas.FillRect({1, 1, width - 1, top + 1});
    if (bottom != 0)
        canvas.FillRect({1, height - bottom + 1, width - 1, height - 1});

    // The pen is still dotted from the grid. The first label comes last because the margin strips
    // have painted over its left and top edges; the + 1 puts its far edges on the grid lines at
    // one pitch, as the rectangle's right and bottom are exclusive.
    canvas.Pen().SetStyle(gfx::PenStyle::Solid);
    canvas.Pen().SetColor(gfx::kBlack);
    canvas.Rectangle(left, top, Round(geometry.pitchX) + 1 + left,
                     Round(geometry.pitchY) + 1 + top);
    return bitmap;
}

ListBackground DrawListBackground(const ListLayoutSettings& list, int width, int height,
                                  double zoom) {
    ListBackground result;
    result.picture = gfx::Bitmap(std::max(width, 1), std::max(height, 1));
    gfx::RasterCanvas canvas(result.picture);
    Sheet(canvas, width, height, kSilver);
    canvas.Pen().SetStyle(gfx::PenStyle::Dot);

    const gfx::Font headFont = SizedFont(list.ListHeadFont, list.ListHeadFontSize);
    const gfx::Font rowFont = SizedFont(list.ListRowFont, list.ListRowFontSize);
    // The print area at the card's zoom.
    const gfx::Rect r = DeriveListPrintRect(list, zoom);
    // In millimetres and without zoom; used for the variable columns, where it is scaled after the
    // division by three.
    const double available = StrToFloatAnySep(list.ListPageWidth) -
                             StrToFloatAnySep(list.ListMarginLeft) -
                             StrToFloatAnySep(list.ListMarginRight);
    canvas.Brush().SetColor(gfx::kWhite);
    canvas.FillRect(r);

    const int lw = list.ListLineWidth.empty() ? 1 : MmTextToPixels(list.ListLineWidth, zoom);
    canvas.Pen().SetWidth(lw);
    canvas.Pen().SetStyle(gfx::PenStyle::Solid);
    canvas.Pen().SetColor(list.ListLineColor);
    canvas.Brush().SetStyle(gfx::BrushStyle::Clear);
    canvas.SetBkMode(gfx::BkMode::Transparent);

    canvas.Font() = headFont;
    // The head line lies one text height and two line widths below the top of the print area: top
    // 20, text 16 and line width 1 give 38. The rows below are measured from this value.
    const int y0 = LineHeight(canvas) + lw + r.Top + lw;
    Line(canvas, r.Left, y0, r.Right - 1, y0);
    if (list.ListColumnLines) {
        Line(canvas, r.Left, r.Top, r.Left, r.Bottom);
        Line(canvas, r.Right - 1, r.Top, r.Right - 1, r.Bottom);
    }

    const bool fixed = !list.ListColumnFields.empty();
    if (fixed) {
        double x = 0;
        int i = 0;
        // Walks the tab-separated heads while i picks the width with the same index. An empty
        // entry between two tabs still counts as a column, but a tab at the very end adds none,
        // since start then equals the size.
        for (std::size_t start = 0; start < list.ListColumnFields.size(); ++i) {
            std::size_t tab = list.ListColumnFields.find('\t', start);
            if (tab == AnsiString::npos)
                tab = list.ListColumnFields.size();
            AnsiString head = list.ListColumnFields.substr(start, tab - start);
            start = tab + 1;
            const double w =
                StrToFloatAnySep(GetTabField(i, list.ListColumnWidths)) * PixelsPerMm * zoom;
            if (list.ListColumnLines) {
                const int cx = r.Left + Round(x + w);
                Line(canvas, cx, r.Top, cx, r.Bottom);
            }
            // An entry with an equals sign shows what follows the first one; an entry without it
            // is shown whole.
            if (const std::size_t eq = head.find('='); eq != AnsiString::npos)
                head = head.substr(eq + 1);
            canvas.TextOut(r.Left + lw + Round(x), r.Top + lw, head);
            x += w;
        }
    } else {
        const double a = available / 3;
        if (list.ListColumnLines) {
            for (double k : {1.0, 2.0}) {
                const int cx = r.Left + Round(k * a * PixelsPerMm * zoom);
                Line(canvas, cx, r.Top, cx, r.Bottom);
            }
        }
        CentredText(canvas, r.Left, r.Right, r.Top + lw,
                    Translate("Variable columns", "Variabla kolumner"));
    }

    canvas.Font() = rowFont;
    const int h = LineHeight(canvas) + 2 * lw;
    const AnsiString word = Translate("Row", "Rad");
    // The test stands at the end, so one row is drawn even in an area too low for it. With y0 38,
    // h 16 and Bottom 100 the loop stops at i = 2, because a fourth row would end at 102, and
    // rowCount is 3. A height of 0 or less also stops it, as the position would not advance.
    for (int i = 0;; ++i) {
        if (list.ListRowLines) {
            const int y = y0 + h * i + h;
            Line(canvas, r.Left, y, r.Right - 1, y);
        }
        const AnsiString text = word + " " + std::to_string(i + 1);
        if (fixed)
            canvas.TextOut(r.Left + lw, y0 + h * i + lw, text);
        else
            CentredText(canvas, r.Left, r.Right, y0 + h * i + lw, text);
        result.rowCount = i + 1;
        if (y0 + h * (i + 1) + h >= r.Bottom || h <= 0)
            break;
    }
    return result;
}

} // namespace lm::editor
