// Writes the seed corpora of the fuzz targets into FOLDER/<target>/ (fuzz/corpus in the
// repository). Usage: make_fuzz_seeds FOLDER
#include "engine/layout/PackedLayout.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/BmpCodec.h"
#include "platform/gfx/JpegCodec.h"
#include "tests/engine/layout/FormStreamFixture.h"
#include "tests/platform/MetafileFixtures.h"

#include "engine/layout/LayoutRecordsFile.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Set by main before the seed functions run, because Seed builds its paths from it.
fs::path g_top;

// Each target gets its own folder. It is created before the write, and one that already exists is
// no error.
void Seed(const std::string& target, const std::string& name, const std::string& bytes) {
    const fs::path folder = g_top / target;
    fs::create_directories(folder);
    lm::WriteFileAtomically(folder / name, bytes);
}

void Seed(const std::string& target, const std::string& name,
          const std::vector<std::uint8_t>& bytes) {
    // Goes through the string overload, so the folder handling stays in one place. Zero bytes
    // survive, because the string is built from a range.
    Seed(target, name, std::string(bytes.begin(), bytes.end()));
}

// Fills the bitmap with a pattern that depends on the position alone, so the picture seeds get the
// same pixels on each run.
lm::gfx::Bitmap Picture(int width, int height, lm::gfx::PixelFormat format) {
    lm::gfx::Bitmap bmp(width, height, format);
    for (int y = 0; y < height; ++y) {
        // Pixels whose x + y is a multiple of three are black. For the others 8 * x is added to
        // the whole number, so it carries out of the low byte from x = 8 on: 0x3060C0 + 64 =
        // 0x306100.
        for (int x = 0; x < width; ++x)
            bmp.SetPixel(x, y, (x + y) % 3 == 0 ? 0x000000 : 0x3060C0 + 8 * x);
    }
    return bmp;
}

void Pictures() {
    using lm::gfx::PixelFormat;
    Seed("fuzz_bmp_reader", "rgb-5x3.bmp", lm::gfx::WriteBmp(Picture(5, 3, PixelFormat::Bpp24)));
    // Nine one-bit pixels need a second, partly used byte in each row.
    Seed("fuzz_bmp_reader", "mono-9x4.bmp", lm::gfx::WriteBmp(Picture(9, 4, PixelFormat::Bpp1)));
    // 8-bit RLE, 4 x 2 pixels: an absolute run of three with its pad byte, an encoded run, the
    // end of a line, a delta and the end of the picture.
    const std::vector<std::uint8_t> rle = {
        'B', 'M', 78,  0, 0,   0,   0,   0, 0, 0, 62, 0, 0, 0, // file header
        40,  0,   0,   0, 4,   0,   0,   0, 2, 0, 0,  0, 1, 0, 8, 0,
        1,   0,   0,   0, 16,  0,   0,   0,                           // info header
        0,   0,   0,   0, 0,   0,   0,   0, 2, 0, 0,  0, 0, 0, 0, 0,  //
        0,   0,   255, 0, 255, 255, 255, 0,                           // palette
        0,   3,   0,   1, 1,   0,   1,   0, 0, 0, 0,  2, 1, 0, 0, 1}; // pixels
    Seed("fuzz_bmp_reader", "rle8-4x2.bmp", rle);
    Seed("fuzz_jpeg_loader", "rgb-8x8.jpg",
         lm::gfx::EncodeJpeg(Picture(8, 8, PixelFormat::Bpp24), 75));
    // Neither 17 nor 5 is a multiple of 8, so the JPEG has incomplete blocks at its edges, unlike
    // the 8 x 8 picture above.
    Seed("fuzz_jpeg_loader", "rgb-17x5.jpg",
         lm::gfx::EncodeJpeg(Picture(17, 5, PixelFormat::Bpp24), 30));
    using lm::gfx::testing::MakeEmf;
    using lm::gfx::testing::MakeWmf;
    Seed("fuzz_metafile_loader", "rect.wmf", MakeWmf(100, 50, 1440, 0x0000FF, 10, 10, 60, 40));
    Seed("fuzz_metafile_loader", "rect.emf", MakeEmf(2000, 1000, 80, 40, 0x00FF00, 5, 5, 50, 30));
}

// Each field is a three-letter key followed directly by its value and a tab, and CR LF ends the
// record: "wid85.60" is wid with 85.60.
const char* const kRecords = "typcsz\twid85.60\thei54.00\t\r\n"
                             "typcrd\ttop5\tlft5\twid40\thei25\t\r\n"
                             "typftx\ttop35\tlft5\twid70\thei10\tfnmArial\tfsz5\tdatText\t\r\n"
                             "typpic\ttop2\tlft50\twid20\thei20\tdatlogo.bmp\t\r\n";

void Layouts() {
    const std::vector<std::uint8_t> logo =
        lm::gfx::WriteBmp(Picture(2, 2, lm::gfx::PixelFormat::Bpp24));
    // Only a view of the bytes in logo, which must therefore outlive the PackLayout call below.
    const std::string_view picture(reinterpret_cast<const char*>(logo.data()), logo.size());
    // The last record names logo.bmp, but no picture is passed along here; the next seed has the
    // same records with one.
    Seed("fuzz_packed_layout", "records.lmb", lm::PackLayout(kRecords, {}));
    Seed("fuzz_packed_layout", "with-picture.lmb", lm::PackLayout(kRecords, {picture}));

    lm::test::FormStream s;
    s.Begin("TfrmCard", "frmCard").Int("Width", 342).Int("Height", 216).End();
    // The line break in the caption matters: the fuzz_old_layout target aborts when a converted
    // record still contains CR or LF.
    s.Begin("TjuRotateLabel", "lbl1")
        .Geometry(40, 8, 200, 30)
        .Ident("Angle", "ang90")
        .Int("Font.Height", -11)
        .Str("Font.Name", "Arial")
        .Set("Font.Style", {"fsBold"})
        .Str("Caption", "Rad 1\r\nRad 2")
        .End();
    s.Begin("TjuRotateDBText", "db1").Geometry(4, 4, 8, 8).Str("DataField", "Kund").End();
    s.Begin("TDBMemo", "memo1").Geometry(4, 20, 80, 30).Str("DataField", "memo").End().End();
    Seed("fuzz_old_layout", "card.dfm", s.bytes());
}

void Texts() {
    // The length is given because the text contains a NUL, where a plain C string would end. Count
    // again after changing such a literal: a length beyond its closing NUL reads outside the
    // array.
    Seed("fuzz_placeholders", "fields",
         std::string("Kund {Namn} {Nr[DB]000}\0Namn=Anna\tNr=7\t", 38));
    // \xE4 becomes a single byte. The escape ends at the "l" only because that is no hex digit.
    Seed("fuzz_placeholders", "plain", "Fast text utan f\xE4lt");
    // The doubled backslashes put single ones into the file, so sequences such as \t and \x80
    // arrive there as text for the reader to handle.
    Seed("fuzz_registry_file", "plugin.reg",
         "LUMORA REGISTRY 1\n\n[HKEY_CURRENT_USER\\Software\\Kolmark\\vEzaPlugin]\n"
         "@=\"default\"\n\"Settings\"=\"Size=Small;PenColor=FF0000;\"\n"
         "\"Count\"=dword:0000002a\n\n[HKEY_CLASSES_ROOT\\CLSID\\{00000000-0000-0000-0000-"
         "000000000001}\\InprocServer32]\n@=\"/opt/x%5Bv%5D.so\"\n\"Esc\"=\"a\\tb\\x80\\\\\"\n");
    Seed("fuzz_registry_file", "empty.reg", "LUMORA REGISTRY 1\n; comment\n");
    Seed("fuzz_settings_text", "settings",
         std::string("Size=Small;PenColor=FF0000;Dpi=300;\0Dpi", 40));
    // Has an empty value and one with a second equals sign, and no NUL.
    Seed("fuzz_settings_text", "flags", "Save=1;Show=0;Empty=;Name=A=B;");
    Seed("fuzz_special_text", "items",
         std::string("!!special:ft\"Kund: \"!kd000\"Fld1\"!ft\"slut\"!\0Namn=Fld1\r\nNr\r\n", 57));
    Seed("fuzz_special_text", "other", "!!special:ft\"a\"!xx\"b\"!");
    // The fuzz_card_data target splits at the first NUL: the four bytes before it are the field
    // name, the rest is the file. The value of Nr contains a placeholder for that same field.
    Seed("fuzz_card_data", "person",
         std::string("Namn\0Namn\tAnna\r\nNr\t{Namn}-7\r\nmemokd1\tRad 1\r\nmemokd2\t***\r\n", 58));
    Seed("fuzz_stroke_file", "strokes",
         "# sample\narea 320 240\nstroke 12.5,40 13,41.5 14,43\n"
         "stroke 100,100 101,99\n");
    // A zero width, and a letter where the other seed has a number.
    Seed("fuzz_stroke_file", "bad", "area 0 240\nstroke 1,x\n");
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_fuzz_seeds FOLDER\n");
        return 2;
    }
    // Has to come before the three calls below, which write under this folder.
    g_top = argv[1];
    Pictures();
    Layouts();
    Texts();
    return 0;
}
