// The target serving as the shadow gives the same bytes as a shadow bitmap of its own, for
// the fixtures and every kind of object, in every mode.
#include "engine/render/RendererRecords.h"
#include "platform/text/Rounding.h"
#include "platform/ui/FakeUi.h"
#include "tests/engine/render/RenderKinds.h"
#include "tests/engine/render/RendererTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace lm::test {
namespace {

class RendererShadowTest : public ::testing::Test {
protected:
    RendererShadowTest() { WriteKindFiles(folder); }

    // The layout drawn onto a white bitmap of exactly the card's size, both ways.
    void ExpectSameBothWays(const std::filesystem::path& layout, const std::string& what) {
        for (int mode : {2, 4, 1})
            for (int dpi : {96, 300}) {
                const int w = RoundToInt(85.6 * dpi / 25.4);
                const int h = RoundToInt(54 * dpi / 25.4);
                RenderResult shared = RenderResult::NoCanvas, separate = RenderResult::NoCanvas;
                const gfx::Bitmap a = RenderToBitmap(layout, mode, w, h, dpi, &shared);
                gfx::Bitmap b;
                {
                    SeparateShadowScope twoPasses;
                    b = RenderToBitmap(layout, mode, w, h, dpi, &separate);
                }
                ASSERT_EQ(shared, separate) << what;
                ASSERT_EQ(shared, RenderResult::Drawn) << what;
                for (int y = 0; y < h; ++y)
                    ASSERT_EQ(std::memcmp(a.ScanLine(y), b.ScanLine(y), static_cast<size_t>(w) * 3),
                              0)
                        << what << " mode " << mode << " dpi " << dpi << " row " << y;
            }
    }

    TempFolder folder;
    ui::FakeUi fake;
    ui::ScopedUi scoped{fake};
    ScopedEnv host{"LM_HOST_DIR", folder.path().string()};
};

TEST_F(RendererShadowTest, FixturesAreDrawnAlikeBothWays) {
    for (const char* name : {"pad.lma", "text.lma", "barcodes.lma"}) {
        ExpectSameBothWays(CopyRenderFixture(folder, name), name);
    }
}

TEST_F(RendererShadowTest, EveryKindIsDrawnAlikeBothWays) {
    const AnsiString under = UnderRecord();
    for (const AnsiString& record : EveryKindRecords()) {
        // Each kind alone, and over a filled shape so that blends have something to meet.
        ExpectSameBothWays(WriteLayout(folder, {CardHeader("85.60", "54.00", "cards"), record}),
                           record);
        ExpectSameBothWays(
            WriteLayout(folder, {CardHeader("85.60", "54.00", "cards"), under, record}), record);
    }
}

} // namespace
} // namespace lm::test
