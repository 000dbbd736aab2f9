// Writes every seed of the fuzz targets into FOLDER/<target>/ (fuzz/corpus in the repository).
// Usage: make_fuzz_seeds FOLDER
#include "editor/clipboard/ClipboardPayload.h"
#include "engine/layout/ImageStore.h"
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

// Set by main before the first seed is written; each target's folder is made under it.
fs::path g_top;

void Seed(const std::string& target, const std::string& name, const std::string& bytes) {
    const fs::path folder = g_top / target;
    // Does nothing when the folder is already there, so several seeds can share a target.
    fs::create_directories(folder);
    lm::WriteFileAtomically(folder / name, bytes);
}

void Seed(const std::string& target, const std::string& name,
          const std::vector<std::uint8_t>& bytes) {
    // Built from the iterator range, so zero bytes inside binary formats are kept.
    Seed(target, name, std::string(bytes.begin(), bytes.end()));
}

// Draws a fixed pattern, so the same size and format give the same pixels in every run. Pixels
// where x + y is a multiple of 3 are black, the others get bluer by 8 per column: x = 1, y = 0
// gives 0x3060C8. From column 8 on the sum carries into the next byte, as 0xC0 + 64 makes
// 0x306100.
lm::gfx::Bitmap Picture(int width, int height, lm::gfx::PixelFormat format) {
    lm::gfx::Bitmap bmp(width, height, format);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            bmp.SetPixel(x, y, (x + y) % 3 == 0 ? 0x000000 : 0x3060C0 + 8 * x);
    }
    return bmp;
}

void Pictures() {
    using lm::gfx::PixelFormat;
    // The widths are chosen so that rows need padding to four bytes: 5 pixels of 24 bits take 15
    // bytes and are stored as 16, 9 pixels of 1 bit take 2 and are stored as 4.
    Seed("fuzz_bmp_reader", "rgb-5x3.bmp", lm::gfx::WriteBmp(Picture(5, 3, PixelFormat::Bpp24)));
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
    // The header fields must agree with the bytes: the pixels start at 14 + 40 + 8 = 62, and 16
    // bytes of them make the file size 78. The first row is filled by 3 + 1 pixels; the second is
    // only moved into by the delta, so its pixels get no value from the data.
    Seed("fuzz_bmp_reader", "rle8-4x2.bmp", rle);
    Seed("fuzz_jpeg_loader", "rgb-8x8.jpg",
         lm::gfx::EncodeJpeg(Picture(8, 8, PixelFormat::Bpp24), 75));
    // Neither side is a multiple of the 8-pixel JPEG block, so this one has partly filled blocks,
    // unlike the 8 x 8 picture.
    Seed("fuzz_jpeg_loader", "rgb-17x5.jpg",
         lm::gfx::EncodeJpeg(Picture(17, 5, PixelFormat::Bpp24), 30));
    using lm::gfx::testing::MakeEmf;
    using lm::gfx::testing::MakeWmf;
    Seed("fuzz_metafile_loader", "rect.wmf", MakeWmf(100, 50, 1440, 0x0000FF, 10, 10, 60, 40));
    Seed("fuzz_metafile_loader", "rect.emf", MakeEmf(2000, 1000, 80, 40, 0x00FF00, 5, 5, 50, 30));
}

void EditorSeeds(const std::string& picture);

// A record is one line of tab-separated fields, each a three-letter key directly followed by its
// value. The last record names logo.bmp, whose bytes Layouts passes separately.
const char* const kRecords = "typcsz\twid85.60\thei54.00\t\r\n"
                             "typcrd\ttop5\tlft5\twid40\thei25\t\r\n"
                             "typftx\ttop35\tlft5\twid70\thei10\tfnmArial\tfsz5\tdatText\t\r\n"
                             "typpic\ttop2\tlft50\twid20\thei20\tdatlogo.bmp\t\r\n";

void Layouts() {
    const std::vector<std::uint8_t> logo =
        lm::gfx::WriteBmp(Picture(2, 2, lm::gfx::PixelFormat::Bpp24));
    // Only a view of logo's bytes, so logo must stay alive and unchanged while it is used;
    // EditorSeeds gets a copy.
    const std::string_view picture(reinterpret_cast<const char*>(logo.data()), logo.size());
    // Packed without any picture although the last record names one; the next seed has the same
    // records with the picture supplied.
    Seed("fuzz_packed_layout", "records.lmb", lm::PackLayout(kRecords, {}));
    Seed("fuzz_packed_layout", "with-picture.lmb", lm::PackLayout(kRecords, {picture}));
    Seed("fuzz_clipboard_payload", "plain",
         "typshp\ttop0\tlft0\twid10\thei10\tknd0\tbcl255\tpcl0\t\r\n");

    lm::test::FormStream s;
    s.Begin("TfrmCard", "frmCard").Int("Width", 342).Int("Height", 216).End();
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
    EditorSeeds(std::string(picture));
}

std::string Text(const std::vector<std::uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// The editor targets take a first byte that chooses how the rest reaches the editor.
std::string Choice(int choice, std::string_view rest) {
    // The view carries its length, so a packed layout or metafile with zero bytes in it is
    // appended whole.
    return std::string(1, static_cast<char>(choice)) + std::string(rest);
}

// The last record runs over two literals that are joined into one line; the first ends in a tab,
// so the fields stay separated.
const char* const kEditorRecords =
    "typcsz\tver4.12\twid85.60\thei53.98\t\r\n"
    "typftx\tlft5.00\ttop30.00\twid40.00\thei6.00\tfnmArial\tfsp10\tcol0\tdatText\r\n"
    "typshp\tlft10.00\ttop12.00\twid20.00\thei8.00\tbcl-1\tpcl0\tpsz0.25\tknd1\t\r\n"
    "typbar\tlft5.00\ttop5.00\twid40.00\thei10.00\tdig8\ttic1.50\ttin0.50\tang0\tchk1\t"
    "dat12345678\r\n";
// Kept apart from the other records so that the plain seed names no picture; it is added only
// where the picture's bytes go along.
const char* const kPictureRecord =
    "typfim\tlft50.00\ttop5.00\twid8.00\thei4.00\trat1\tang0\tdatpic.bmp\r\n";

// The stream is returned before its closing End, so that a caller can add more components; each
// caller must call End once more before taking the bytes.
lm::test::FormStream OldCard() {
    lm::test::FormStream s;
    s.Begin("TfrmCard", "frmCard").Int("Width", 342).Int("Height", 216).End();
    s.Begin("TjuRotateLabel", "lbl1").Geometry(40, 8, 200, 30).Str("Caption", "Rad 1").End();
    return s;
}

void EditorSeeds(const std::string& picture) {
    // Opened as (first byte % 9: .lma .lmb .lmc .lmm .lml .lme .lmi .lay other) and saved as
    // (first byte / 9 % 7: .lma .lmb .lmc .lmm .lml .lme .lmi).
    Seed("fuzz_editor_document", "plain-to-plain", Choice(0, kEditorRecords));
    // The first byte is 10: 10 % 9 = 1 opens it as .lmb and 10 / 9 % 7 = 1 saves it as .lmb.
    Seed(
        "fuzz_editor_document", "packed-to-packed",
        Choice(1 + 9 * 1, lm::PackLayout(std::string(kEditorRecords) + kPictureRecord, {picture})));
    // 6 % 9 = 6 opens it as .lmi, and 6 / 9 = 0 saves it as .lma.
    Seed("fuzz_editor_document", "interface-to-plain",
         Choice(6, lm::PackLayout("typcsz\tver4.12\twid100\thei82\t\r\n"
                                  "typdfl\tlft1.00\ttop1.00\twid25.00\tbcl16777215\tfnmArial\t"
                                  "fsz2.75\tfst0\tcol0\tlon1\tlfxNamn:\tdatNamn[DB]\r\n",
                                  {})));
    lm::test::FormStream old = OldCard();
    old.End();
    // 7 + 9 = 16 opens as .lay, since 16 % 9 = 7, and saves as .lmb, since 16 / 9 = 1.
    Seed("fuzz_editor_document", "old-to-packed", Choice(7 + 9 * 1, old.bytes()));

    // Pasted as (first byte % 4) the editor's own copy type, plain text, EMF, WMF.
    const fs::path storeRoot = fs::temp_directory_path() / "make_fuzz_seeds-store";
    {
        // The inner block ends the store's life before its folder is deleted below.
        lm::ImageStore store(storeRoot);
        store.EnsureImageStore(true);
        // The name must be the one in the second record's dat field, by which the picture is
        // referred to.
        store.SaveToImageStore("pic.bmp", picture);
        lm::PackSources sources;
        sources.store = &store;
        const lm::AnsiStringList records = {
            "typshp\tlft10.00\ttop12.00\twid20.00\thei8.00\tbcl-1\tpcl0\tpsz0.25\tknd1\t",
            "typfim\tlft50.00\ttop5.00\twid8.00\thei4.00\trat1\tang0\tdatpic.bmp"};
        Seed("fuzz_editor_paste", "copy",
             Choice(0, lm::editor::ClipboardCopyText("7", records, sources)));
    }
    std::error_code ec;
    // A folder that cannot be removed is ignored, as the seeds do not depend on it.
    fs::remove_all(storeRoot, ec);
    Seed("fuzz_editor_paste", "text", Choice(1, "Rad ett\r\nRad tv\xE5"));
    using lm::gfx::testing::MakeEmf;
    using lm::gfx::testing::MakeWmf;
    Seed("fuzz_editor_paste", "rect.emf",
         Choice(2, Text(MakeEmf(2000, 1000, 80, 40, 0x00FF00, 5, 5, 50, 30))));
    Seed("fuzz_editor_paste", "rect.wmf",
         Choice(3, Text(MakeWmf(100, 50, 1440, 0x0000FF, 10, 10, 60, 40))));

    // Bits of the first byte: Logo/a.bmp, Layouts/b.bmp, c.bmp present; a missing picture is
    // answered with another.
    lm::test::FormStream pictures = OldCard();
    // The fourth name has no presence bit, so one picture is missing whatever the first byte says.
    for (const char* name : {"a.bmp", "b.bmp", "c.bmp", "d.bmp"})
        pictures.Begin("TImage", std::string("im") + name[0])
            .Geometry(4, 8, 40, 20)
            .Int("Tag", 1)
            .Str("Hint", std::string("C:\\Gamla\\") + name)
            .End();
    pictures.End();
    // 1 | 4 = 5: a.bmp and c.bmp are present, b.bmp and d.bmp are missing and get no answer.
    Seed("fuzz_editor_old_layout", "some-present", Choice(1 | 4, pictures.bytes()));
    // With all four bits set, d.bmp is the one still missing, and the question about it is
    // answered.
    Seed("fuzz_editor_old_layout", "all-present-answered", Choice(1 | 2 | 4 | 8, pictures.bytes()));
}

void Texts() {
    // A seed with a NUL inside is built from pointer and length, because a string made from the
    // literal alone would end at the NUL. The length is counted by hand and has to follow each
    // change of the text.
    Seed("fuzz_placeholders", "fields",
         std::string("Kund {Namn} {Nr[DB]000}\0Namn=Anna\tNr=7\t", 38));
    // The single byte 0xE4 is not valid UTF-8 here. The hex escape ends at the l, which is no hex
    // digit.
    Seed("fuzz_placeholders", "plain", "Fast text utan f\xE4lt");
    // The doubled backslashes put the escape sequences into the file as text, so it is the reader
    // that has to decode them.
    Seed("fuzz_registry_file", "plugin.reg",
         "LUMORA REGISTRY 1\n\n[HKEY_CURRENT_USER\\Software\\Kolmark\\vEzaPlugin]\n"
         "@=\"default\"\n\"Settings\"=\"Size=Small;PenColor=FF0000;\"\n"
         "\"Count\"=dword:0000002a\n\n[HKEY_CLASSES_ROOT\\CLSID\\{00000000-0000-0000-0000-"
         "000000000001}\\InprocServer32]\n@=\"/opt/x%5Bv%5D.so\"\n\"Esc\"=\"a\\tb\\x80\\\\\"\n");
    Seed("fuzz_registry_file", "empty.reg", "LUMORA REGISTRY 1\n; comment\n");
    Seed("fuzz_settings_text", "settings",
         std::string("Size=Small;PenColor=FF0000;Dpi=300;\0Dpi", 40));
    // Covers a name with no value after its equals sign and a value that contains one itself.
    Seed("fuzz_settings_text", "flags", "Save=1;Show=0;Empty=;Name=A=B;");
    // Read with the Swedish case rule, set with the ASCII rule.
    Seed("fuzz_settings_text", "swedish-name-case", std::string("\xC4=bb\0\xE4", 6));
    Seed("fuzz_special_text", "items",
         std::string("!!special:ft\"Kund: \"!kd000\"Fld1\"!ft\"slut\"!\0Namn=Fld1\r\nNr\r\n", 57));
    Seed("fuzz_special_text", "other", "!!special:ft\"a\"!xx\"b\"!");
    // The target takes the part before the NUL as the field name to look up and the rest as the
    // file. The Nr value holds a placeholder for Namn, and the two memokd lines give its memo
    // lookup something to find.
    Seed("fuzz_card_data", "person",
         std::string("Namn\0Namn\tAnna\r\nNr\t{Namn}-7\r\nmemokd1\tRad 1\r\nmemokd2\t***\r\n", 58));
    Seed("fuzz_stroke_file", "strokes",
         "# sample\narea 320 240\nstroke 12.5,40 13,41.5 14,43\n"
         "stroke 100,100 101,99\n");
    // Has a zero as the first area number and a coordinate that is not a number.
    Seed("fuzz_stroke_file", "bad", "area 0 240\nstroke 1,x\n");
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_fuzz_seeds FOLDER\n");
        return 2;
    }
    // Must come before the three calls: with an empty path the seeds would land in the current
    // directory.
    g_top = argv[1];
    Pictures();
    Layouts();
    Texts();
    return 0;
}
