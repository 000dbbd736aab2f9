/*
 * Runs combo boxes whose rows stand for colours, with the item's text deciding what kind of row it
 * is. SetupColorCombo fills a box and picks its draw handler; after that, list rows (through the
 * delegate) and the closed box (through paintEvent) both reach that handler by way of DrawItem.
 * The box's hint is the shared state: the setters and the colour dialog write the custom colour
 * there, and the handlers read it back for the custom swatch. Reading the colour of a box is not
 * passive, since a selected custom item opens the dialog.
 */
#include "editor/properties/ColorCombo.h"

#include "engine/common/Colors.h"
#include "engine/images/BitmapOpsColors.h"
#include "platform/text/Cp1252.h"

#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QStyledItemDelegate>
#include <algorithm>
#include <cstdio>

namespace lm::editor {

namespace {

enum class ItemClass { None, Sample, Blank, Custom, Palette };

// The tests run in order and the first match wins, so a leading "(", "#" or "_" outranks dots
// later in the text. Empty text falls through to Palette; ItemText gives that for row -1, and
// PaletteColorOf then rejects the row.
ItemClass ClassOf(const AnsiString& text) {
    if (!text.empty() && text[0] == '(')
        return ItemClass::None;
    if (!text.empty() && text[0] == '#')
        return ItemClass::Sample;
    if (!text.empty() && text[0] == '_')
        return ItemClass::Blank;
    if (text.find("...") != AnsiString::npos)
        return ItemClass::Custom;
    return ItemClass::Palette;
}

// Gives -1 when the box has no such item, which callers must check before using it as an offset.
int FirstOfClass(const ColorCombo& box, ItemClass wanted) {
    for (int i = 0; i < box.count(); ++i) {
        if (ClassOf(box.ItemText(i)) == wanted)
            return i;
    }
    return -1;
}

// The palette colour of item Index, none when it is no palette item of the box.
std::optional<gfx::Color> PaletteColorOf(const ColorCombo& box, int index) {
    // Palette items are found by their distance from the first one, so they must stand together
    // and in StdColors order. In the Transparent box they begin at row 5, after "(Ingen)" and four
    // samples: row 7 gives k = 2, the entry named "Grön", while the custom row 21 gives k = 16 and
    // no colour.
    const int first = FirstOfClass(box, ItemClass::Palette);
    const int k = index - first;
    if (first < 0 || k < 0 || k >= int(StdColors.size()))
        return std::nullopt;
    return StdColors[std::size_t(k)];
}

// What an item shows: a corner sample without its "#n:" prefix.
AnsiString ShownItemText(const AnsiString& text) {
    if (ClassOf(text) == ItemClass::Sample)
        if (const auto colon = text.find(':'); colon != AnsiString::npos)
            return text.substr(colon + 1);
    return text;
}

// The sample digit of a "#n:caption" item (0 when it is not a digit).
int SampleDigit(const AnsiString& text) {
    return text.size() > 1 && text[1] >= '0' && text[1] <= '9' ? text[1] - '0' : 0;
}

// Outline and fill of the rectangle Rect covers (GDI Rectangle: right and bottom excluded).
void DrawSwatch(QPainter& painter, const QRect& swatch, std::optional<gfx::Color> fill,
                bool rounded = false) {
    // Width 0 is Qt's cosmetic pen, one pixel wide whatever the painter's scale.
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(fill ? QBrush(ToQColor(*fill)) : QBrush(Qt::NoBrush));
    // Qt's outline reaches one pixel beyond the rectangle's width and height, so an 11 x 11 swatch
    // is drawn from a 10 x 10 rectangle to cover exactly 11 x 11 pixels.
    const QRect outline = swatch.adjusted(0, 0, -1, -1);
    if (rounded)
        painter.drawRoundedRect(outline, 1, 1);
    else
        painter.drawRect(outline);
}

// The hint's colour; an empty hint becomes "000000" first.
gfx::Color CustomColorOf(ColorCombo& box) {
    // This runs while painting, and SetHint asks for another repaint. Since the hint is no longer
    // empty after that, the request is made only once.
    if (box.Hint().empty())
        box.SetHint("000000");
    return HintColor(box.Hint());
}

// Hands the rows of the drop-down list to the box's own DrawItem, so that they look the same as
// the closed box. The painter is saved and restored around the call because the handlers change
// its pen, brush and font.
class ColorComboDelegate : public QStyledItemDelegate {
public:
    explicit ColorComboDelegate(ColorCombo& box) : QStyledItemDelegate(&box), box_(box) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        painter->save();
        box_.DrawItem(*painter, index.row(), option.rect,
                      option.state.testFlag(QStyle::State_Selected));
        painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        return QSize(option.rect.width(), kColorItemHeight);
    }

private:
    // Stays valid for the delegate's whole life, because the box is its QObject parent and deletes
    // it.
    ColorCombo& box_;
};

} // namespace

ColorCombo::ColorCombo(QWidget* parent) : QComboBox(parent) {
    setItemDelegate(new ColorComboDelegate(*this));
    // A handler is in place from the start, so a box that never went through SetupColorCombo still
    // draws its items.
    drawItem_ = DrawShapeColorItem;
}

void ColorCombo::SetHint(const AnsiString& hint) {
    hint_ = hint;
    update();
}

void ColorCombo::SetItems(const AnsiStringList& items) {
    // Clearing drops the current index to -1 and the first added item makes it 0, so an earlier
    // selection does not survive. Callers select again afterwards, as SetupColorCombo does.
    clear();
    for (const AnsiString& item : items)
        addItem(AnsiToQString(item));
}

AnsiString ColorCombo::ItemText(int index) const {
    return index >= 0 && index < count() ? QStringToAnsi(itemText(index)) : AnsiString();
}

void ColorCombo::SetDrawItem(ColorComboDrawItem handler) {
    drawItem_ = std::move(handler);
    update();
}

void ColorCombo::DrawItem(QPainter& painter, int index, const QRect& rect, bool selected) {
    // Handlers may rely on a valid row: an empty handler, row -1 or a row past the end draws
    // nothing.
    if (drawItem_ && index >= 0 && index < count())
        drawItem_(*this, painter, index, rect, selected);
}

// Measures the shown text, so a sample's "#7:" prefix adds no width. The style then adds its frame
// and arrow around the content, and both size hints take the larger of this and Qt's own.
QSize ColorCombo::ItemsSize() const {
    int widest = 0;
    const QFontMetrics metrics(font());
    for (int i = 0; i < count(); ++i)
        widest =
            std::max(widest, metrics.horizontalAdvance(AnsiToQString(ShownItemText(ItemText(i)))));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QSize content(kColorItemTextLeft + widest + 2,
                        std::max(kColorItemHeight, metrics.height()));
    return style()->sizeFromContents(QStyle::CT_ComboBox, &option, content, this);
}

QSize ColorCombo::sizeHint() const {
    return QComboBox::sizeHint().expandedTo(ItemsSize());
}

QSize ColorCombo::minimumSizeHint() const {
    return QComboBox::minimumSizeHint().expandedTo(ItemsSize());
}

void ColorCombo::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // Text and icon are emptied so that the style contributes only the frame and arrow; the item
    // itself is drawn by the handler below.
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    if (currentIndex() < 0)
        return;
    // Centres a row of the fixed item height in the edit field: a field 21 high puts it 3 pixels
    // down. In a field lower than 15 the row starts above the field, and the clip keeps it off the
    // frame.
    const QRect item(field.left(), field.top() + (field.height() - kColorItemHeight) / 2,
                     field.width(), kColorItemHeight);
    painter.setClipRect(field);
    DrawItem(painter, currentIndex(), item, hasFocus());
}

// Built once, on first use. The order must follow StdColors, because a name's position is what
// ties it to its colour.
const AnsiStringList& PaletteColorNames() {
    static const AnsiStringList names = [] {
        AnsiStringList list;
        for (const char* name :
             {"Svart", "Rödgul", "Grön", "Olivgrön", "Marinblå", "Lila", "Blågrön", "Grå",
              "Ljusgrå", "Röd", "Gröngul", "Gul", "Blå", "Magenta", "Turkos", "Vit"})
            list.push_back(Utf8ToAnsi(name));
        return list;
    }();
    return names;
}

AnsiString CustomColorItemText() {
    return Utf8ToAnsi("Välj...");
}

AnsiString NoColorItemText() {
    return "(Ingen)";
}

// The order of the items matters: no colour, samples, palette, custom. The palette must be one
// unbroken run for PaletteColorOf, and in the LineEffect box it must start at row 0, since that
// box's handler uses the row directly as the StdColors index.
void SetupColorCombo(ColorCombo& box, ColorComboKind kind) {
    AnsiStringList items;
    if (kind == ColorComboKind::Shape || kind == ColorComboKind::Transparent)
        items.push_back(NoColorItemText());
    if (kind == ColorComboKind::Transparent) {
        for (const char* sample : {"#1:Nere till vänster", "#7:Uppe till vänster",
                                   "#9:Uppe till höger", "#3:Nere till höger"})
            items.push_back(Utf8ToAnsi(sample));
    }
    const AnsiStringList& palette = PaletteColorNames();
    items.insert(items.end(), palette.begin(), palette.end());
    items.push_back(CustomColorItemText());
    box.SetItems(items);
    // Row 0 is "(Ingen)" in the Shape and Transparent boxes, but "Svart" in the other two.
    box.setCurrentIndex(0);
    switch (kind) {
    case ColorComboKind::Shape:
        box.SetDrawItem(DrawShapeColorItem);
        break;
    case ColorComboKind::Transparent:
        box.SetHint(Utf8ToAnsi("Ange genomskinlig färg"));
        box.setToolTip(QString::fromUtf8("Ange genomskinlig färg"));
        box.SetDrawItem(DrawTransparentColorItem);
        break;
    case ColorComboKind::LineEffect:
        box.SetDrawItem(DrawLineEffectColorItem);
        break;
    case ColorComboKind::PadPen:
        // This box has 17 items, so 24 visible rows show the list without scrolling.
        box.setMaxVisibleItems(24);
        box.SetDrawItem(DrawShapeColorItem);
        break;
    }
}

// The reverse of PaletteColorOf: in the Transparent box the fourth StdColors entry (k = 3) gives
// row 5 + 3 = 8. The fallback to 0 means that no colour selects "Svart" in a box that has no
// "(Ingen)" item.
int ColorComboIndexOf(gfx::Color colour, const ColorCombo& box) {
    int found = -1;
    if (colour == kColorNone) {
        found = FirstOfClass(box, ItemClass::None);
    } else if (const int k = IndexOfStdColor(colour); k >= 0) {
        const int first = FirstOfClass(box, ItemClass::Palette);
        if (first >= 0 && first + k < box.count())
            found = first + k;
    } else {
        found = FirstOfClass(box, ItemClass::Custom);
    }
    return found < 0 ? 0 : found;
}

bool ColorComboIsNone(const ColorCombo& box) {
    return box.currentIndex() == ColorComboIndexOf(kColorNone, box);
}

// Call it once per user action, since each call on a custom item opens the dialog again. A corner
// sample also answers kColorNone, so the caller has to find the sampled colour itself.
gfx::Color GetColorComboColor(ColorCombo& box, gfx::Color defaultColour) {
    switch (ClassOf(box.Text())) {
    case ItemClass::None:
    case ItemClass::Sample:
    case ItemClass::Blank:
        return kColorNone;
    case ItemClass::Custom: {
        ui::ColorRequest request;
        request.initial = defaultColour;
        request.fullOpen = true;
        return RunColorComboDialog(box, request);
    }
    case ItemClass::Palette:
        break;
    }
    // With nothing selected the text is empty and is classed as Palette, the row is -1, and the
    // default comes back.
    return PaletteColorOf(box, box.currentIndex()).value_or(defaultColour);
}

// May open the dialog too. No colour and white both come out as "FFFFFF", so the text alone cannot
// tell them apart.
AnsiString GetColorComboHex(ColorCombo& box, gfx::Color defaultColour) {
    return ColorToHex(std::int32_t(GetColorComboColor(box, defaultColour)));
}

void SetColorComboColor(ColorCombo& box, gfx::Color colour) {
    // The hint is set before the index, so a slot run by the index change already finds the new
    // colour there. Palette colours are put in the hint as well, which makes the custom swatch
    // show the same colour.
    box.SetHint(colour == kColorNone ? AnsiString("000000") : ColorToHex(std::int32_t(colour)));
    box.setCurrentIndex(ColorComboIndexOf(colour, box));
    box.update();
}

void SetColorComboHex(ColorCombo& box, const AnsiString& hex) {
    const std::int32_t colour = HexToColor(hex);
    if (colour >= 0) {
        SetColorComboColor(box, gfx::Color(colour));
        return;
    }
    box.SetHint("000000");
    // A negative value cast to a colour has its top bit set, so it cannot equal kColorNone, and
    // the lookup goes on to the custom item.
    box.setCurrentIndex(ColorComboIndexOf(gfx::Color(colour), box));
    box.update();
}

bool SelectColorComboSample(ColorCombo& box, int digit) {
    for (int i = 0; i < box.count(); ++i) {
        const AnsiString text = box.ItemText(i);
        if (ClassOf(text) == ItemClass::Sample && SampleDigit(text) == digit) {
            box.setCurrentIndex(i);
            return true;
        }
    }
    return false;
}

gfx::Color RunColorComboDialog(ColorCombo& box, ui::ColorRequest request, bool* accepted) {
    // The request is a copy, so filling in the owner does not touch the caller's own.
    if (!request.owner)
        request.owner = box.window();
    bool ok = false;
    const unsigned chosen = ui::Ui().ChooseColor(request, ok);
    if (accepted)
        *accepted = ok;
    // Cancelling leaves the hint as it was. Choosing the initial colour again gives the same
    // return value, which is why a caller that must know passes accepted.
    if (!ok)
        return request.initial;
    box.SetHint(ColorToHex(std::int32_t(chosen)));
    box.update();
    return chosen;
}

AnsiString CustomColorEntry(gfx::Color colour) {
    char digits[16];
    // The precision is a minimum, not a limit: 0xFF becomes "ColorA=0000FF", while kColorNone
    // becomes "ColorA=1FFFFFFF". A 32-bit value needs at most eight digits, well within the
    // buffer.
    std::snprintf(digits, sizeof digits, "%.6X", unsigned(colour));
    return "ColorA=" + AnsiString(digits);
}

void FillColorItem(ColorCombo& box, QPainter& painter, const QRect& rect, bool selected) {
    const QPalette& palette = box.palette();
    painter.fillRect(rect, selected ? palette.highlight() : palette.base());
}

QRect ColorSwatchRect(const QRect& itemRect) {
    // In a row 15 high this leaves two pixels free above and below. The swatch ends before offset
    // 13, so text at 17 keeps a gap of four pixels.
    return QRect(itemRect.left() + 2, itemRect.top() + 2, 11, 11);
}

void DrawColorItemText(ColorCombo& box, QPainter& painter, const QRect& rect, bool selected,
                       const AnsiString& text) {
    const QPalette& palette = box.palette();
    // Pen and brush are set anew because DrawSwatch leaves its black pen and fill colour in the
    // painter.
    painter.setPen(selected ? palette.color(QPalette::HighlightedText)
                            : palette.color(QPalette::Text));
    painter.setBrush(Qt::NoBrush);
    painter.setFont(box.font());
    const QRect textRect(rect.left() + kColorItemTextLeft, rect.top() + 1,
                         rect.width() - kColorItemTextLeft, rect.height() - 1);
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                     AnsiToQString(text));
}

gfx::Color HintColor(const AnsiString& hint) {
    const std::int32_t colour = HexToColor(hint);
    // A box may carry ordinary hint text, such as "Ange genomskinlig färg", until a custom colour
    // is chosen; its custom swatch is black until then.
    return colour < 0 ? gfx::kBlack : gfx::Color(colour);
}

QColor ToQColor(gfx::Color colour) {
    return QColor(gfx::RedOf(colour), gfx::GreenOf(colour), gfx::BlueOf(colour));
}

void DrawShapeColorItem(ColorCombo& box, QPainter& painter, int index, const QRect& rect,
                        bool selected) {
    // The background covers the whole row, so it has to be painted before swatch and text.
    FillColorItem(box, painter, rect, selected);
    const AnsiString text = box.ItemText(index);
    std::optional<gfx::Color> fill;
    switch (ClassOf(text)) {
    case ItemClass::Custom:
        fill = CustomColorOf(box);
        break;
    case ItemClass::Palette:
        fill = PaletteColorOf(box, index);
        break;
    // Other classes, "(Ingen)" among them, keep an empty fill and get only the outline.
    default:
        break;
    }
    DrawSwatch(painter, ColorSwatchRect(rect), fill);
    DrawColorItemText(box, painter, rect, selected, text);
}

void DrawTransparentColorItem(ColorCombo& box, QPainter& painter, int index, const QRect& rect,
                              bool selected) {
    FillColorItem(box, painter, rect, selected);
    const AnsiString text = box.ItemText(index);
    const QRect swatch = ColorSwatchRect(rect);
    const ItemClass kind = ClassOf(text);
    // Row 0 is taken by position before its class is looked at; without a NoneImage it shows text
    // alone.
    if (index == 0) {
        if (!box.NoneImage.isNull())
            painter.drawPixmap(rect.left() + 1, rect.top(), box.NoneImage);
    } else if (kind == ItemClass::Sample) {
        constexpr gfx::Color silver = 0xC0C0C0;
        DrawSwatch(painter, swatch, silver);
        const int digit = SampleDigit(text);
        // The four corners are 6 x 6 squares at offset 0 or 5 in the 11 x 11 swatch, so neighbours
        // share the middle row or column. Digit 9, for example, covers columns 5 to 10 and rows 0
        // to 5. Any other digit keeps the whole swatch as its corner.
        QRect corner = swatch;
        switch (digit) {
        case 1:
            corner = QRect(swatch.left(), swatch.top() + 5, 6, 6);
            break;
        case 7:
            corner = QRect(swatch.left(), swatch.top(), 6, 6);
            break;
        case 9:
            corner = QRect(swatch.left() + 5, swatch.top(), 6, 6);
            break;
        case 3:
            corner = QRect(swatch.left() + 5, swatch.top() + 5, 6, 6);
            break;
        default:
            break;
        }
        // Without a SampleColor callback, or when it yields nothing or kColorNone, the corner is
        // silver like the rest and only its outline shows.
        std::optional<gfx::Color> sample = box.SampleColor ? box.SampleColor(digit) : std::nullopt;
        DrawSwatch(painter, corner, sample && *sample != kColorNone ? *sample : silver);
    } else if (kind == ItemClass::Custom) {
        DrawSwatch(painter, swatch, CustomColorOf(box), true);
    } else if (kind == ItemClass::Palette) {
        DrawSwatch(painter, swatch, PaletteColorOf(box, index), true);
    } else {
        DrawSwatch(painter, swatch, std::nullopt, true);
    }
    DrawColorItemText(box, painter, rect, selected, ShownItemText(text));
}

void DrawLineEffectColorItem(ColorCombo& box, QPainter& painter, int index, const QRect& rect,
                             bool selected) {
    FillColorItem(box, painter, rect, selected);
    const AnsiString text = box.ItemText(index);
    std::optional<gfx::Color> fill;
    // Custom is tested first because its row, 16, lies just past the palette. The row needs no
    // lower check here, since DrawItem has already turned negative rows away.
    if (ClassOf(text) == ItemClass::Custom)
        fill = CustomColorOf(box);
    else if (index < int(StdColors.size()))
        fill = StdColors[std::size_t(index)];
    DrawSwatch(painter, ColorSwatchRect(rect), fill);
    DrawColorItemText(box, painter, rect, selected, text);
}

} // namespace lm::editor
