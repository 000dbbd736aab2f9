// layout-render run as a separate process, as a user runs it.
#include "engine/layout/PackedLayout.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/BmpCodec.h"
#include "platform/gfx/MetafileSvg.h"
#include "tests/engine/layout/FormStreamFixture.h"
#include "tests/platform/MetafileFixtures.h"
#include "tests/support/TestSupport.h"
#include "tests/tools/PluginLoader.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <sstream>

namespace lm::test {
namespace {

// LM_TEST_DATA names the data folder; without it the path is relative, so the tests must then
// start in the folder that holds tests/data.
std::filesystem::path Fixture(const std::string& name) {
    const char* data = std::getenv("LM_TEST_DATA");
    return std::filesystem::path(data ? data : "tests/data") / "render" / name;
}

// The shell's own lookup decides: its exit status is 0 when the name resolves to something it can
// run. Both output streams are discarded, so only the status counts.
bool HaveProgram(const std::string& name) {
    int status = -1;
    RunCommand("command -v " + name + " >/dev/null 2>&1", status);
    return status == 0;
}

// Each test gets a folder of its own for outputs and for the tool's standard error. RunCommand
// returns standard output only, so Run sends standard error to stderr.txt and Stderr() reads it
// back.
class LayoutRenderTest : public ::testing::Test {
protected:
    TempFolder folder;

    // Args go through the shell as they are, so every path in them has to pass through Quoted. The
    // redirection empties stderr.txt at each start, so Stderr() shows the latest run only.
    std::string Run(const std::string& args, int& status) {
        return RunCommand("'" + (BinDir() / "layout-render").string() + "' " + args + " 2>'" +
                              (folder / "stderr.txt").string() + "'",
                          status);
    }
    std::string Stderr() { return ReadFileBytes(folder / "stderr.txt"); }
    // Single quotes keep blanks and shell characters literal. The path itself must not contain a
    // single quote.
    std::string Quoted(const std::filesystem::path& p) { return "'" + p.string() + "'"; }
};

TEST_F(LayoutRenderTest, PadBackgroundIsAnInvertedOneBitBitmap) {
    const auto plain = folder / "plain.bmp";
    const auto back = folder / "back.bmp";
    int status = -1;
    Run(Quoted(Fixture("pad.lma")) + " --size 320x199 --bpp 1 -o " + Quoted(plain), status);
    ASSERT_EQ(status, 0) << Stderr();
    Run(Quoted(Fixture("pad.lma")) + " --size 320x199 --bpp 1 --invert -o " + Quoted(back), status);
    ASSERT_EQ(status, 0) << Stderr();
    // A row of 320 one-bit pixels takes 40 bytes, already a multiple of 4 and so without padding.
    // 199 rows give 7960 bytes; the headers (14 + 40) and two palette entries of 4 bytes add 62,
    // which makes 8022.
    EXPECT_EQ(std::filesystem::file_size(back), 8022u);
    const gfx::Bitmap drawn = gfx::ReadBmpFile(plain);
    const gfx::Bitmap inverted = gfx::ReadBmpFile(back);
    ASSERT_EQ(inverted.Format(), gfx::PixelFormat::Bpp1);
    ASSERT_EQ(inverted.Width(), 320);
    ASSERT_EQ(inverted.Height(), 199);
    int differing = 0;
    for (int y = 0; y < 199; ++y)
        for (int x = 0; x < 320; ++x)
            differing += drawn.Pixel(x, y) != inverted.Pixel(x, y);
    // All 63680 pixels must differ. An inversion that missed a border or the padding around the
    // card would give a smaller count.
    EXPECT_EQ(differing, 320 * 199);
    // The left half of the card is a black box, the right half holds a circle's outline.
    EXPECT_EQ(drawn.Pixel(80, 100), gfx::kBlack);
    EXPECT_EQ(drawn.Pixel(300, 10), gfx::kWhite);
    EXPECT_EQ(inverted.Pixel(80, 100), gfx::kWhite);
}

// Two decoders are needed because zbarimg reads the linear codes here and dmtxread the Data
// Matrix. The test is skipped when either is absent, since half the codes would go unchecked.
TEST_F(LayoutRenderTest, EveryBarcodeKindDecodesToTheCardData) {
    if (!HaveProgram("zbarimg") || !HaveProgram("dmtxread"))
        GTEST_SKIP() << "zbar-tools and dmtx-utils are not installed";
    const auto png = folder / "codes.png";
    int status = -1;
    Run(Quoted(Fixture("barcodes.lma")) + " --dpi 300 -o " + Quoted(png), status);
    ASSERT_EQ(status, 0) << Stderr();
    // zbarimg prints one line for each symbol, the kind before the colon and the data after it. A
    // set makes the comparison independent of the order in which the symbols are found.
    std::istringstream lines(RunCommand("zbarimg -q " + Quoted(png) + " 2>/dev/null", status));
    std::set<std::string> found;
    for (std::string line; std::getline(lines, line);)
        found.insert(line);
    // Linear codes upper-case their letters; 2 of 5 takes the digits, a Luhn digit and zeros
    // in front up to 8 digits.
    const std::set<std::string> expected = {"CODE-39:LM-2024 X", "CODE-128:LUMORA CARD 7",
                                            "CODE-128:0123456789", "I2/5:00123455"};
    // The whole set is compared, so a missing code and an extra one both fail. For I2/5 the digits
    // are 12345: doubling every second digit from the right gives 1 + 4 + 6 + 2 + 2 = 15, so the
    // Luhn digit is 5, and two zeros fill 123455 up to 8 digits.
    EXPECT_EQ(found, expected);
    // -N1 stops the search after the first symbol found. The message is compared exactly, as
    // dmtxread adds no line end of its own.
    EXPECT_EQ(RunCommand("dmtxread -N1 " + Quoted(png) + " 2>/dev/null", status),
              "DataMatrix on card 42");
}

TEST_F(LayoutRenderTest, PdfKeepsTextAsText) {
    const auto pdf = folder / "card.pdf";
    int status = -1;
    Run(Quoted(Fixture("text.lma")) + " --mode 1 --dpi 300 -o " + Quoted(pdf), status);
    ASSERT_EQ(status, 0) << Stderr();
    const std::string bytes = ReadFileBytes(pdf);
    // Searching backwards from position 0 can only match at the very start, so this checks that
    // the file begins with %PDF.
    EXPECT_EQ(bytes.rfind("%PDF", 0), 0u);
    // Text that had been turned into outlines or pixels would need no font, so a font and its
    // descriptor in the file show that it stayed text.
    EXPECT_NE(bytes.find("/Font"), std::string::npos);
    EXPECT_NE(bytes.find("/FontDescriptor"), std::string::npos);
}

// Without the EMF library the picture cannot be converted, so the test is skipped rather than
// failed.
TEST_F(LayoutRenderTest, PdfKeepsMetafilesAsVectors) {
    if (!gfx::EmfLibraryAvailable())
        GTEST_SKIP() << "no EMF conversion library";
    // The colour has red in its low byte, as metafile colours do, so 0x0000FF is the red that the
    // pixel check at the end expects.
    const auto emf = gfx::testing::MakeEmf(2540, 2540, 96, 96, 0x0000FF, 0, 0, 96, 96);
    folder.write("vector.emf", std::string(emf.begin(), emf.end()));
    // The record names its picture with a leading backslash and no folder. Both runs pass the
    // folder that vector.emf was written to as --host-dir, which is where the picture is to be
    // found.
    const auto layout =
        folder.write("pic.lma", "typcsz\twid85.60\thei54.00\t\r\n"
                                "typfim\ttop5\tlft5\twid30\thei30\tdat\\vector.emf\t\r\n");
    const auto pdf = folder / "card.pdf";
    int status = -1;
    Run(Quoted(layout) + " --host-dir " + Quoted(folder.path()) + " --dpi 300 -o " + Quoted(pdf),
        status);
    ASSERT_EQ(status, 0) << Stderr();
    const std::string bytes = ReadFileBytes(pdf);
    // The absence of an image object shows that the metafile was not rasterised. A PDF without the
    // picture would pass this too, so the bitmap drawn from the same layout afterwards shows that
    // the picture is really drawn.
    EXPECT_EQ(bytes.find("/Subtype /Image"), std::string::npos);
    EXPECT_NE(bytes.find("/Length"), std::string::npos);
    // The same picture on a bitmap shows its colour where it was placed.
    const auto png = folder / "card.png";
    Run(Quoted(layout) + " --host-dir " + Quoted(folder.path()) + " --dpi 300 -o " + Quoted(png),
        status);
    ASSERT_EQ(status, 0) << Stderr();
    const QImage image(QString::fromStdString(png.string()));
    // At 300 dpi the 5 mm offset is 59 pixels and half of the 30 mm side is 177, so the sampled
    // pixel (236, 236) is the middle of the picture.
    EXPECT_EQ(image.pixel(59 + 177, 59 + 177), qRgb(255, 0, 0));
}

TEST_F(LayoutRenderTest, GeometryShowsTheCardAndItsObjects) {
    int status = -1;
    const std::string out =
        Run(Quoted(Fixture("pad.lma")) + " --size 320x199 --dump-geometry", status);
    ASSERT_EQ(status, 0) << Stderr();
    // The figures belong together: 85.6 mm at 3.77953 pixels per mm (96 dpi) and 99 percent is
    // 320.3, and 54 mm is 202.05, hence card-px 320 202. The card is taller than the 199 rows, so
    // its top lies above the bitmap: -0.328279 mm is -1.24 pixels, shown as -1.
    EXPECT_NE(out.find("scale 99\n"), std::string::npos) << out;
    EXPECT_NE(out.find("offset-mm 0 -0.328279\n"), std::string::npos) << out;
    EXPECT_NE(out.find("offset-px 0 -1\n"), std::string::npos) << out;
    EXPECT_NE(out.find("pixels-per-mm 3.77953 3.77953\n"), std::string::npos) << out;
    EXPECT_NE(out.find("card-px 320 202\n"), std::string::npos) << out;
    // The box starts at the card's own offset of -1 and covers half its width, 160 of 320, over
    // the full height of 202.
    EXPECT_NE(out.find("object 1 shp 0 -1 160 202\n"), std::string::npos) << out;
    EXPECT_NE(out.find("object 2 shp"), std::string::npos) << out;
}

TEST_F(LayoutRenderTest, LayoutsThatCannotBeReadExitWithAMessage) {
    int status = -1;
    // The only record is a typftx with no typcsz card size record before it, so the layout is
    // refused. The run must say why and must not leave an output file.
    const auto bad = folder.write("bad.lma", "typftx\tdatA\t\r\n");
    Run(Quoted(bad) + " -o " + Quoted(folder / "x.png"), status);
    EXPECT_EQ(status, 1);
    EXPECT_NE(Stderr().find("fel p"), std::string::npos) << Stderr();
    EXPECT_NE(Stderr().find("cannot render"), std::string::npos) << Stderr();
    EXPECT_FALSE(std::filesystem::exists(folder / "x.png"));

    // A layout that is missing or cannot be read gives status 1, while a mistake on the command
    // line, such as an unknown file ending or a size without a height, gives status 2.
    Run(Quoted(folder / "missing.lma") + " -o " + Quoted(folder / "x.png"), status);
    EXPECT_EQ(status, 1);
    Run(Quoted(Fixture("pad.lma")) + " -o " + Quoted(folder / "x.gif"), status);
    EXPECT_EQ(status, 2);
    Run(Quoted(Fixture("pad.lma")) + " --size 12 -o " + Quoted(folder / "x.png"), status);
    EXPECT_EQ(status, 2);
    const std::string help = Run("--help", status);
    EXPECT_EQ(status, 0);
    for (const char* option : {"--bpp", "--invert", "--dump-records", "--dump-geometry"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
}

TEST_F(LayoutRenderTest, DataFileAndDumpsStillWork) {
    // A data file holds one field on each line, the name and the value separated by a tab. This
    // one fills Code39 only.
    const auto data = folder.write("other.dat", "Code39\tOTHER\r\n");
    const auto png = folder / "codes.png";
    int status = -1;
    Run(Quoted(Fixture("barcodes.lma")) + " --dpi 300 --data " + Quoted(data) + " -o " +
            Quoted(png),
        status);
    ASSERT_EQ(status, 0) << Stderr();
    // Only the decoding depends on zbarimg; the rendering before it and the dump after it are
    // checked on every machine. The whole output is compared, so the linear codes that other.dat
    // gives no data must not show up with the card's own.
    if (HaveProgram("zbarimg")) {
        EXPECT_EQ(RunCommand("zbarimg -q " + Quoted(png) + " 2>/dev/null", status),
                  "CODE-39:OTHER\n");
    }
    const std::string records = Run(Quoted(Fixture("pad.lma")) + " --dump-records", status);
    EXPECT_EQ(status, 0);
    // The dump writes a tab as a backslash and a t, so the expected text holds those two
    // characters. The match at position 0 requires the card size record to come first.
    EXPECT_EQ(records.rfind("typcsz\\twid85.60", 0), 0u) << records;
}

TEST_F(LayoutRenderTest, DumpsPackedAndOldLayoutsAndRefusesBrokenOnes) {
    // The numbers use decimal commas here, and the dump must show them unchanged.
    const std::string text = "typcsz\twid85,60\thei54,00\t\r\n"
                             "typfim\tlft1,00\ttop1,00\twid10,00\thei10,00\tdatlogo.bmp\t\r\n";
    // The picture is no real image. Listing the images gives the name and the byte count, so any
    // 1234 bytes will do.
    const std::string picture(1234, 'x');
    const std::string packed = PackLayout(text, {picture});
    const auto packedFile = folder.write("card.lmb", packed);
    int status = -1;
    const std::string records = Run(Quoted(packedFile) + " --dump-records", status);
    EXPECT_EQ(status, 0) << Stderr();
    EXPECT_NE(records.find("typfim\\tlft1,00"), std::string::npos) << records;
    const std::string images = Run(Quoted(packedFile) + " --dump-images", status);
    EXPECT_EQ(status, 0) << Stderr();
    EXPECT_NE(images.find("logo.bmp\t1234"), std::string::npos) << images;

    // Ten bytes missing from the end must be noticed even by a dump that prints records only.
    const auto truncated = folder.write("cut.lmb", packed.substr(0, packed.size() - 10));
    Run(Quoted(truncated) + " --dump-records", status);
    EXPECT_EQ(status, 1);
    EXPECT_FALSE(Stderr().empty());

    // An old layout is a stream of form objects. The dump converts it to the records of a new one:
    // a card size record first, then a typftx record whose dat field carries the label's caption.
    FormStream old;
    old.Begin("TfrmCard", "frmCard")
        .Int("Width", 342)
        .Int("Height", 216)
        .End()
        .Begin("TjuRotateLabel", "lbl1")
        .Geometry(40, 8, 200, 40)
        .Str("Caption", "Hej")
        .End()
        .End();
    const auto oldFile = folder.write("card.lay", old.bytes());
    const std::string converted = Run(Quoted(oldFile) + " --dump-records", status);
    EXPECT_EQ(status, 0) << Stderr();
    EXPECT_EQ(converted.rfind("typcsz", 0), 0u) << converted;
    EXPECT_NE(converted.find("typftx"), std::string::npos) << converted;
    EXPECT_NE(converted.find("datHej"), std::string::npos) << converted;
}

} // namespace
} // namespace lm::test
