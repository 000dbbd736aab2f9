// What cannot be drawn is told once per rendering: a barcode text that cannot be encoded in
// its rectangle, and a card too large for the target.
#include "engine/render/Renderer.h"
#include "platform/ui/FakeUi.h"
#include "platform/ui/MessageBoxFlags.h"
#include "tests/engine/render/RendererTestSupport.h"
#include "tests/engine/support/ControlPixels.h"

#include <gtest/gtest.h>

#include <string>

namespace lm::test {
namespace {

class RendererSkipsTest : public ::testing::Test {
protected:
    TempFolder folder;
    ui::FakeUi fake;
    ui::ScopedUi scoped{fake};
    ScopedEnv host{"LM_HOST_DIR", folder.path().string()};

    // A card with one barcode of Kind over the card data's "Nr", which holds Text.
    std::filesystem::path BarcodeCard(const AnsiString& kind, const std::string& text) {
        // Each call overwrites data.dat and card.lma, so a layout has to be rendered before the
        // next one is made. The field name Nr here and in "datNr[DB]" must stay the same.
        folder.write("data.dat", "Nr\t" + text + "\r\n");
        return WriteLayout(
            folder, {CardHeader("85.60", "54.00", "data"),
                     Rec({"typbam", "top5", "lft5", "wid40", "hei20", "btp" + kind, "datNr[DB]"})});
    }
};

TEST_F(RendererSkipsTest, ABarcodeTextThatCannotBeEncodedIsToldOncePerRendering) {
    const struct {
        const char* kind;
        // Both lengths are far beyond what the rectangle can hold; the message must report the
        // full length, not a shortened one.
        std::size_t length;
    } cases[] = {{"datamatrix", 2000}, {"datamatrix", 5000}, {"code128", 2000}, {"code128", 5000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " of " + std::to_string(c.length));
        std::string text;
        // Whole groups of six are appended and the surplus is cut off: for 2000 characters the
        // loop stops at 2004, for 5000 at 5004.
        while (text.size() < c.length)
            text += "a!B?7"; // letters, signs and digits: no scheme packs them tightly
        text.resize(c.length);
        const auto layout = BarcodeCard(c.kind, text);
        // The header counts as record 0, so the barcode is record 1. The rectangle is 40 x 20 mm
        // at 96 dpi: 151.2 and 75.6 pixels, rounded to 151 x 76. The expectation has to be set
        // before the rendering that shows the box.
        fake.ExpectMessageBox("Record 1 is not drawn: the " + AnsiString(c.kind) + " text of " +
                                  std::to_string(c.length) +
                                  " characters cannot be encoded in 151 x 76 pixels",
                              std::nullopt, std::nullopt, ui::IDOK);
        RenderResult result;
        const gfx::Bitmap card = RenderToBitmap(layout, -1, 324, 204, 96, &result);
        fake.Verify();
        // A skipped object does not make the rendering fail: the result is still Drawn, and only
        // nothingDrawn tells that the card stayed empty.
        EXPECT_EQ(result, RenderResult::Drawn);
        EXPECT_TRUE(LastRenderGeometry().nothingDrawn);
        EXPECT_TRUE(InkBox(card.Image(), IsDark).IsEmpty());
    }
    // The fake collects messages over the whole loop: four cases, one message each.
    EXPECT_EQ(fake.shown().size(), 4u);
}

TEST_F(RendererSkipsTest, BarcodesThatFitAreDrawnWithoutAMessage) {
    for (const char* kind : {"datamatrix", "code128"}) {
        const auto layout = BarcodeCard(kind, "12345678");
        const gfx::Bitmap card = RenderToBitmap(layout, -1, 324, 204, 96);
        EXPECT_FALSE(LastRenderGeometry().nothingDrawn) << kind;
        EXPECT_FALSE(InkBox(card.Image(), IsDark).IsEmpty()) << kind;
    }
    // No expectation was set, and the list must still be empty after both kinds.
    EXPECT_TRUE(fake.shown().empty());
}

TEST_F(RendererSkipsTest, ACardWithSomethingDrawnIsNotNothing) {
    // Even with two digits to a Code 128 symbol, 5000 digits take 2500 symbols of 11 modules, far
    // more than 151 pixels.
    folder.write("data.dat", "Nr\t" + std::string(5000, '7') + "\r\n");
    const auto layout = WriteLayout(
        folder, {CardHeader("85.60", "54.00", "data"),
                 Rec({"typbam", "top5", "lft5", "wid40", "hei20", "btpcode128", "datNr[DB]"}),
                 Rec({"typshp", "top30", "lft0", "wid10", "hei10", "bcl255", "pcl255"})});
    // The text is left open here; this test is about nothingDrawn, which the red square of the
    // second record must keep false.
    fake.ExpectMessageBox(std::nullopt, std::nullopt, std::nullopt, ui::IDOK);
    RenderToBitmap(layout, -1, 324, 204, 96);
    fake.Verify();
    EXPECT_FALSE(LastRenderGeometry().nothingDrawn);
    // A card without records to draw is blank, not a failure.
    RenderToBitmap(WriteLayout(folder, {CardHeader()}, "blank.lma"), -1, 324, 204, 96);
    EXPECT_FALSE(LastRenderGeometry().nothingDrawn);
}

// 100000 mm at 96 dpi is about 377953 pixels, so fitting it into 100 gives 0.03 %, which is 0 as a
// whole percentage.
TEST_F(RendererSkipsTest, ACardTooLargeForTheTargetIsToldAndNotDrawn) {
    const auto layout = WriteLayout(
        folder, {CardHeader("100000", "100000"),
                 Rec({"typshp", "top0", "lft0", "wid100000", "hei100000", "bcl255", "pcl255"})});
    // The second pass shows that the message belongs to a rendering, not to the process: it must
    // appear again.
    for (int rendering = 0; rendering < 2; ++rendering) {
        fake.ExpectMessageBox(
            "The card of 100000 x 100000 mm is too large for the target of 100 x 100 pixels "
            "and is not drawn",
            std::nullopt, std::nullopt, ui::IDOK);
        RenderResult result;
        const gfx::Bitmap card = RenderToBitmap(layout, -1, 100, 100, 96, &result);
        fake.Verify();
        EXPECT_EQ(result, RenderResult::Drawn);
        EXPECT_TRUE(LastRenderGeometry().nothingDrawn);
        EXPECT_TRUE(InkBox(card.Image(), IsRed).IsEmpty());
    }
    EXPECT_EQ(fake.shown().size(), 2u);
    // At 1 % it is drawn.
    const auto fits =
        WriteLayout(folder,
                    {CardHeader("1000", "1000"),
                     Rec({"typshp", "top0", "lft0", "wid1000", "hei1000", "bcl255", "pcl255"})},
                    "fits.lma");
    // 1000 mm is 3780 pixels at 96 dpi, and 38 / 3780 is just over 1 %, the smallest whole
    // percentage above zero.
    const gfx::Bitmap card = RenderToBitmap(fits, -1, 38, 38, 96);
    EXPECT_FALSE(LastRenderGeometry().nothingDrawn);
    EXPECT_FALSE(InkBox(card.Image(), IsRed).IsEmpty());
}

} // namespace
} // namespace lm::test
