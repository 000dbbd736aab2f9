// A one-bit target quantised once per rendering gives the same bytes as one quantised after
// every operation, for the fixtures and every kind of object, in every mode.
#include "platform/gfx/CanvasOneBit.h"
#include "platform/ui/FakeUi.h"
#include "tests/engine/render/RenderKinds.h"
#include "tests/engine/render/RendererTestSupport.h"
#include "tests/platform/CanvasFixtures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace lm::test {
namespace {

using gfx::testing::EveryStep;

// PadBitmap is a plain RasterCanvas on a 1-bit bitmap, OneBitCanvas is the dedicated class on the
// same format, and OneBitOnColour is that class on a 24-bit bitmap.
enum class Target { PadBitmap, OneBitCanvas, OneBitOnColour };

// Draws the layout once. With stepwise set, the same canvas class is wrapped in EveryStep, so the
// two renderings of a pair differ only in when the target is quantised.
gfx::Bitmap Render(const std::filesystem::path& layout, int mode, gfx::Size size, int dpi,
                   Target target, bool stepwise, RenderResult& result) {
    gfx::Bitmap bitmap(size.Width, size.Height,
                       target == Target::OneBitOnColour ? gfx::PixelFormat::Bpp24
                                                        : gfx::PixelFormat::Bpp1);
    std::unique_ptr<gfx::RasterCanvas> canvas;
    if (target == Target::PadBitmap)
        canvas = stepwise ? std::make_unique<EveryStep<gfx::RasterCanvas>>(bitmap, dpi)
                          : std::make_unique<gfx::RasterCanvas>(bitmap, dpi);
    else
        canvas = stepwise ? std::make_unique<EveryStep<gfx::OneBitCanvas>>(bitmap, dpi)
                          : std::make_unique<gfx::OneBitCanvas>(bitmap, dpi);
    canvas->SetDpi(dpi, dpi);
    result = RenderLayoutFile(layout, canvas.get(), mode);
    return bitmap;
}

// Pixel by pixel: the padding at the end of a row is left as it was allocated.
bool SamePixels(const gfx::Bitmap& a, const gfx::Bitmap& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height() || a.Format() != b.Format())
        return false;
    const QImage& ia = a.Image();
    const QImage& ib = b.Image();
    const bool mono = a.Format() == gfx::PixelFormat::Bpp1;
    for (int y = 0; y < ia.height(); ++y) {
        // A 24-bit row is compared over width * 3 bytes: 3033 at 1011 pixels, while QImage aligns
        // rows to 4 bytes and holds 3036.
        if (!mono) {
            if (std::memcmp(ia.constScanLine(y), ib.constScanLine(y),
                            static_cast<size_t>(ia.width()) * 3) != 0)
                return false;
            continue;
        }
        // 1011 one-bit pixels end 3 bits into the 127th byte, so comparing whole bytes would take
        // in 5 bits that belong to no pixel.
        for (int x = 0; x < ia.width(); ++x)
            if (ia.pixelIndex(x, y) != ib.pixelIndex(x, y))
                return false;
    }
    return true;
}

class RendererOneBitTest : public ::testing::Test {
protected:
    RendererOneBitTest() { WriteKindFiles(folder); }

    // 320 x 199 at 96 dpi is smaller than the 324 x 204 pixels of an 85.60 x 54.00 mm card and
    // forces scaling; 1011 x 638 at 300 dpi is that card's own size. A failed ASSERT leaves only
    // this helper, so the calling test goes on with its next record.
    void ExpectSameBothWays(const std::filesystem::path& layout, const std::string& what) {
        struct Size {
            gfx::Size size;
            int dpi;
        } sizes[] = {{{320, 199}, 96}, {{1011, 638}, 300}};
        for (int mode : {2, 4, 1})
            for (const Size& s : sizes)
                for (Target target :
                     {Target::PadBitmap, Target::OneBitCanvas, Target::OneBitOnColour}) {
                    RenderResult once = RenderResult::NoCanvas, stepwise = RenderResult::NoCanvas;
                    const gfx::Bitmap a = Render(layout, mode, s.size, s.dpi, target, false, once);
                    const gfx::Bitmap b =
                        Render(layout, mode, s.size, s.dpi, target, true, stepwise);
                    ASSERT_EQ(once, stepwise) << what;
                    // Equality alone is not enough: two renderings refused for the same reason
                    // would leave equal blank bitmaps.
                    ASSERT_EQ(once, RenderResult::Drawn) << what;
                    ASSERT_TRUE(SamePixels(a, b)) << what << " mode " << mode << " dpi " << s.dpi
                                                  << " target " << static_cast<int>(target);
                }
    }

    // The order matters: host reads the folder's path and scoped takes fake while being
    // constructed, and both are destroyed before what they were given.
    TempFolder folder;
    ui::FakeUi fake;
    ui::ScopedUi scoped{fake};
    ScopedEnv host{"LM_HOST_DIR", folder.path().string()};
};

TEST_F(RendererOneBitTest, FixturesAreDrawnAlikeBothWays) {
    for (const char* name : {"pad.lma", "text.lma", "barcodes.lma"})
        ExpectSameBothWays(CopyRenderFixture(folder, name), name);
}

TEST_F(RendererOneBitTest, EveryKindIsDrawnAlikeBothWays) {
    for (const AnsiString& record : EveryKindRecords()) {
        // Both calls write card.lma, so the first comparison has to finish before the second
        // layout replaces the file.
        ExpectSameBothWays(WriteLayout(folder, {CardHeader("85.60", "54.00", "cards"), record}),
                           record);
        ExpectSameBothWays(
            WriteLayout(folder, {CardHeader("85.60", "54.00", "cards"), UnderRecord(), record}),
            record);
    }
}

} // namespace
} // namespace lm::test
