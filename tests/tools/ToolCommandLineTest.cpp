// Both tools as a user meets them on the command line: exit statuses, messages, and no file
// left behind by a run that fails.
#include "tests/engine/layout/FormStreamFixture.h"
#include "tests/support/TestSupport.h"
#include "tests/tools/PluginLoader.h"

#include <gtest/gtest.h>

#include <regex>

namespace lm::test {
namespace {

// One row of the tables below: a run and the outcome that Check demands. The message is searched
// for as part of the output, so an empty one always matches.
struct Case {
    const char* tool;
    // "{dir}": the fixture folder, "{data}": tests/data/render, "{bad}": a layout there whose
    // name is not UTF-8 ("bad\xff\xfe.lma")
    const char* args;
    int status;
    const char* message; // expected in standard error (or standard output for status 0)
    const char* keep;    // the one file the run leaves in its working folder, or ""
};

std::string DataDir() {
    const char* data = std::getenv("LM_TEST_DATA");
    return (std::filesystem::path(data ? data : "tests/data") / "render").string();
}

// Holds the input files in folder and lets the tools work in a separate folder below it, so that
// whatever a run leaves behind can be listed without the inputs. The environment variables last
// for one test and reach the tools by inheritance.
class ToolCommandLineTest : public ::testing::Test {
protected:
    TempFolder folder;
    // Only the path is set here; Run creates the folder anew for each run.
    std::filesystem::path work = folder / "work";
    ScopedEnv registry{"LM_REGISTRY", (folder / "registry.reg").string()};
    // The log lies outside the working folder, so it never counts as a file that a run left
    // behind.
    ScopedEnv log{"LM_PAD_LOG", (folder / "pad.log").string()};
    // An empty optional removes the variable, so that settings in the tester's own environment
    // cannot change the pad's mode, its failures or the user interface.
    ScopedEnv mode{"LM_PAD_MODE", std::nullopt};
    ScopedEnv fail{"LM_PAD_FAIL", std::nullopt};
    ScopedEnv ui{"LM_UI", std::nullopt};
    std::string out;
    int status = -1;

    void SetUp() override {
        folder.write("bad-strokes.txt", "area 320 240\nstroke 1,2 3;4\n");
        // The control characters include an escape sequence that would change a terminal's colour.
        // Messages that quote this file must show it as plain text.
        folder.write("bad.dat", "not a layout\x01\x1b[31m\r\n");
        std::filesystem::copy_file(std::filesystem::path(DataDir()) / "pad.lma",
                                   folder / "bad\xff\xfe.lma");
        // A layout in spite of its ending. It lets a run name the same file as both layout and
        // .png output, which the tool has to refuse.
        folder.write("kort.png", "typcsz\tver4.12\twid85.00\thei54.00\t\r\n");
        FormStream old;
        old.Begin("TfrmCard", "frmCard").Int("Width", 342).Int("Height", 216).End().End();
        folder.write("gammal.lay", old.bytes());
        FormStream cut;
        cut.Begin("TfrmCard", "frmCard").Int("Width", 342).Int("Height", 216).End();
        // The cut lies 15 bytes after the start of the property name: 12 for the name, one more
        // byte, and two of the length. The reader asks for all four bytes of the length and meets
        // the end of the file.
        cut.Begin("TImage", "pic").Geometry(0, 0, 4, 4).Data("Picture.Data", 8).End().End();
        // Two of the four bytes of the picture's length.
        folder.write("avkortad.lay", cut.bytes().substr(0, cut.bytes().find("Picture.Data") + 15));
        // The header asks for 9 and 500 bytes, but only the 9 bytes of the record text follow it,
        // so the sizes need 509 bytes where 9 exist.
        folder.write("trasig.lmb", "9\t500\t\xFEtypcsz\t\r\n");
        // Ordinary text, once as .txt and once under the ending of an old layout, to show that
        // neither is opened as a layout.
        folder.write("brev.txt", "Hej!\r\nDet h\xE4r \xE4r ingen layout.\r\n");
        folder.write("brev.lay", "Hej!\r\n");
        std::string random;
        // The bytes look random but are the same in every run. Because 7919 is odd, the first 256
        // steps produce each byte value once, control characters included.
        for (int i = 0; i < 300; ++i)
            random += static_cast<char>((i * 7919 + 13) % 256);
        folder.write("slump.lmb", random);
        folder.write("tom.lma", "");
        // The link's target is relative and resolves in the link's own folder. It gives kort.png a
        // second name, so comparing the path texts alone would not recognise the output as the
        // layout.
        std::filesystem::create_symlink("kort.png", folder / "kort-link.png");
    }

    // Replaces every occurrence of the key and searches from the start again after each one. The
    // value must therefore not contain the key, or the loop would not end.
    static std::string Expand(std::string text, const std::string& key, const std::string& value) {
        for (std::size_t at; (at = text.find(key)) != std::string::npos;)
            text.replace(at, key.size(), value);
        return text;
    }

    // Runs Tool in the empty working folder, with a generous time limit so that a run that
    // waits for a user fails the test instead of hanging it.
    void Run(const char* tool, const std::string& args) {
        // The working folder and the pad log are cleared first, so that files and log entries seen
        // afterwards come from this run alone.
        std::filesystem::remove_all(work);
        std::filesystem::create_directories(work);
        std::filesystem::remove(folder / "pad.log");
        std::string expanded = Expand(args, "{dir}", folder.path().string());
        expanded = Expand(expanded, "{data}", DataDir());
        expanded = Expand(expanded, "{bin}", BinDir().string());
        // The name's last two bytes are not UTF-8, so the shell's printf makes them from octal:
        // \377\376 are 0xFF and 0xFE. The double quotes keep the result one argument. The path is
        // part of printf's format and must hold no percent sign.
        expanded = Expand(expanded, "{bad}",
                          "\"$(printf '" + folder.path().string() + "/bad\\377\\376.lma')\"");
        // timeout ends a run after 60 seconds with status 124, which callers can tell from the
        // tools' own 0, 1 and 2. stderr.txt is written outside the working folder, so it is not
        // taken for a file of the run.
        out = RunCommand("cd '" + work.string() + "' && timeout 60 '" + (BinDir() / tool).string() +
                             "' " + expanded + " 2>'" + (folder / "stderr.txt").string() + "'",
                         status);
    }
    std::string Stderr() { return ReadFileBytes(folder / "stderr.txt"); }
    // Lists the names directly in the working folder, in no particular order. That is enough for
    // Check, which expects one name at most.
    std::vector<std::string> WorkFiles() {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(work))
            names.push_back(entry.path().filename().string());
        return names;
    }

    // Runs one row and compares status, message and remaining files. All rows share these lines,
    // so the trace is what tells which command failed.
    void Check(const Case& c) {
        SCOPED_TRACE(std::string(c.tool) + " " + c.args);
        Run(c.tool, c.args);
        // A failed ASSERT leaves Check but not the loop that called it, so the remaining rows
        // still run.
        ASSERT_NE(status, 124) << "the run did not end";
        EXPECT_EQ(status, c.status) << Stderr();
        // The conditional yields a temporary string in both cases, and binding it to the reference
        // keeps it alive until the end of the function.
        const std::string& shown = c.status == 0 ? out : Stderr();
        const std::string message = Expand(c.message, "{dir}", folder.path().string());
        EXPECT_NE(shown.find(message), std::string::npos) << shown;
        // An empty keep means that nothing may remain, temporary files and half-written outputs
        // included.
        const std::vector<std::string> expected =
            *c.keep ? std::vector<std::string>{c.keep} : std::vector<std::string>{};
        EXPECT_EQ(WorkFiles(), expected);
        // Outside bytes never reach the terminal as control characters.
        for (char ch : Stderr())
            EXPECT_TRUE(static_cast<unsigned char>(ch) >= 0x20 || ch == '\n') << int(ch);
    }
};

// Status 2 goes with a command line that is refused and status 1 with a run that starts its work
// and fails. A --help anywhere wins, even after an unknown option, and nothing is written.
TEST_F(ToolCommandLineTest, LmhostCases) {
    // The chunk rows test the limits of a 32-bit number: 4294967297 is 2^32 + 1 and would turn
    // into 1 if its upper bits were dropped, so it has to be refused, while 2147483647, the
    // largest allowed value, works. The Cyrillic file name has no form in Windows-1252.
    const Case cases[] = {
        {"lmhost", "--pad interactive capture file sig.bmp", 1, "needs a display", ""},
        {"lmhost", "capture file 'подпись.bmp'", 2, "Windows-1252", ""},
        {"lmhost", "--pad replay:missing.txt capture jpeg -o s.jpg", 1,
         "cannot read the stroke file missing.txt: No such file or directory", ""},
        {"lmhost", "--pad 'replay:{dir}/bad-strokes.txt' capture jpeg -o s.jpg", 1,
         "bad-strokes.txt, line 2: bad point \"3;4\"", ""},
        {"lmhost", "--pad bogus version", 2, "--pad is none, replay, replay:FILE or interactive",
         ""},
        {"lmhost", "version --pad", 2, "Missing value after '--pad'", ""},
        {"lmhost", "version extra args", 2, "version takes no arguments, not \"extra\"", ""},
        {"lmhost", "capture stream --format png -o s.bmp", 2, "--format is bmp or jpg", ""},
        {"lmhost", "capture stream --format bmp", 2, "capture stream needs -o FILE", ""},
        {"lmhost", "settings", 2, "settings needs get|set|dialog", ""},
        {"lmhost", "version -o x.jpg", 2, "-o is not an option of version", ""},
        {"lmhost", "params 12x", 2, "params needs a whole number", ""},
        {"lmhost", "capture stream -o s.jpg --chunk 4294967297", 2,
         "--chunk needs a whole number from 1 to 2147483647", ""},
        {"lmhost", "capture jpeg -o s.jpg --chunk 0", 2, "--chunk needs a whole number", ""},
        {"lmhost", "capture jpeg -o s.jpg --chunk ' 5'", 2, "--chunk needs a whole number", ""},
        {"lmhost", "capture stream -o s.jpg --chunk 2147483647", 0, "s.jpg", "s.jpg"},
        {"lmhost", "capture jpeg -o no-such-folder/s.jpg", 1, "no-such-folder/s.jpg", ""},
        {"lmhost", "--pad none capture stream -o s.jpg", 1, "size: 0", ""},
        {"lmhost", "version --help", 0, "capture stream [--format bmp|jpg] -o FILE", ""},
        {"lmhost", "capture jpeg -o x.jpg --bogus --help", 0, "replay:FILE", ""},
        {"lmhost", "--registry {dir}/bad.dat register", 1,
         "the registry file {dir}/bad.dat could not be read: corrupt registry file", ""},
        {"lmhost", "--registry {dir} register", 1,
         "the registry file {dir} could not be read: cannot read {dir}: Is a directory", ""},
    };
    // SetUp runs once for the test, not for each row, and Run clears only the working folder. A
    // row that changed a file in {dir} would affect the rows after it.
    for (const Case& c : cases)
        Check(c);
}

// Covers inputs that are no layout, options out of range, and outputs that would overwrite an
// input. A refused or failed run must leave the working folder empty.
TEST_F(ToolCommandLineTest, LayoutRenderCases) {
    // The two size limits are tested apart: 15000x15000 keeps each side below 20000 but makes 225
    // megapixels, while 20001x10 is a small picture with one side too long. The row with \x1b[31m
    // expects a backslash and letters, the printable form of the escape character in bad.dat.
    const Case cases[] = {
        {"layout-render", "{data}/barcodes.lma -o x.png --data missing.dat", 1,
         "cannot read the data file missing.dat: No such file or directory", ""},
        {"layout-render", "{bin}/lmhost -o x.png", 1, "the first record is not a card size record",
         ""},
        {"layout-render", "{dir}/bad.dat -o out.pdf", 1, "\\x1b[31m", ""},
        {"layout-render", "{dir}/bad.dat -o out.png", 1, "cannot render", ""},
        {"layout-render", "{data}/pad.lma -o x.png --help", 0, "--dump-geometry", ""},
        {"layout-render", "{data}/pad.lma --dpi 4800 -o x.png", 2, "--dpi is 1 to 3600", ""},
        {"layout-render", "{data}/pad.lma --dpi 0 -o x.png", 2, "--dpi is 1 to 3600", ""},
        {"layout-render", "{data}/pad.lma --dpi 96x -o x.png", 2, "--dpi needs a whole number", ""},
        {"layout-render", "{data}/pad.lma --size 15000x15000 -o x.png", 2, "100 megapixels", ""},
        {"layout-render", "{data}/pad.lma --size 20001x10 -o x.png", 2, "each side 1 to 20000", ""},
        {"layout-render", "{data}/pad.lma --bpp 8 -o x.png", 2, "--bpp is 1 or 24", ""},
        {"layout-render", "{data}/pad.lma --mode 1x -o x.png", 2, "--mode needs a whole number",
         ""},
        {"layout-render", "{data}/pad.lma -o x.png extra", 2, "one layout only", ""},
        {"layout-render", "{data}/pad.lma -o x.png --dpi", 2, "Missing value after '--dpi'", ""},
        {"layout-render", "{data}/pad.lma -o x.gif", 2, "must end in .png, .bmp or .pdf", ""},
        {"layout-render", "{data}/pad.lma", 2, "nothing to do", ""},
        {"layout-render", "{data}/pad.lma -o no-such-folder/x.png", 1, "no-such-folder", ""},
        {"layout-render", "{data}/pad.lma -o x.pdf", 0, "", "x.pdf"},
        {"layout-render", "{dir}/kort.png -o {dir}/kort.png", 2,
         "the output {dir}/kort.png is the layout itself", ""},
        {"layout-render", "{dir}/kort.png -o {dir}/kort-link.png", 2, "is the layout itself", ""},
        {"layout-render", "{data}/barcodes.lma --data {dir}/bad.dat -o {dir}/bad.dat", 2,
         "is the data file itself", ""},
        {"layout-render", "{data}/pad.lma --size 320x199 --bpp 1 --invert -o back.bmp", 0, "",
         "back.bmp"},
        {"layout-render", "{bad} -o x.png", 0, "", "x.png"},
        {"layout-render", "{bad} --dump-records", 0, "typcsz", ""},
        {"layout-render", "{dir} -o x.png", 1, "cannot open {dir}: it is a folder", ""},
        // The reasons of a damaged file stay English on the terminal.
        {"layout-render", "{dir}/trasig.lmb -o x.png", 1,
         "layout-render: {dir}/trasig.lmb: the packed file is truncated: its sizes need more "
         "than the 9 bytes after the header",
         ""},
        {"layout-render", "{dir}/avkortad.lay -o x.png", 1,
         "layout-render: {dir}/avkortad.lay: the layout is cut off: read of 4 bytes at offset", ""},
        {"layout-render", "{dir}/avkortad.lay --dump-records", 1,
         "the layout is cut off: read of 4 bytes at offset", ""},
    };
    for (const Case& c : cases)
        Check(c);
}

// Without a window: the headless re-save (a window needs a display and is checked there).
TEST_F(ToolCommandLineTest, LayoutEditCases) {
    // The Swedish messages are spelled as UTF-8 bytes, \xC3\xB6 being one letter. Refusing to
    // write an old layout is a command line error (2), and the .LAY row shows that the case of the
    // ending does not matter; a file that cannot be opened or saved gives 1.
    const Case cases[] = {
        {"layout-edit", "{bad} --save-as out.lma", 0, "", "out.lma"},
        {"layout-edit", "{dir} --save-as out.lma", 1, "cannot open {dir}: it is a folder", ""},
        {"layout-edit", "{data}/pad.lma --save-as out.lma", 0, "", "out.lma"},
        // Old layouts are converted, never written.
        {"layout-edit", "{dir}/gammal.lay --save-as out.lay", 2,
         "old layouts (.lay) are never written", ""},
        {"layout-edit", "{dir}/gammal.lay --save-as {dir}/gammal.LAY", 2,
         "old layouts (.lay) are never written", ""},
        {"layout-edit", "{dir}/gammal.lay --save-as out.lma", 0, "", "out.lma"},
        // A file that is no layout is not opened; an empty one is a new layout.
        {"layout-edit", "{dir}/brev.txt --save-as out.lma", 1,
         "Kunde inte \xC3\xB6ppna {dir}/brev.txt: ingen rad i filen \xC3\xA4r en layoutpost", ""},
        {"layout-edit", "{dir}/slump.lmb --save-as out.lma", 1, "Kunde inte \xC3\xB6ppna", ""},
        {"layout-edit", "{dir}/brev.lay --save-as out.lma", 1,
         "Kunde inte \xC3\xB6ppna {dir}/brev.lay: filen inneh\xC3\xA5ller ingen gammal layout", ""},
        {"layout-edit", "{dir}/tom.lma --save-as out.lma", 0, "", "out.lma"},
        // A save that fails names the target and why.
        {"layout-edit", "{data}/pad.lma --save-as {dir}/saknas/out.lma", 1,
         "Kunde inte spara {dir}/saknas/out.lma: kan inte skapa en tillf\xC3\xA4llig fil", ""},
    };
    // Three rows open gammal.lay and one of them converts it. Comparing its bytes before and after
    // shows that the source stays untouched.
    const std::string old = ReadFileBytes(folder / "gammal.lay");
    for (const Case& c : cases)
        Check(c);
    EXPECT_EQ(ReadFileBytes(folder / "gammal.lay"), old);
}

TEST_F(ToolCommandLineTest, LayoutRenderPrintsTheProjectVersion) {
    Run("layout-render", "--version");
    EXPECT_EQ(status, 0);
    // The pattern must match the whole output: the tool's name, three numbers with dots between
    // them and one line end. The numbers are left open so that a new version does not break the
    // test.
    EXPECT_TRUE(std::regex_match(out, std::regex("layout-render [0-9]+\\.[0-9]+\\.[0-9]+\n")))
        << out;
}

// Uses the highest value that --dpi accepts, to show that a card of ordinary size still stays
// within the limits on the bitmap.
TEST_F(ToolCommandLineTest, TheLargestResolutionRendersACr80Card) {
    Run("layout-render", "{data}/pad.lma --dpi 3600 -o big.bmp");
    ASSERT_EQ(status, 0) << Stderr();
    const std::string bytes = ReadFileBytes(work / "big.bmp");
    // The width and height fields are 4 bytes each at offsets 18 and 22, so the reads below need
    // 26 bytes. Stopping here keeps them inside the string.
    ASSERT_GE(bytes.size(), 26u);
    // BMP stores numbers with the lowest byte first: 12132 is 0x2F64 and lies in the file as 64 2F
    // 00 00. The casts to unsigned char keep bytes above 0x7F from becoming negative and spoiling
    // the higher bits.
    auto le32 = [&](std::size_t at) {
        return int(static_cast<unsigned char>(bytes[at])) |
               int(static_cast<unsigned char>(bytes[at + 1])) << 8 |
               int(static_cast<unsigned char>(bytes[at + 2])) << 16 |
               int(static_cast<unsigned char>(bytes[at + 3])) << 24;
    };
    // 85.6 / 25.4 * 3600 is 12132.3 and 54 / 25.4 * 3600 is 7653.5, both rounded to the nearest
    // pixel.
    EXPECT_EQ(le32(18), 12132); // 85.6 mm at 3600 dpi
    EXPECT_EQ(le32(22), 7654);  // 54 mm
}

TEST_F(ToolCommandLineTest, LmhostPrintsTheProjectVersion) {
    Run("lmhost", "--version");
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(std::regex_match(out, std::regex("lmhost [0-9]+\\.[0-9]+\\.[0-9]+\n"))) << out;
}

// The fault must be traceable from the pad's log as well as from standard error. The expected
// entry runs up to its line end, so it must hold the full path, the line number and the bad point
// with nothing after them.
TEST_F(ToolCommandLineTest, StrokeFileFaultsAreInTheCallLog) {
    Run("lmhost", "--pad 'replay:{dir}/bad-strokes.txt' capture jpeg -o s.jpg");
    EXPECT_EQ(status, 1);
    EXPECT_NE(ReadFileBytes(folder / "pad.log")
                  .find("ReadStrokes(\"" + (folder / "bad-strokes.txt").string() +
                        "\") -> stroke file " + (folder / "bad-strokes.txt").string() +
                        ", line 2: bad point \"3;4\"\n"),
              std::string::npos)
        << ReadFileBytes(folder / "pad.log");
}

// The offscreen platform has no visible window, so waiting for a signature would last until the
// timeout. The capture has to report its failure at once on standard error and in the call log,
// and write no picture.
TEST_F(ToolCommandLineTest, TheHeadlessInteractivePadEndsAtOnceWithNoSignature) {
    ScopedEnv platform{"QT_QPA_PLATFORM", "offscreen"};
    Run("lmhost", "--pad interactive capture stream -o s.bmp --format bmp");
    ASSERT_NE(status, 124) << "the capture waited for a user";
    EXPECT_EQ(status, 1);
    EXPECT_NE(Stderr().find("vEza stand-in pad: the interactive pad needs a display"),
              std::string::npos)
        << Stderr();
    EXPECT_NE(ReadFileBytes(folder / "pad.log").find("CaptureSignature(3, 1) -> 2\n"),
              std::string::npos);
    EXPECT_TRUE(WorkFiles().empty());
}

// Qt prints a warning that names XDG_RUNTIME_DIR when the variable is not set. Users would see it
// among the tools' own messages, so the variable is removed here and each tool must start without
// the warning.
TEST_F(ToolCommandLineTest, NoRuntimeFolderNoiseFromQt) {
    ScopedEnv runtime{"XDG_RUNTIME_DIR", std::nullopt};
    const std::pair<const char*, const char*> runs[] = {
        {"lmhost", "capture jpeg -o s.jpg"},
        {"layout-render", "{data}/pad.lma -o x.png"},
        {"layout-edit", "--help"},
        {"layout-edit", "{data}/pad.lma --save-as out.lma"},
    };
    for (const auto& [tool, args] : runs) {
        Run(tool, args);
        EXPECT_EQ(status, 0) << tool << " " << args << ": " << Stderr();
        EXPECT_EQ(Stderr().find("XDG_RUNTIME_DIR"), std::string::npos) << Stderr();
    }
}

// Modes 1 and 2 of the settings export return false by design: the result line says so.
TEST_F(ToolCommandLineTest, SettingsGetAndSetSayTheirFalseIsByDesign) {
    // The export's false must not become a failing exit status. Nothing is stored, so the settings
    // text is empty and standard output holds the line end alone.
    Run("lmhost", "settings get");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(out, "\n");
    EXPECT_EQ(Stderr(), "result: false (mode 1 always returns false; no settings are stored, the "
                        "defaults apply)\n");
    // The tab that ends the setting is a real character inside the shell's single quotes. Standard
    // error is compared in full, so any further message would fail the test.
    Run("lmhost", "settings set 'Size=Small\t'");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(Stderr(), "result: false (mode 2 always returns false; the settings are used until "
                        "the plug-in is unloaded)\n");
}

} // namespace
} // namespace lm::test
