/*
 * Checks that a barcode is redrawn to fit its control, which objects report a line height, and
 * what text each kind gives as its data. Objects are made from records through HistoryFixture; a
 * resize goes through the document first, and the refresh must then pick up the new bounds.
 */
#include "editor/document/ObjectAppearance.h"
#include "editor/document/ObjectFactory.h"
#include "platform/ui/GraphicImage.h"
#include "tests/editor/history/HistoryFixture.h"

#include <gtest/gtest.h>

namespace lm::editor::test {
namespace {

TEST(BarcodeRefresh, AResizedBarcodeIsDrawnAtItsNewSizeOtherObjectsAreLeftAlone) {
    HistoryFixture f;
    LayoutObject& bar = f.Add(kBarcodeRecord);
    RenderBarcode(bar);
    auto* image = bar.ControlAs<ui::ImageControl>();
    ASSERT_NE(image, nullptr);
    // QImage shares its pixels between copies, so copy() is used to hold the first drawing apart
    // from later ones.
    const QImage drawn = image->Bitmap().Image().copy();
    ASSERT_EQ(drawn.width(), image->Width());

    RefreshCurrentBarcode(nullptr);
    RefreshCurrentBarcode(&bar); // its size unchanged: the same picture
    EXPECT_EQ(image->Bitmap().Image(), drawn);

    LayoutObject& text = f.Add(TextRecord(5));
    const AnsiString textRecord = f.doc.ObjectRecord(text);
    RefreshCurrentBarcode(&text);
    EXPECT_EQ(f.doc.ObjectRecord(text), textRecord);

    // Each step changes one side only, then both.
    struct Case {
        int dw, dh;
    };
    // The steps add up, as each starts from the control's current size: in the end the barcode is
    // 30 wider and 10 higher than at first.
    for (const Case c : {Case{0, 20}, Case{60, 0}, Case{-30, -10}}) {
        const int w = image->Width() + c.dw, h = image->Height() + c.dh;
        f.doc.SetControlBounds(bar, image->Left(), image->Top(), w, h);
        RefreshCurrentBarcode(&bar);
        EXPECT_EQ(image->PictureWidth(), w);
        EXPECT_EQ(image->PictureHeight(), h);
    }
    EXPECT_NE(image->Bitmap().Image(), drawn);
}

TEST(TextLineHeight, OnlyTextsHaveALineHeight) {
    HistoryFixture f;
    LayoutObject& small = f.Add(TextRecord(5));
    AnsiString large = TextRecord(5);
    // The 12 is the length of the text searched for, tab included. If TextRecord stopped writing
    // it, find would give npos and replace would throw.
    large.replace(large.find("fsz2.67\tfsp8"), 12, "fsz8.47\tfsp24");
    LayoutObject& big = f.Add(large);
    EXPECT_GT(TextLineHeight(small), 1);
    EXPECT_GT(TextLineHeight(big), TextLineHeight(small));
    for (const char* record : {kBarcodeRecord, kShapeRecord})
        EXPECT_EQ(TextLineHeight(f.Add(record)), 0) << record;
}

TEST(ObjectDataText, EachKindShowsTheTextItCarries) {
    struct Case {
        const char* name;
        AnsiString record;
        AnsiString expected;
    };
    const Case cases[] = {
        {"text", TextRecord(5, "Namn"), "Namn"},
        {"fixed picture",
         "typfim\tlft1.00\ttop1.00\twid10.00\thei5.00\trat1\tang0\tdatlogo.bmp\tflnlogo.bmp",
         "logo.bmp"},
        {"barcode", kBarcodeRecord, "123"},
        {"photo", "typpho\tlft1.00\ttop1.00\twid15.00\thei20.00\trat1\tknd34\tang0\t", ""},
        {"shape", kShapeRecord, ""},
    };
    for (const Case& c : cases) {
        HistoryFixture f;
        EXPECT_EQ(GetObjectDataText(f.Add(c.record)), c.expected) << c.name;
    }
}

} // namespace
} // namespace lm::editor::test
