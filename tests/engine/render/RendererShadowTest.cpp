// The target serving as the shadow gives the same bytes as a shadow bitmap of its own, for
// the fixtures and every kind of object, in every mode.
#include "engine/render/RendererRecords.h"
#include "platform/gfx/BmpCodec.h"
#include "platform/gfx/JpegCodec.h"
#include "platform/text/Rounding.h"
#include "platform/ui/FakeUi.h"
#include "tests/engine/render/RendererTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace lm::test {
namespace {

std::filesystem::path RenderFixture(const std::string& name) {
    const char* data = std::getenv("LM_TEST_DATA");
    return std::filesystem::path(data ? data : "tests/data") / "render" / name;
}

class RendererShadowTest : public ::testing::Test {
protected:
    RendererShadowTest() {
        gfx::Bitmap picture(40, 30);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x)
                picture.SetPixel(x, y, gfx::RgbColor(x * 6, y * 8, (x * y) & 255));
        gfx::WriteBmpFile(picture, folder / "logo.bmp");
        const std::vector<std::uint8_t> jpeg = gfx::EncodeJpeg(picture, 90);
        folder.write("photo.jpg",
                     std::string(reinterpret_cast<const char*>(jpeg.data()), jpeg.size()));
        folder.write("cards.dat", "Number\t4711\r\nName\tAnna Berg\r\n");
    }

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
        const std::filesystem::path copy = folder / name;
        std::filesystem::copy_file(RenderFixture(name), copy);
        if (std::string(name) == "barcodes.lma")
            std::filesystem::copy_file(RenderFixture("barcodes.dat"), folder / "barcodes.dat");
        ExpectSameBothWays(copy, name);
    }
}

TEST_F(RendererShadowTest, EveryKindIsDrawnAlikeBothWays) {
    const AnsiString box = "top5\tlft5\twid40\thei20\t";
    const AnsiString records[] = {
        "typftx\t" + box + "fnmArial\tfsz4\tcol255\tfst1\tdatPlain text\t",
        "typftx\t" + box + "fnmArial\tfsz4\tang90\tdatTurned\t",
        "typftx\t" + box + "fnmArial\tfsz6\tafs1\tdatA text far too long for its box\t",
        "typftx\t" + box + "fnmArial\tfsz4\topa40\tcol16711680\tdatSeen through\t",
        "typdtx\t" + box + "fnmArial\tfsz3\tdatName[DB]\t",
        "typbam\t" + box + "btpcode128\tdatNumber[DB]\t",
        "typbam\t" + box + "btpcode39\tdatNumber[DB]\t",
        "typbam\t" + box + "btpdatamatrix\tdatNumber[DB]\t",
        "typbam\t" + box + "btpi2of5\tdat123456\t",
        "typshp\t" + box + "knd0\tbcl65280\tpcl0\tpsz0.5\t",
        "typshp\t" + box + "knd1\tbcl-1\tpcl255\tpsz1\topa60\t",
        "typshp\t" + box + "knd2\tbcl255\tpcl0\tpsz0\topa30\t",
        "typfim\t" + box + "rat1\tdat\\logo.bmp\t",
        "typfim\t" + box + "rat0\ttrp1\tdat\\logo.bmp\t",
        "typfim\t" + box + "rat1\tang90\tdat\\photo.jpg\t",
        "typfim\t" + box + "rat1\topa50\tdat\\photo.jpg\t",
        "typcrd\t" + box,
    };
    const AnsiString under = "typshp\ttop0\tlft0\twid60\thei30\tknd0\tbcl8421504\tpcl0\t";
    for (const AnsiString& record : records) {
        // Each kind alone, and over a filled shape so that blends have something to meet.
        ExpectSameBothWays(WriteLayout(folder, {CardHeader("85.60", "54.00", "cards"), record}),
                           record);
        ExpectSameBothWays(
            WriteLayout(folder, {CardHeader("85.60", "54.00", "cards"), under, record}), record);
    }
}

} // namespace
} // namespace lm::test
