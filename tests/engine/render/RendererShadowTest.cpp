// The shadow kept only where later records read it (or the target serving as it) gives the same
// bytes as every record drawn onto a white shadow of the whole card, for the fixtures and every
// kind of object, in every mode, on a white and a grey 24-bit target and a one-bit target, also
// when the shadow left by an earlier rendering is black.
#include "engine/render/RenderContext.h"
#include "engine/render/RendererRecords.h"
#include "platform/gfx/CanvasOneBit.h"
#include "platform/gfx/CanvasPrinter.h"
#include "platform/text/Rounding.h"
#include "platform/ui/FakeUi.h"
#include "tests/engine/render/RenderKinds.h"
#include "tests/engine/render/RendererTestSupport.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <optional>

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

// What the rendering held while its records were drawn: a shadow at all, and the target as it.
struct ShadowSeen {
    bool drawing = false;
    bool shadow = false;
    bool targetIsShadow = false;
};

// Looks into the rendering the first time it lets pending events run (the header is drawn
// first, after the shadow is made).
ShadowSeen SeenWhileDrawing(const std::function<void()>& render) {
    ShadowSeen seen;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [&seen] {
            const RenderContext* ctx = ActiveRenderContext();
            if (ctx == nullptr || seen.drawing)
                return;
            seen.drawing = true;
            seen.shadow = ctx->shadowCanvas != nullptr;
            seen.targetIsShadow = ctx->shadowIsTarget;
        },
        Qt::QueuedConnection);
    render();
    QCoreApplication::sendPostedEvents();
    return seen;
}

// Only a white 24-bit target of the card's size, origin and whole surface, without stripe
// texts, stands for the shadow (each record drawn once); no shadow is made when no record
// that is drawn reads it.
TEST_F(RendererShadowTest, TheTargetIsTheShadowOnlyWhenItHoldsWhatTheShadowWould) {
    const AnsiString seeThrough = "typfim\ttop15\tlft25\twid40\thei20\trat0\ttrp1\topa70\t"
                                  "dat\\logo.bmp\t";
    const AnsiString ruledOut = "typfim\ttop15\tlft25\twid40\thei20\topa70\tprn0\t"
                                "dat\\logo.bmp\t";
    const AnsiString header = CardHeader("85.60", "54.00", "cards");
    const auto reads = WriteLayout(folder, {header, UnderRecord(), seeThrough}, "reads.lma");
    const auto stripe =
        WriteLayout(folder, {header + "mt1Nr 1\t", UnderRecord(), seeThrough}, "stripe.lma");
    const auto opaque = WriteLayout(
        folder, {header, UnderRecord(), "typftx\ttop5\tlft5\twid40\thei20\tfnmArial\tfsz4\tdatA\t"},
        "opaque.lma");
    const auto ruled = WriteLayout(folder, {header, UnderRecord(), ruledOut}, "ruled.lma");
    enum class Kind {
        White,
        Grey,
        OneBit,
        Printer,
        Larger,
        MovedRight,
        MovedDown,
        Clipped,
        Forced
    };
    const struct {
        const char* what;
        std::filesystem::path layout;
        int mode;
        Kind kind;
        bool shadow;
        bool targetIsShadow;
    } cases[] = {
        {"white target", reads, 2, Kind::White, true, true},
        {"white target, preview", reads, 4, Kind::White, true, true},
        {"grey target", reads, 2, Kind::Grey, true, false},
        {"one-bit target", reads, 2, Kind::OneBit, true, false},
        {"printer page", reads, 2, Kind::Printer, true, false},
        {"target larger than the card", reads, 2, Kind::Larger, true, false},
        {"origin moved right", reads, 2, Kind::MovedRight, true, false},
        {"origin moved down", reads, 2, Kind::MovedDown, true, false},
        {"clipped target", reads, 2, Kind::Clipped, true, false},
        {"shadow of its own asked for", reads, 2, Kind::Forced, true, false},
        {"stripe text", stripe, 2, Kind::White, true, false},
        {"nothing reads the shadow", opaque, 2, Kind::White, false, false},
        {"the reader is left out in print", ruled, 2, Kind::White, false, false},
        {"the reader is drawn in preview", ruled, 4, Kind::White, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int more = c.kind == Kind::Larger ? 20 : 0;
        const int w = RoundToInt(85.6 * 96 / 25.4) + more;
        const int h = RoundToInt(54 * 96 / 25.4) + more;
        gfx::Bitmap bitmap(
            w, h, c.kind == Kind::OneBit ? gfx::PixelFormat::Bpp1 : gfx::PixelFormat::Bpp24);
        if (c.kind == Kind::Grey)
            bitmap.Image().fill(QColor(0xEE, 0xEE, 0xEE));
        std::unique_ptr<gfx::Canvas> canvas;
        if (c.kind == Kind::Printer) {
            canvas = std::make_unique<gfx::PrinterCanvas>(
                QString::fromStdString((folder / "page.pdf").string()), 85.6, 54, 96);
        } else {
            auto raster = c.kind == Kind::OneBit ? std::make_unique<gfx::OneBitCanvas>(bitmap, 96)
                                                 : std::make_unique<gfx::RasterCanvas>(bitmap, 96);
            raster->SetDpi(96, 96);
            canvas = std::move(raster);
        }
        if (c.kind == Kind::MovedRight)
            canvas->SetOrigin({7, 0});
        if (c.kind == Kind::MovedDown)
            canvas->SetOrigin({0, 7});
        if (c.kind == Kind::Clipped)
            canvas->SetClipRect(gfx::Rect{0, 0, w, h});
        RenderResult result = RenderResult::NoCanvas;
        const ShadowSeen seen = SeenWhileDrawing([&] {
            std::optional<SeparateShadowScope> forced;
            if (c.kind == Kind::Forced)
                forced.emplace();
            result = RenderLayoutFile(c.layout, canvas.get(), c.mode);
        });
        ASSERT_EQ(result, RenderResult::Drawn);
        ASSERT_TRUE(seen.drawing);
        EXPECT_EQ(seen.shadow, c.shadow);
        EXPECT_EQ(seen.targetIsShadow, c.targetIsShadow);
    }
}

} // namespace
} // namespace lm::test
