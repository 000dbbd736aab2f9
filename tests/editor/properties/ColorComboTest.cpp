/*
 * Checks the colour boxes of the property pages: their item lists, the translation between colour,
 * item and hint, the colour dialog and the drawing of the items. A box is filled by
 * SetupColorCombo for its kind, and the functions tested then work from its current item and its
 * hint, which holds the hex text for the custom item. Colours are numbers with blue in the high
 * byte, while the hints are written red first, so the same colour reads reversed in the two forms.
 * Dialogs go to a FakeUi, whose expected answers must be queued before the call.
 */
#include "editor/properties/ColorCombo.h"

#include "platform/text/Cp1252.h"
#include "platform/ui/FakeUi.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace lm::editor {
namespace {

// One box of each kind, so a test can compare how the same colour or index is treated in lists
// with different leading items.
struct Boxes {
    ColorCombo shape, transparent, lineEffect, pad;
    Boxes() {
        SetupColorCombo(shape, ColorComboKind::Shape);
        SetupColorCombo(transparent, ColorComboKind::Transparent);
        SetupColorCombo(lineEffect, ColorComboKind::LineEffect);
        SetupColorCombo(pad, ColorComboKind::PadPen);
    }
};

TEST(ColorCombo, BoxesHoldTheirItemsInOrder) {
    Boxes b;
    // Eighteen is the item for no colour, the sixteen palette colours and the custom item. The
    // transparent box has four sample items more, 22, and the other two lack the item for no
    // colour, 17.
    ASSERT_EQ(b.shape.count(), 18);
    EXPECT_EQ(b.shape.ItemText(0), "(Ingen)");
    // The literals here are UTF-8 and the item texts single-byte, so they have to be converted
    // before they are compared.
    EXPECT_EQ(b.shape.ItemText(2), Utf8ToAnsi("Rödgul"));
    EXPECT_EQ(b.shape.ItemText(17), Utf8ToAnsi("Välj..."));
    ASSERT_EQ(b.transparent.count(), 22);
    EXPECT_EQ(b.transparent.ItemText(1), Utf8ToAnsi("#1:Nere till vänster"));
    EXPECT_EQ(b.transparent.ItemText(5), "Svart");
    EXPECT_EQ(b.transparent.Hint(), Utf8ToAnsi("Ange genomskinlig färg"));
    EXPECT_EQ(b.lineEffect.count(), 17);
    EXPECT_EQ(b.pad.count(), 17);
    EXPECT_EQ(b.pad.ItemText(16), Utf8ToAnsi("Välj..."));
    // More rows than the longest of the lists has items.
    EXPECT_EQ(b.pad.maxVisibleItems(), 24);
    for (ColorCombo* box : {&b.shape, &b.transparent, &b.lineEffect, &b.pad})
        EXPECT_EQ(box->currentIndex(), 0);
}

// The palette starts at item 1, 5 or 0 depending on the kind, so 0x000080, second in the palette,
// is found at 2, 6 and 1. A colour outside the palette gives the last item, the custom one. The
// line effect box has no item for no colour and answers 0, the same as for black.
TEST(ColorCombo, IndexOfFindsTheItemOfEachColourClass) {
    Boxes b;
    struct Case {
        gfx::Color colour;
        int shape, transparent, lineEffect;
    } cases[] = {
        {kColorNone, 0, 0, 0},    {0x000000, 1, 5, 0},    {0x000080, 2, 6, 1},
        {0xFFFFFF, 16, 20, 15},   {0xFF0000, 13, 17, 12}, {0x123456, 17, 21, 16},
        {0xFFFFFFFF, 17, 21, 16},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ColorComboIndexOf(c.colour, b.shape), c.shape) << std::hex << c.colour;
        EXPECT_EQ(ColorComboIndexOf(c.colour, b.transparent), c.transparent) << c.colour;
        EXPECT_EQ(ColorComboIndexOf(c.colour, b.lineEffect), c.lineEffect) << c.colour;
    }
    // A box without items gives 0 and not -1, even for a colour that would need the custom item.
    ColorCombo empty;
    EXPECT_EQ(ColorComboIndexOf(0x123456, empty), 0);
}

TEST(ColorCombo, SetColourKeepsTheHexInTheHint) {
    Boxes b;
    SetColorComboColor(b.shape, kColorNone);
    EXPECT_EQ(b.shape.currentIndex(), 0);
    EXPECT_TRUE(ColorComboIsNone(b.shape));
    EXPECT_EQ(b.shape.Hint(), "000000");

    SetColorComboColor(b.shape, 0x123456);
    EXPECT_EQ(b.shape.Text(), Utf8ToAnsi("Välj..."));
    // The bytes turn round on the way to the hint: 0x123456 has red 56, green 34 and blue 12.
    EXPECT_EQ(b.shape.Hint(), "563412");
    EXPECT_FALSE(ColorComboIsNone(b.shape));

    SetColorComboColor(b.shape, 0x0000FF);
    EXPECT_EQ(b.shape.Text(), Utf8ToAnsi("Röd"));
    EXPECT_EQ(b.shape.Hint(), "FF0000");

    // With no item for no colour, this box falls back on its first one, black.
    SetColorComboColor(b.lineEffect, kColorNone);
    EXPECT_EQ(b.lineEffect.Text(), "Svart");
}

// A valid text is accepted in small letters and written to the hint in capitals. A text of the
// wrong length or with other characters selects the custom item with the hint 000000, not the
// palette's black.
TEST(ColorCombo, SetHexSelectsByClassAndTakesABadTextAsBlack) {
    Boxes b;
    struct Case {
        const char* hex;
        const char* item;
        const char* hint;
    } cases[] = {
        {"FF0000", "Röd", "FF0000"},     {"00ff00", "Gröngul", "00FF00"},
        {"123456", "Välj...", "123456"}, {"12345", "Välj...", "000000"},
        {"", "Välj...", "000000"},       {"GGGGGG", "Välj...", "000000"},
    };
    for (const auto& c : cases) {
        SetColorComboHex(b.pad, c.hex);
        EXPECT_EQ(b.pad.Text(), Utf8ToAnsi(c.item)) << c.hex;
        EXPECT_EQ(b.pad.Hint(), c.hint) << c.hex;
    }
}

TEST(ColorCombo, GetColourReadsPaletteNoneAndSampleItemsWithoutADialog) {
    Boxes b;
    ui::FakeUi fake;
    ui::ScopedUi scoped(fake);
    b.shape.setCurrentIndex(0);
    EXPECT_EQ(GetColorComboColor(b.shape, 0x111111), kColorNone);
    // No colour has no hex form of its own and is given as white.
    EXPECT_EQ(GetColorComboHex(b.shape, 0x111111), "FFFFFF");
    // Item 10 is palette place 9 after the leading item, pure red: 0x0000FF as a number, FF0000 as
    // text.
    b.shape.setCurrentIndex(10);
    EXPECT_EQ(GetColorComboColor(b.shape, 0), 0x0000FFu);
    EXPECT_EQ(GetColorComboHex(b.shape, 0), "FF0000");
    // Samples are chosen by the digit in their text and not by their place: digit 9 is item 3.
    // Such an item stands for no fixed colour and reads as none.
    ASSERT_TRUE(SelectColorComboSample(b.transparent, 9));
    EXPECT_EQ(b.transparent.currentIndex(), 3);
    EXPECT_EQ(GetColorComboColor(b.transparent, 0), kColorNone);
    b.transparent.setCurrentIndex(5);
    EXPECT_EQ(GetColorComboColor(b.transparent, 0), 0x000000u);
    // Nothing chosen: the default.
    b.shape.setCurrentIndex(-1);
    EXPECT_EQ(GetColorComboColor(b.shape, 0x111111), 0x111111u);
    // No dialog was queued, so none of the reads above may have asked for one.
    fake.Verify();
}

// The return value tells if a sample with the digit exists. On false the old choice stays, so a
// caller can try a digit without losing it.
TEST(ColorCombo, SelectSampleOfAMissingDigitKeepsTheSelection) {
    Boxes b;
    b.transparent.setCurrentIndex(7);
    EXPECT_FALSE(SelectColorComboSample(b.transparent, 5));
    EXPECT_EQ(b.transparent.currentIndex(), 7);
    EXPECT_FALSE(SelectColorComboSample(b.shape, 1));
}

// The first dialog is accepted and the second cancelled. Cancelling returns the default passed in
// and leaves the hint from the accepted colour, so the box goes on showing C0B0A0.
TEST(ColorCombo, CustomItemRunsTheDialogFromTheDefault) {
    Boxes b;
    ui::FakeUi fake;
    ui::ScopedUi scoped(fake);
    SetColorComboColor(b.shape, 0x123456);
    fake.ExpectColor(0x00A0B0C0, true).ExpectColor(0x00FFFFFF, false);
    EXPECT_EQ(GetColorComboColor(b.shape, 0x000080), 0x00A0B0C0u);
    EXPECT_EQ(b.shape.Hint(), "C0B0A0");
    EXPECT_EQ(GetColorComboColor(b.shape, 0x000080), 0x000080u);
    EXPECT_EQ(b.shape.Hint(), "C0B0A0");
    ASSERT_EQ(fake.colorRequests().size(), 2u);
    // The dialog opens on the caller's default, not on the 0x123456 that the box holds.
    EXPECT_EQ(fake.colorRequests()[0].initial, 0x000080u);
    EXPECT_TRUE(fake.colorRequests()[0].fullOpen);
    EXPECT_TRUE(fake.colorRequests()[0].customColors.empty());
    fake.Verify();
}

TEST(ColorCombo, TheColourDialogBelongsToTheBoxsWindowUnlessGivenAnOwner) {
    QWidget window;
    // The window is the parent and deletes the box, so the test doesn't.
    auto* box = new ColorCombo(&window);
    SetupColorCombo(*box, ColorComboKind::Shape);
    QWidget other;
    ui::FakeUi fake;
    ui::ScopedUi scoped(fake);
    fake.ExpectColor(0x000080, true).ExpectColor(0x000080, true);
    RunColorComboDialog(*box, ui::ColorRequest{});
    ui::ColorRequest owned;
    owned.owner = &other;
    RunColorComboDialog(*box, owned);
    ASSERT_EQ(fake.colorRequests().size(), 2u);
    EXPECT_EQ(fake.colorRequests()[0].owner, &window);
    EXPECT_EQ(fake.colorRequests()[1].owner, &other);
    fake.Verify();
}

// Here the digits are not turned round as they are in a hint: 0x123456 stays 123456. Short values
// are filled up to six digits, and a value with a high byte keeps all eight.
TEST(ColorCombo, CustomColourEntryIsTheValueInHexBlueFirst) {
    EXPECT_EQ(CustomColorEntry(0x123456), "ColorA=123456");
    EXPECT_EQ(CustomColorEntry(0xFF), "ColorA=0000FF");
    EXPECT_EQ(CustomColorEntry(0x80000008), "ColorA=80000008");
}

// Draws one item onto a magenta ground, a colour not used by the items, so that a pixel still
// magenta shows that nothing was painted there.
QImage DrawnItem(ColorCombo& box, int index, bool selected = false) {
    QImage image(120, kColorItemHeight, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QPainter painter(&image);
    box.DrawItem(painter, index, QRect(0, 0, 120, kColorItemHeight), selected);
    return image;
}

// The frame runs from pixel 2 to 12 in both directions, 11 pixels, and leaves 3 to 11 for the
// colour. Pixels 1 and 13 lie just outside and must have the background. Item 17 gets its colour
// from the hint, and item 0 shows the background inside the frame.
TEST(ColorCombo, ItemsDrawAnElevenPixelSwatchWithABlackFrame) {
    Boxes b;
    SetColorComboColor(b.shape, 0x123456);
    const QColor base = b.shape.palette().color(QPalette::Base);
    struct Case {
        int index;
        QColor inside;
    } cases[] = {{10, QColor(255, 0, 0)},
                 {13, QColor(0, 0, 255)},
                 {17, QColor(0x56, 0x34, 0x12)},
                 {0, base}};
    for (const auto& c : cases) {
        const QImage image = DrawnItem(b.shape, c.index);
        EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::black)) << c.index;
        EXPECT_EQ(image.pixelColor(12, 12), QColor(Qt::black)) << c.index;
        EXPECT_EQ(image.pixelColor(12, 7), QColor(Qt::black)) << c.index;
        EXPECT_EQ(image.pixelColor(7, 7), c.inside) << c.index;
        EXPECT_EQ(image.pixelColor(3, 3), c.inside) << c.index;
        EXPECT_EQ(image.pixelColor(13, 7), base) << c.index;
        EXPECT_EQ(image.pixelColor(1, 1), base) << c.index;
    }
    const QImage selected = DrawnItem(b.shape, 10, true);
    // Selection changes the ground around the swatch, which is why a pixel outside the frame is
    // read.
    EXPECT_EQ(selected.pixelColor(1, 1), b.shape.palette().color(QPalette::Highlight));
}

TEST(ColorCombo, EmptyHintDrawsTheCustomItemBlack) {
    ColorCombo box;
    SetupColorCombo(box, ColorComboKind::Shape);
    box.SetHint("");
    const QImage image = DrawnItem(box, 17);
    EXPECT_EQ(image.pixelColor(7, 7), QColor(Qt::black));
    EXPECT_EQ(box.Hint(), "000000");
}

TEST(ColorCombo, SampleItemsDrawTheCornerOfTheirDigit) {
    Boxes b;
    // Supplies the colour for a sample's digit. Here only digit 7 has one, and the other samples
    // get no value and must be drawn without it.
    b.transparent.SampleColor = [](int digit) -> std::optional<gfx::Color> {
        return digit == 7 ? std::optional<gfx::Color>(0x0000FF) : std::nullopt;
    };
    const QImage upperLeft = DrawnItem(b.transparent, 2); // "#7:..."
    // The sample's corner takes the colour and the rest of the swatch is grey, so the two pixels
    // lie in opposite corners.
    EXPECT_EQ(upperLeft.pixelColor(4, 4), QColor(255, 0, 0));
    EXPECT_EQ(upperLeft.pixelColor(10, 10), QColor(0xC0, 0xC0, 0xC0));
    const QImage lowerRight = DrawnItem(b.transparent, 4); // "#3:...", no picture
    EXPECT_EQ(lowerRight.pixelColor(4, 4), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(lowerRight.pixelColor(7, 7), QColor(Qt::black));
}

// This list starts directly with the palette, so red is item 9 here against item 10 in the shape
// box.
TEST(ColorCombo, LineEffectItemsTakeTheStandardColourOfTheirIndex) {
    Boxes b;
    EXPECT_EQ(DrawnItem(b.lineEffect, 9).pixelColor(7, 7), QColor(255, 0, 0));
    EXPECT_EQ(DrawnItem(b.lineEffect, 11).pixelColor(7, 7), QColor(255, 255, 0));
}

// A box with a blank item ("_") before its palette.
void SetupBlankBox(ColorCombo& box) {
    // The list becomes no colour at 0, the blank at 1, the palette at 2 to 17 and the custom item
    // at 18.
    AnsiStringList items = {NoColorItemText(), "_"};
    items.insert(items.end(), PaletteColorNames().begin(), PaletteColorNames().end());
    items.push_back(CustomColorItemText());
    box.SetItems(items);
}

// The extra item moves the palette by one, so its start can't be taken as a fixed index. Black is
// at 2 and white at 17, and each colour must be found again at the item it was read from.
TEST(ColorCombo, ABlankItemIsNoColourAndLeavesThePaletteInItsPlace) {
    ColorCombo box;
    SetupBlankBox(box);
    ui::FakeUi fake;
    ui::ScopedUi scoped(fake);
    box.setCurrentIndex(1);
    EXPECT_EQ(GetColorComboColor(box, 0x111111), kColorNone);
    struct Case {
        int index;
        gfx::Color colour;
    } cases[] = {{2, 0x000000}, {3, 0x000080}, {17, 0xFFFFFF}};
    for (const auto& c : cases) {
        box.setCurrentIndex(c.index);
        EXPECT_EQ(GetColorComboColor(box, 0x111111), c.colour) << c.index;
        EXPECT_EQ(ColorComboIndexOf(c.colour, box), c.index) << c.index;
    }
    fake.Verify(); // no colour dialog
}

TEST(ColorCombo, ABlankItemDrawsAnEmptySwatch) {
    ColorCombo box;
    SetupBlankBox(box);
    const QColor base = box.palette().color(QPalette::Base);
    // Two of the drawing functions are tried, wrapped in one handler type so that the loop can
    // take both.
    for (const auto& draw :
         {ColorComboDrawItem(DrawShapeColorItem), ColorComboDrawItem(DrawTransparentColorItem)}) {
        box.SetDrawItem(draw);
        const QImage image = DrawnItem(box, 1);
        EXPECT_EQ(image.pixelColor(7, 7), base);
        EXPECT_EQ(image.pixelColor(7, 2), QColor(Qt::black));
        // The palette after it keeps its colours.
        EXPECT_EQ(DrawnItem(box, 11).pixelColor(7, 7), QColor(255, 0, 0)); // "Röd"
    }
}

// In an 18-item box, -1 and 18 are the indexes just outside either end. Not even the background
// may be painted for them, so the pixel outside the swatch is checked as well.
TEST(ColorCombo, NoItemOrNoDrawHandlerPaintsNothing) {
    ColorCombo box;
    SetupColorCombo(box, ColorComboKind::Shape);
    for (const int index : {-1, 18}) {
        const QImage image = DrawnItem(box, index);
        EXPECT_EQ(image.pixelColor(7, 7), QColor(Qt::magenta)) << index;
        EXPECT_EQ(image.pixelColor(1, 1), QColor(Qt::magenta)) << index;
    }
    // A valid index without a handler gives the same result: the box has no drawing of its own to
    // fall back on here.
    box.SetDrawItem(nullptr);
    EXPECT_EQ(DrawnItem(box, 10).pixelColor(7, 7), QColor(Qt::magenta));
}

// Pixels of Colour in the left 30 columns of the closed box, where its swatch is drawn.
int SwatchPixels(ColorCombo& box, const QColor& colour) {
    // grab paints the widget into a picture without showing it on screen. Counting whole pixels of
    // one colour avoids depending on the swatch's exact place in the closed box.
    const QImage image = box.grab().toImage();
    int found = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < 30; ++x)
            found += image.pixelColor(x, y) == colour;
    return found;
}

TEST(ColorCombo, ClosedBoxWithoutACurrentItemShowsNoSwatch) {
    ColorCombo box;
    SetupColorCombo(box, ColorComboKind::PadPen);
    box.resize(101, 22);
    box.setCurrentIndex(-1);
    EXPECT_EQ(SwatchPixels(box, Qt::black), 0);
    box.setCurrentIndex(0); // "Svart"
    // A black swatch is black in both frame and inside, 121 pixels. More are allowed, since other
    // black pixels may fall within the 30 columns.
    EXPECT_GE(SwatchPixels(box, Qt::black), 11 * 11);
}

TEST(ColorCombo, ClosedBoxShowsTheSwatchOfItsItem) {
    ColorCombo box;
    SetupColorCombo(box, ColorComboKind::PadPen);
    box.resize(101, 22);
    SetColorComboHex(box, "0000FF");
    // The frame is black, so just the inside of 9x9, 81 pixels, is blue. The count is exact
    // because nothing else in the box has that colour.
    EXPECT_EQ(SwatchPixels(box, QColor(0, 0, 255)), 9 * 9);
}

} // namespace
} // namespace lm::editor
