#pragma once
// Colour boxes: owner-drawn combo boxes of colour swatches with Swedish colour names. Items are
// classed by their text: "(" no colour, "#" corner sample, "_" blank, "..." custom colour (kept
// in the box's hint as RRGGBB), anything else a palette item in StdColors order.
#include "platform/gfx/Bitmap.h"
#include "platform/text/AnsiString.h"
#include "platform/ui/UiService.h"

#include <QComboBox>
#include <QPixmap>
#include <functional>
#include <optional>

class QPainter;

namespace lm::editor {

// The window library's "no colour" (clNone); never drawn.
inline constexpr gfx::Color kColorNone = 0x1FFFFFFF;
// Fixed item height of every colour box.
inline constexpr int kColorItemHeight = 15;
// Where an item's text starts, right of its swatch.
inline constexpr int kColorItemTextLeft = 17;

class ColorCombo;

// OnDrawItem: draws item Index of Box into Rect.
using ColorComboDrawItem = std::function<void(ColorCombo& box, QPainter& painter, int index,
                                              const QRect& rect, bool selected)>;

class ColorCombo : public QComboBox {
public:
    explicit ColorCombo(QWidget* parent = nullptr);

    // The box's hint: the custom colour as six hex digits RRGGBB (or a design hint text).
    const AnsiString& Hint() const { return hint_; }
    void SetHint(const AnsiString& hint);

    // Items in the system's text.
    void SetItems(const AnsiStringList& items);
    AnsiString ItemText(int index) const;
    AnsiString Text() const { return ItemText(currentIndex()); }

    // The draw handler; items are drawn by it in the list and in the closed box.
    void SetDrawItem(ColorComboDrawItem handler);
    void DrawItem(QPainter& painter, int index, const QRect& rect, bool selected);

    // Colour of a corner sample (keypad digit), none when there is no picture to sample.
    std::function<std::optional<gfx::Color>(int digit)> SampleColor;
    // Image drawn instead of a swatch for item 0 of the transparent-colour box.
    QPixmap NoneImage;

    // Wide enough for the swatch and the longest item text.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSize ItemsSize() const;

    AnsiString hint_;
    ColorComboDrawItem drawItem_;
};

// The boxes of the system, with their items, design values and draw handler.
enum class ColorComboKind {
    Shape,       // cbShapePenColor, cbShapeBrushColor: "(Ingen)", palette, "Välj..."
    Transparent, // cbTransparentColor: "(Ingen)", four corner samples, palette, "Välj..."
    LineEffect,  // cbColor of the line-effect dialog: palette, "Välj..."
    PadPen,      // cbPenColor of the pad settings: palette, "Välj...", 24 rows
};
void SetupColorCombo(ColorCombo& box, ColorComboKind kind);

// "Svart", "Rödgul", ... "Vit": the names of the 16 StdColors entries.
const AnsiStringList& PaletteColorNames();
AnsiString CustomColorItemText(); // "Välj..."
AnsiString NoColorItemText();     // "(Ingen)"

// Item index of Colour in Box: the no-colour item, the palette item, or the custom item;
// 0 when the box has no item of that class.
int ColorComboIndexOf(gfx::Color colour, const ColorCombo& box);
// True when the selected item is the no-colour item.
bool ColorComboIsNone(const ColorCombo& box);
// Colour of the selected item. The custom item runs the colour dialog from Default; on OK its
// colour goes to the hint, on cancel the result is Default and the hint stays.
gfx::Color GetColorComboColor(ColorCombo& box, gfx::Color defaultColour);
// GetColorComboColor as RRGGBB (no colour gives "FFFFFF").
AnsiString GetColorComboHex(ColorCombo& box, gfx::Color defaultColour);
// Shows Colour: the hint becomes its RRGGBB ("000000" for no colour), the item its class's.
void SetColorComboColor(ColorCombo& box, gfx::Color colour);
// The same for a RRGGBB text; a text that is not a colour selects the custom item with
// "000000" (black) in the hint.
void SetColorComboHex(ColorCombo& box, const AnsiString& hex);
// Selects the first sample item of keypad Digit; false (selection unchanged) when none.
bool SelectColorComboSample(ColorCombo& box, int digit);

// The colour dialog of a custom item: on OK the colour goes into the hint and the box repaints.
// Returns the chosen colour, or Request.initial on cancel (Accepted tells which).
gfx::Color RunColorComboDialog(ColorCombo& box, ui::ColorRequest request, bool* accepted = nullptr);
// The dialog's custom colour entry for Colour: "ColorA=" and at least six upper-case hex
// digits of the colour value (blue first).
AnsiString CustomColorEntry(gfx::Color colour);

// Draw handlers of the boxes (OnDrawItem).
void DrawShapeColorItem(ColorCombo& box, QPainter& painter, int index, const QRect& rect,
                        bool selected);
void DrawTransparentColorItem(ColorCombo& box, QPainter& painter, int index, const QRect& rect,
                              bool selected);
void DrawLineEffectColorItem(ColorCombo& box, QPainter& painter, int index, const QRect& rect,
                             bool selected);

// Pieces of the draw handlers: the item background, the 11 x 11 swatch rectangle at 2, 2, and
// the text at 17, 1.
void FillColorItem(ColorCombo& box, QPainter& painter, const QRect& rect, bool selected);
QRect ColorSwatchRect(const QRect& itemRect);
void DrawColorItemText(ColorCombo& box, QPainter& painter, const QRect& rect, bool selected,
                       const AnsiString& text);
// The colour of a hint text, black when it is not RRGGBB.
gfx::Color HintColor(const AnsiString& hint);
QColor ToQColor(gfx::Color colour);

} // namespace lm::editor
