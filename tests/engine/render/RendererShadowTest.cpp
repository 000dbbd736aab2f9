// The shadow kept only where later records read it (or the target serving as it) gives the same
// bytes as every record drawn onto a white shadow of the whole card, for the fixtures and every
// kind of object, in every mode, on a white and a grey 24-bit target and a one-bit target, also
// when the shadow left by an earlier rendering is black.
#include "engine/render/RendererRecords.h"
#include "platform/gfx/CanvasOneBit.h"
#include "platform/text/Rounding.h"
#include "platform/ui/FakeUi.h"
#include "tests/engine/render/RenderKinds.h"
#include "tests/engine/render/RendererTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace lm::test {
namespace {

enum class Target { White24, Grey24, OneBit };

const char* NameOf(Target t) {
    return t == Target::White24 ? "white 24-bit" : t == Target::Grey24 ? "grey 24-bit" : "one-bit";
}

gfx::Bitmap Render(const std::filesystem::path& layout, int mode, int dpi, Target target,
                   RenderResult* result, gfx::Point origin = {}) {
    const int w = RoundToInt(85.6 * dpi / 25.4);
    const int h = RoundToInt(54 * dpi / 25.4);
    gfx::Bitmap bitmap(w, h,
                       target == Target::OneBit ? gfx::PixelFormat::Bpp1 : gfx::PixelFormat::Bpp24);
    std::unique_ptr<gfx::RasterCanvas> canvas;
    if (target == Target::OneBit) {
        canvas = std::make_unique<gfx::OneBitCanvas>(bitmap, dpi);
    } else {
        if (target == Target::Grey24)
            bitmap.Image().fill(QColor(0xEE, 0xEE, 0xEE));
        canvas = std::make_unique<gfx::RasterCanvas>(bitmap, dpi);
    }
    canvas->SetDpi(dpi, dpi);
    canvas->SetOrigin(origin);
    *result = RenderLayoutFile(layout, canvas.get(), mode);
    return bitmap;
}

// The pixels of row Y (a 1-bit row's bits past the width do not count).
bool SameRow(const QImage& a, const QImage& b, int y) {
    const int w = a.width();
    const int whole = a.depth() == 1 ? w / 8 : w * a.depth() / 8;
    if (std::memcmp(a.constScanLine(y), b.constScanLine(y), static_cast<size_t>(whole)) != 0)
        return false;
    for (int x = whole * 8; a.depth() == 1 && x < w; ++x)
        if (a.pixelIndex(x, y) != b.pixelIndex(x, y))
            return false;
    return true;
}

class RendererShadowTest : public ::testing::Test {
protected:
    RendererShadowTest() {
        WriteKindFiles(folder);
        black = WriteLayout(
            folder, {CardHeader(), "typshp\ttop0\tlft0\twid85.6\thei54\tknd0\tbcl0\tpcl0\t"},
            "black.lma");
    }

    // The layout drawn both ways onto targets of exactly the card's size.
    void ExpectSameBothWays(const std::filesystem::path& layout, const std::string& what) {
        for (Target target : {Target::White24, Target::Grey24, Target::OneBit})
            for (int mode : {2, 4, 1})
                for (int dpi : {96, 300}) {
                    RenderResult plain = RenderResult::NoCanvas, kept = RenderResult::NoCanvas;
                    gfx::Bitmap reference;
                    {
                        SeparateShadowScope wholeShadow;
                        reference = Render(layout, mode, dpi, target, &plain);
                        // Leaves a black shadow of this size behind for the next rendering.
                        RenderResult ignored;
                        Render(black, mode, dpi, target, &ignored);
                    }
                    const gfx::Bitmap result = Render(layout, mode, dpi, target, &kept);
                    ASSERT_EQ(kept, plain) << what;
                    ASSERT_EQ(kept, RenderResult::Drawn) << what;
                    for (int y = 0; y < result.Height(); ++y)
                        ASSERT_TRUE(SameRow(result.Image(), reference.Image(), y))
                            << what << " on a " << NameOf(target) << " target, mode " << mode
                            << " dpi " << dpi << " row " << y;
                }
    }

    TempFolder folder;
    ui::FakeUi fake;
    ui::ScopedUi scoped{fake};
    ScopedEnv host{"LM_HOST_DIR", folder.path().string()};
    std::filesystem::path black;
};

TEST_F(RendererShadowTest, FixturesAreDrawnAlikeBothWays) {
    for (const char* name : {"pad.lma", "text.lma", "barcodes.lma"}) {
        ExpectSameBothWays(CopyRenderFixture(folder, name), name);
    }
}

TEST_F(RendererShadowTest, EveryKindIsDrawnAlikeBothWays) {
    const AnsiString under = UnderRecord();
    // Reads what lies under it, across the edge of the box of every kind.
    const AnsiString seeThrough = "typfim\ttop15\tlft25\twid40\thei20\trat0\ttrp1\topa70\t"
                                  "dat\\logo.bmp\t";
    for (const AnsiString& record : EveryKindRecords()) {
        // Each kind alone, over a filled shape so that blends have something to meet, and
        // under a picture that reads it from the shadow.
        ExpectSameBothWays(WriteLayout(folder, {CardHeader("85.60", "54.00", "cards"), record}),
                           record);
        ExpectSameBothWays(
            WriteLayout(folder, {CardHeader("85.60", "54.00", "cards"), under, record}), record);
        ExpectSameBothWays(
            WriteLayout(folder, {CardHeader("85.60", "54.00", "cards"), under, record, seeThrough}),
            record + " under a picture");
    }
}

// A target whose origin is moved along one axis or both is never the shadow itself: what a
// picture reads under it is the same as from a shadow of its own.
TEST_F(RendererShadowTest, ATargetWithAMovedOriginDrawsAlikeBothWays) {
    const AnsiString seeThrough = "typfim\ttop15\tlft25\twid40\thei20\trat0\ttrp1\topa70\t"
                                  "dat\\logo.bmp\t";
    const auto layout =
        WriteLayout(folder, {CardHeader("85.60", "54.00", "cards"), UnderRecord(), seeThrough});
    for (const gfx::Point origin : {gfx::Point{7, 0}, gfx::Point{0, 7}, gfx::Point{-5, -3}}) {
        SCOPED_TRACE(testing::Message() << origin.X << "," << origin.Y);
        RenderResult plain = RenderResult::NoCanvas, kept = RenderResult::NoCanvas;
        gfx::Bitmap reference;
        {
            SeparateShadowScope wholeShadow;
            reference = Render(layout, 2, 96, Target::White24, &plain, origin);
        }
        const gfx::Bitmap result = Render(layout, 2, 96, Target::White24, &kept, origin);
        ASSERT_EQ(kept, RenderResult::Drawn);
        ASSERT_EQ(plain, RenderResult::Drawn);
        for (int y = 0; y < result.Height(); ++y)
            ASSERT_TRUE(SameRow(result.Image(), reference.Image(), y)) << "row " << y;
    }
}

} // namespace
} // namespace lm::test
