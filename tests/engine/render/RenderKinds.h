#pragma once
// One record of every kind of object, the pictures and card data they use, and the rendering
// fixtures, for tests that compare two ways of drawing.
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/BmpCodec.h"
#include "platform/gfx/JpegCodec.h"
#include "platform/text/AnsiString.h"
#include "tests/support/TestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace lm::test {

// logo.bmp, photo.jpg and cards.dat in Folder.
inline void WriteKindFiles(const TempFolder& folder) {
    gfx::Bitmap picture(40, 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            picture.SetPixel(x, y, gfx::RgbColor(x * 6, y * 8, (x * y) & 255));
    gfx::WriteBmpFile(picture, folder / "logo.bmp");
    const std::vector<std::uint8_t> jpeg = gfx::EncodeJpeg(picture, 90);
    folder.write("photo.jpg", std::string(reinterpret_cast<const char*>(jpeg.data()), jpeg.size()));
    folder.write("cards.dat", "Number\t4711\r\nName\tAnna Berg\r\n");
}

inline std::vector<AnsiString> EveryKindRecords() {
    const AnsiString box = "top5\tlft5\twid40\thei20\t";
    return {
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
}

// A filled shape under a record, so that blends have something to meet.
inline AnsiString UnderRecord() {
    return "typshp\ttop0\tlft0\twid60\thei30\tknd0\tbcl8421504\tpcl0\t";
}

// The rendering fixture Name (with barcodes.lma its data file) copied into Folder.
inline std::filesystem::path CopyRenderFixture(const TempFolder& folder, const std::string& name) {
    const char* data = std::getenv("LM_TEST_DATA");
    const std::filesystem::path from = std::filesystem::path(data ? data : "tests/data") / "render";
    const std::filesystem::path copy = folder / name;
    std::filesystem::copy_file(from / name, copy);
    if (name == "barcodes.lma")
        std::filesystem::copy_file(from / "barcodes.dat", folder / "barcodes.dat");
    return copy;
}

} // namespace lm::test
