// Whole renderings of the layouts in tests/data/render/references compared with the PNG
// references kept beside them: each layout drawn as the pad's background picture (320 x 199,
// one bit, as the plug-in renders it, and again as layout-render --bpp 1 draws it) and in
// colour at 5 pixels per millimetre (as layout-render draws a PNG), some also in the preview
// and placeholder modes and as a thumbnail.
#include "engine/images/BitmapOpsMono.h"
#include "engine/layout/LayoutReadingState.h"
#include "engine/layout/PackedLayout.h"
#include "engine/render/Renderer.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/BmpCodec.h"
#include "platform/gfx/CanvasOneBit.h"
#include "platform/gfx/CanvasRaster.h"
#include "platform/ui/FakeUi.h"
#include "platform/ui/MessageBoxFlags.h"
#include "tests/engine/render/RenderKinds.h"
#include "tests/platform/MetafileFixtures.h"
#include "tests/support/ImageReferences.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace lm::test {
namespace {

namespace fs = std::filesystem;

enum class Target {
    Pad,        // 320 x 199, one bit, at 96 dpi, as the plug-in renders its background
    PadOneBit,  // the same through the one-bit canvas, as layout-render --bpp 1 draws it
    PadFile,    // the same, inverted as the pad's picture file stores it
    Colour,     // 428 x 270, 24 bits, at 127 dpi: the card at 5 pixels per millimetre
    ColourDark, // the same on a target filled dark grey before, which shows white ink
    ColourTall, // 428 x 540 at 127 x 254 dpi: a device of twice the resolution downwards
    Thumbnail   // a preview of 160 x 120 with the card's outline, as the layout choice shows it
};

struct Case {
    const char* layout; // in tests/data/render/references, without .lma
    Target target;
    int mode;
    // Written as a packed layout holding the pictures of its "fim" records (the background's
    // stripes, then photo.jpg), as the editor saves a layout with a background picture.
    bool packed = false;
};

const char* TargetName(Target t) {
    switch (t) {
    case Target::Pad:
        return "pad";
    case Target::PadOneBit:
        return "onebit";
    case Target::PadFile:
        return "padfile";
    case Target::Colour:
        return "colour";
    case Target::ColourDark:
        return "dark";
    case Target::ColourTall:
        return "tall";
    case Target::Thumbnail:
        return "thumbnail";
    }
    return "";
}

std::string ModeName(int mode) {
    switch (mode) {
    case -1:
        return "print";
    case 4:
        return "preview";
    case 1:
        return "placeholders";
    }
    return "mode" + std::to_string(mode);
}

// Both ways of drawing the pad's picture share one reference.
std::string ReferenceName(const Case& c) {
    const Target target = c.target == Target::PadOneBit ? Target::Pad : c.target;
    return std::string("data/render/references/") + c.layout + "-" + TargetName(target) + "-" +
           ModeName(c.mode) + ".png";
}

fs::path CorpusFolder() {
    const char* data = std::getenv("LM_TEST_DATA");
    return fs::path(data ? data : "tests/data") / "render" / "references";
}

gfx::Bitmap Picture(int width, int height, gfx::Color (*pixel)(int x, int y)) {
    gfx::Bitmap b(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            b.SetPixel(x, y, pixel(x, y));
    return b;
}

void WriteBytes(const TempFolder& folder, const std::string& name,
                const gfx::testing::Bytes& bytes) {
    folder.write(name, std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// The pictures the layouts name, in the host folder.
void WritePictures(const TempFolder& folder) {
    WriteKindFiles(folder); // logo.bmp 40 x 30 and photo.jpg
    // Magenta around a red square and a white band; a slightly other magenta in one corner
    // that only a tolerance takes along.
    gfx::WriteBmpFile(Picture(32, 24,
                              [](int x, int y) {
                                  if (x >= 8 && x < 20 && y >= 6 && y < 18)
                                      return gfx::RgbColor(220, 0, 0);
                                  if (y >= 20)
                                      return gfx::kWhite;
                                  if (x >= 24 && y < 6) // green just within a tolerance of 40
                                      return gfx::RgbColor(235, 40, 225);
                                  return gfx::RgbColor(255, 0, 255);
                              }),
                      folder / "key.bmp");
    // A grey ramp from black to white, which the one-bit target cuts at its threshold.
    gfx::WriteBmpFile(Picture(64, 16,
                              [](int x, int) {
                                  const int v = x * 255 / 63;
                                  return gfx::RgbColor(v, v, v);
                              }),
                      folder / "ramp.bmp");
    // Stripes, packed into a layout as its background picture.
    gfx::WriteBmpFile(Picture(86, 54,
                              [](int x, int y) {
                                  if ((x / 6 + y / 6) % 2 == 0)
                                      return gfx::RgbColor(255, 240, 170);
                                  return gfx::RgbColor(60, 90, 170);
                              }),
                      folder / "stripes.bmp");
    // A data picture found in dblogo/ under its padded name.
    fs::create_directories(folder / "dblogo");
    gfx::WriteBmpFile(Picture(20, 30,
                              [](int x, int y) {
                                  return (x < 10) == (y < 15) ? gfx::RgbColor(0, 128, 0)
                                                              : gfx::RgbColor(255, 200, 0);
                              }),
                      folder / "dblogo" / "000123.bmp");
    // A red right half (plain WMF, 2:1) and a blue square left of the middle (EMF, 2:1); the
    // bottom-left corner of both stays clear, since a rasterised metafile takes its colour as
    // the transparent one.
    WriteBytes(folder, "shape.wmf", gfx::testing::MakeWmf(200, 100, 0, 0x0000FF, 100, 0, 200, 100));
    WriteBytes(folder, "shape.emf",
               gfx::testing::MakeEmf(5080, 2540, 192, 96, 0xFF0000, 24, 12, 96, 84));
}

// The photo and the signature the host hands over.
void HoldPictures() {
    ReadingState().photoImage =
        Picture(30, 40, [](int x, int y) { return gfx::RgbColor(60 + x * 4, 80 + y * 3, 160); });
    ReadingState().signatureImage = Picture(80, 20, [](int x, int y) {
        return std::abs(y - 10 - (x % 20 < 10 ? x % 10 : 10 - x % 10) / 2) <= 1 ? gfx::kBlack
                                                                                : gfx::kWhite;
    });
}

class RenderReferencesTest : public ::testing::TestWithParam<Case> {
protected:
    RenderReferencesTest() {
        WritePictures(folder);
        HoldPictures();
        SetCardDataFileOverride(std::nullopt);
    }
    ~RenderReferencesTest() override {
        ReadingState().photoImage.reset();
        ReadingState().signatureImage.reset();
    }

    // Copies the layout and its card data file into the folder and renders it as Case says.
    QImage Render(const Case& c) {
        const fs::path from = CorpusFolder();
        const std::string name = c.layout;
        fs::path layout = folder / (name + ".lma");
        if (c.packed) {
            const std::string stripes = ReadFileBytes(folder / "stripes.bmp");
            const std::string photo = ReadFileBytes(folder / "photo.jpg");
            layout = folder.write(
                name + ".lmb", PackLayout(ReadFileBytes(from / (name + ".lma")), {stripes, photo}));
        } else {
            fs::copy_file(from / layout.filename(), layout, fs::copy_options::overwrite_existing);
        }
        for (const auto& entry : fs::directory_iterator(from))
            if (entry.path().extension() == ".dat")
                fs::copy_file(entry.path(), folder / entry.path().filename(),
                              fs::copy_options::overwrite_existing);
        RenderResult result = RenderResult::NoCanvas;
        if (c.target == Target::Pad || c.target == Target::PadFile) {
            gfx::Bitmap picture(320, 199, gfx::PixelFormat::Bpp1);
            result = RenderLayoutFile(layout, picture, c.mode);
            EXPECT_EQ(result, RenderResult::Drawn);
            if (c.target == Target::PadFile)
                InvertMonoBitmap(picture);
            return picture.Image();
        }
        if (c.target == Target::PadOneBit) {
            gfx::Bitmap picture(320, 199, gfx::PixelFormat::Bpp1);
            {
                gfx::OneBitCanvas canvas(picture, 96);
                canvas.SetDpi(96, 96);
                result = RenderLayoutFile(layout, &canvas, c.mode);
            }
            EXPECT_EQ(result, RenderResult::Drawn);
            return picture.Image();
        }
        if (c.target == Target::Thumbnail) {
            gfx::Bitmap thumbnail(160, 120);
            EXPECT_EQ(PreviewLayoutFile(layout, thumbnail), RenderResult::Drawn);
            return thumbnail.Image();
        }
        const bool tall = c.target == Target::ColourTall;
        gfx::Bitmap bitmap(428, tall ? 540 : 270);
        if (c.target == Target::ColourDark)
            bitmap.Image().fill(QColor(64, 64, 64));
        {
            gfx::RasterCanvas canvas(bitmap, 127);
            canvas.SetDpi(127, tall ? 254 : 127);
            result = RenderLayoutFile(layout, &canvas, c.mode);
        }
        EXPECT_EQ(result, RenderResult::Drawn);
        return bitmap.Image();
    }

    TempFolder folder;
    ui::FakeUi fake;
    ui::ScopedUi scoped{fake};
    ScopedEnv host{"LM_HOST_DIR", folder.path().string()};
};

TEST_P(RenderReferencesTest, MatchesItsReference) {
    const Case& c = GetParam();
    if (std::string(c.layout) == "pictures-vector")
        fake.ExpectMessageBox("Failed to load logo \\saknas.bmp", std::nullopt, std::nullopt,
                              ui::IDOK);
    const QImage image = Render(c);
    fake.Verify();
    EXPECT_TRUE(MatchesImageReference(image, ReferenceName(c)));
}

constexpr int kPrint = -1;
constexpr int kPreview = 4;
constexpr int kPlaceholders = 1;

const Case kCases[] = {
    {"text-align", Target::Pad, kPrint},
    {"text-align", Target::Colour, kPrint},
    {"text-wrap", Target::Pad, kPrint},
    {"text-wrap", Target::Colour, kPrint},
    {"text-angles", Target::Pad, kPrint},
    {"text-angles", Target::Colour, kPrint},
    {"text-styles", Target::Pad, kPrint},
    {"text-styles", Target::Colour, kPrint},
    {"text-styles", Target::Colour, kPreview},
    {"text-groups", Target::Pad, kPrint},
    {"text-groups", Target::Colour, kPrint},
    {"text-data", Target::Pad, kPrint},
    {"text-data", Target::Colour, kPrint},
    {"text-data", Target::Colour, kPreview},
    {"magstripe", Target::ColourDark, kPrint},
    {"shapes", Target::Pad, kPrint},
    {"shapes", Target::Colour, kPrint},
    {"shapes", Target::ColourTall, kPrint},
    {"pictures-fit", Target::Pad, kPrint},
    {"pictures-fit", Target::Colour, kPrint},
    {"pictures-fit", Target::Colour, kPreview},
    {"pictures-effects", Target::Pad, kPrint},
    {"pictures-effects", Target::Colour, kPrint},
    {"pictures-vector", Target::Pad, kPrint},
    {"pictures-vector", Target::Colour, kPrint},
    {"pictures-dynamic", Target::Pad, kPrint},
    {"pictures-dynamic", Target::Colour, kPrint},
    {"barcodes-kinds", Target::Pad, kPrint},
    {"barcodes-kinds", Target::Colour, kPrint},
    {"barcodes-turned", Target::Pad, kPrint},
    {"barcodes-turned", Target::Colour, kPrint},
    {"barcodes-turned", Target::Colour, kPreview},
    {"background", Target::Colour, kPrint, true},
    {"background", Target::Colour, kPreview, true},
    {"background", Target::Pad, kPlaceholders, true},
    {"portrait", Target::Pad, kPrint},
    {"portrait", Target::Colour, kPrint},
    {"placeholders", Target::Colour, kPreview},
    {"placeholders", Target::Pad, kPlaceholders},
    {"pad", Target::Pad, kPrint},
    {"pad", Target::PadFile, kPrint},
    {"pad", Target::Colour, kPrint},
    {"pad", Target::Thumbnail, kPreview},
    {"text-angles", Target::Thumbnail, kPreview},
};

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    std::string name = std::string(info.param.layout) + "_" + TargetName(info.param.target) + "_" +
                       ModeName(info.param.mode);
    for (char& ch : name)
        if (ch == '-')
            ch = '_';
    return name;
}

// Every pad case again through the one-bit canvas.
std::vector<Case> OneBitCases() {
    std::vector<Case> cases;
    for (Case c : kCases)
        if (c.target == Target::Pad) {
            c.target = Target::PadOneBit;
            cases.push_back(c);
        }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Corpus, RenderReferencesTest, ::testing::ValuesIn(kCases), CaseName);
INSTANTIATE_TEST_SUITE_P(OneBit, RenderReferencesTest, ::testing::ValuesIn(OneBitCases()),
                         CaseName);

} // namespace
} // namespace lm::test
