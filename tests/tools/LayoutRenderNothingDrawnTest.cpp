// layout-render on cards of which nothing can be drawn, and on a layout line over the limit.
#include "tests/support/TestSupport.h"
#include "tests/tools/PluginLoader.h"

#include <gtest/gtest.h>

#include <string>

namespace lm::test {
namespace {

// Runs layout-render on small layouts and checks exit code, error text and whether out.png was
// written. A run that draws nothing must exit with 1 and leave no picture; one drawable object is
// enough for 0 and a file. Each Run() overwrites stderr.txt, so Has() and Stderr() speak of the
// latest run only.
class LayoutRenderNothingDrawnTest : public ::testing::Test {
protected:
    TempFolder folder;

    int Run(const std::filesystem::path& layout, const std::string& options) {
        int status = -1;
        RunCommand("'" + (BinDir() / "layout-render").string() + "' '" + layout.string() + "' " +
                       options + " -o '" + (folder / "out.png").string() + "' 2>'" +
                       (folder / "stderr.txt").string() + "'",
                   status);
        return status;
    }
    std::string Stderr() { return ReadFileBytes(folder / "stderr.txt"); }
    bool Has(const std::string& text) { return Stderr().find(text) != std::string::npos; }
};

// Takes its text from the field Nr of the data file, so the test decides through data.dat whether
// it can be encoded.
const std::string kCode128 = "typbam\ttop5\tlft5\twid40\thei20\tbtpcode128\tdatNr[DB]\t\r\n";
// Needs no data and starts at 30 mm, below the barcode, which ends at 5 + 20 = 25 mm.
const std::string kShape = "typshp\ttop30\tlft0\twid10\thei10\tbcl255\tpcl255\t\r\n";

TEST_F(LayoutRenderNothingDrawnTest, ACardTooLargeForTheTargetExitsWithOne) {
    const auto layout =
        folder.write("huge.lma", "typcsz\twid100000\thei100000\t\r\n"
                                 "typshp\ttop0\tlft0\twid100000\thei100000\tbcl255\tpcl255\t\r\n");
    EXPECT_EQ(Run(layout, "--size 100x100"), 1);
    EXPECT_TRUE(Has("is too large for the target")) << Stderr();
    EXPECT_TRUE(Has("nothing of")) << Stderr();
    EXPECT_FALSE(std::filesystem::exists(folder / "out.png"));
}

TEST_F(LayoutRenderNothingDrawnTest, AnUnencodableBarcodeAloneExitsWithOne) {
    // Lies beside both layouts, whose card lines name it with tbldata: the field name, a tab and
    // the value.
    folder.write("data.dat", "Nr\t" + std::string(5000, '7') + "\r\n");
    const auto alone =
        folder.write("alone.lma", "typcsz\twid85.60\thei54.00\ttbldata\t\r\n" + kCode128);
    EXPECT_EQ(Run(alone, ""), 1);
    EXPECT_TRUE(Has("Record 1 is not drawn: the code128 text of 5000 characters")) << Stderr();
    EXPECT_FALSE(std::filesystem::exists(folder / "out.png"));

    // Beside something that is drawn, the card is written and the barcode still told.
    const auto beside =
        folder.write("beside.lma", "typcsz\twid85.60\thei54.00\ttbldata\t\r\n" + kCode128 + kShape);
    EXPECT_EQ(Run(beside, ""), 0) << Stderr();
    EXPECT_TRUE(Has("Record 1 is not drawn")) << Stderr();
    // Proves this run wrote the file, as it was checked to be absent just before.
    EXPECT_TRUE(std::filesystem::exists(folder / "out.png"));
}

TEST_F(LayoutRenderNothingDrawnTest, ALineOverTheLimitIsAnErrorNamingIt) {
    const auto layout = folder.write("long.lma", "typcsz\twid85.60\thei54.00\t\r\ntypftx\tdat" +
                                                     std::string(2 << 20, 'x') + "\r\n");
    EXPECT_EQ(Run(layout, ""), 1);
    EXPECT_TRUE(Has("line 2 is longer than 1048576 bytes")) << Stderr();
}

} // namespace
} // namespace lm::test
