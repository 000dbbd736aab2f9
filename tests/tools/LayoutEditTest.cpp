// layout-edit: its command line, the headless re-save, and (under xvfb-run) the editor's card
// compared with layout-render's picture of the same layout at the same scale.
#include "engine/layout/PackedLayout.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/BmpCodec.h"
#include "tests/engine/layout/FormStreamFixture.h"
#include "tests/support/RealWindow.h"
#include "tests/support/TestSupport.h"
#include "tests/tools/PluginLoader.h"

#include <QDir>
#include <QImage>
#include <QRect>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sstream>

namespace lm::test {
namespace {

// One object of every kind the editor shows; 85 x 54 mm is 340 x 216 pixels at 4 per mm.
const char* const kEveryKind[] = {
    "typcsz\tver4.12\twid85.00\thei54.00\t",
    "typftx\tlft4.00\ttop3.00\twid40.00\thei6.00\tang0\tfnmArial\tfsz4\tfsp12\tfst1\tcol0\tfxs0\t"
    "datLumora Kort",
    "typdtx\tlft4.00\ttop11.00\twid30.00\thei5.00\tang0\tfnmArial\tfsz2.67\tfsp8\tfst0\t"
    "col8388608\tfxs0\tdatKund[DB]",
    "typshp\tlft50.00\ttop3.00\twid30.00\thei12.00\tbcl65535\tpcl0\tpsz0.50\tknd0\t",
    "typshp\tlft50.00\ttop18.00\twid30.00\thei10.00\tbcl-1\tpcl255\tpsz0.50\tknd1\t",
    "typbar\tlft4.00\ttop20.00\twid40.00\thei10.00\tdig8\ttic1.50\ttin0.50\tang0\tchk1\t"
    "dat12345678",
    "typbam\tlft4.00\ttop34.00\twid40.00\thei12.00\tbtpCode128\tang0\ttdt123456\tchk0\t"
    "dat!!special:ft\"123456\"!",
    "typfim\tlft50.00\ttop32.00\twid16.00\thei8.00\trat1\tang0\tdat\\logo\\a.bmp",
    "typpho\tlft70.00\ttop32.00\twid12.00\thei16.00\trat1\tknd34\tang0\t",
};

// Runs layout-edit as a child process on layouts written to a temporary folder and judges it by
// its exit status, its standard error, the files it leaves and the pictures it grabs of its window
// and card. The tests on this fixture work without a display; those in the RealWindow suite build
// their own folder and commands and skip themselves unless LM_REAL_WINDOW is 1 and DISPLAY is set.
// Throughout, the tool answers 0 for success, 1 for a cancelled window or a layout it cannot open,
// and 2 for a usage error or no display. The ink helpers measure the grabbed card against
// layout-render's picture.
class LayoutEditTest : public ::testing::Test {
protected:
    TempFolder folder;
    int status = -1;

    // The env text goes unquoted before the program, so it may be empty, a list for the env
    // command or a wrapper such as timeout. Standard input is /dev/null, so the tool cannot wait
    // for typing. Each run overwrites status and stderr.txt.
    std::string Run(const std::string& env, const std::string& args) {
        return RunCommand(env + " '" + (BinDir() / "layout-edit").string() + "' " + args + " 2>'" +
                              (folder / "stderr.txt").string() + "' </dev/null",
                          status);
    }
    std::string Stderr() { return ReadFileBytes(folder / "stderr.txt"); }

    // Puts the logo where the fixed picture's line looks for it, logo/a.bmp below this folder; a
    // run that needs the picture must therefore name the folder in LM_HOST_DIR. Gives back the
    // path of the layout.
    std::filesystem::path WriteEveryKind(const std::string& name) {
        // 16 x 8 pixels have the same 2:1 shape as the object's 16 x 8 mm.
        gfx::Bitmap logo(16, 8);
        logo.Fill(0x1E1EC8); // red
        std::filesystem::create_directories(folder / "logo");
        gfx::WriteBmpFile(logo, folder / "logo" / "a.bmp");
        std::string text;
        for (const char* line : kEveryKind)
            text += std::string(line) + "\r\n";
        return folder.write(name, text);
    }
};

TEST_F(LayoutEditTest, HelpVersionAndUsage) {
    const std::string help = Run("", "--help");
    EXPECT_NE(help.find("--save-as"), std::string::npos);
    // Qt's command line parser can list a --help-all option of its own beside --help; the tool's
    // help is to leave it out.
    EXPECT_EQ(help.find("--help-all"), std::string::npos) << help;
    EXPECT_EQ(status, 0);
    // Compared whole, so nothing else may reach standard output.
    EXPECT_EQ(Run("", "--version"), "layout-edit 1.0.0\n");
    EXPECT_EQ(status, 0);
    Run("env QT_QPA_PLATFORM=offscreen", "--no-such-option");
    EXPECT_EQ(status, 2);
    // Two layouts are refused even when --save-as would need no window.
    Run("", "a.lma b.lma --save-as c.lma");
    EXPECT_EQ(status, 2);
    EXPECT_NE(Stderr().find("one layout at a time"), std::string::npos) << Stderr();
}

TEST_F(LayoutEditTest, WithoutADisplayItSaysSoAndExitsTwo) {
    const auto layout = WriteEveryKind("kort.lma");
    const std::string before = ReadFileBytes(layout);
    // Different ways to have nothing to show a window on: platforms that draw to memory, no
    // display variables at all, and xcb without DISPLAY, where creating the Qt application would
    // abort the process. Exit status 2 with the message therefore means that the tool looked
    // first. Should the LM_UI=qt row open a window and wait, timeout ends it with 124 and the row
    // fails.
    for (const char* env :
         {"env -u LM_UI QT_QPA_PLATFORM=offscreen", "env -u LM_UI QT_QPA_PLATFORM=minimal",
          "env -u LM_UI -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY",
          "timeout 60 env LM_UI=qt QT_QPA_PLATFORM=offscreen",
          "env -u LM_UI -u DISPLAY QT_QPA_PLATFORM=xcb"}) {
        Run(env, "'" + layout.string() + "'");
        EXPECT_EQ(status, 2) << env;
        EXPECT_NE(Stderr().find("no display"), std::string::npos) << Stderr();
    }
    // None of the refused runs may have touched the layout.
    EXPECT_EQ(ReadFileBytes(layout), before);
    // A usage error is named as such, display or not.
    const std::string noDisplay = "env -u LM_UI -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb";
    // The same missing display as above, but the command line is judged first: the message names
    // the option and says nothing of a display.
    Run(noDisplay, "--no-such-option");
    EXPECT_EQ(status, 2);
    EXPECT_NE(Stderr().find("no-such-option"), std::string::npos) << Stderr();
    EXPECT_EQ(Stderr().find("no display"), std::string::npos) << Stderr();
    Run(noDisplay, "a.lma b.lma");
    EXPECT_EQ(status, 2);
    EXPECT_NE(Stderr().find("one layout at a time"), std::string::npos) << Stderr();
}

TEST_F(LayoutEditTest, SaveAsConvertsPlainToPackedAndBackWithoutAWindow) {
    const auto plain = WriteEveryKind("kort.lma");
    const std::string packed = (folder / "kort.lmb").string();
    // DISPLAY is taken away to show that the conversion needs no window; LM_HOST_DIR lets the tool
    // find the logo that it packs.
    Run("env -u DISPLAY LM_HOST_DIR='" + folder.path().string() + "'",
        "'" + plain.string() + "' --save-as '" + packed + "'");
    ASSERT_EQ(status, 0) << Stderr();
    const UnpackedLayout unpacked = UnpackLayout(ReadFileBytes(packed), false);
    EXPECT_TRUE(unpacked.packed);
    // One line for each object and one for the card: nine go in and nine must come out.
    ASSERT_EQ(unpacked.lines.size(), std::size(kEveryKind));
    EXPECT_EQ(unpacked.pictures.size(), 1u); // the fixed picture travels with the layout
    const std::string again = (folder / "again.lma").string();
    Run("env -u DISPLAY LM_HOST_DIR='" + folder.path().string() + "'",
        "'" + packed + "' --save-as '" + again + "'");
    ASSERT_EQ(status, 0) << Stderr();
    std::istringstream lines(ReadFileBytes(again));
    std::string line;
    // getline leaves a carriage return at the end of the line, so the check is for the start:
    // rfind with position 0 matches there or not at all.
    std::getline(lines, line);
    EXPECT_EQ(line.rfind("typcsz\tver4.12\twid85.00\thei54.00\t", 0), 0u) << line;
    // A layout that cannot be read is a failure, 1, and not a usage error, 2.
    Run("env -u DISPLAY", "'" + (folder / "missing.lma").string() + "' --save-as '" + again + "'");
    EXPECT_EQ(status, 1);
    EXPECT_FALSE(Stderr().empty());
}

// Whether a pixel holds ink (anything but the white card).
bool Ink(const QImage& image, int x, int y) {
    // One dark channel is enough, so pure yellow (255, 255, 0) counts through its blue, while a
    // faint antialiased edge of 240 in all three does not. The point must lie in the image:
    // outside it Qt gives an invalid colour whose channels are 0, which would count as ink.
    const QColor c = image.pixelColor(x, y);
    return c.red() < 235 || c.green() < 235 || c.blue() < 235;
}

// QRect's right() and bottom() are the last pixels inside it, hence <=: a 160 x 24 rectangle looks
// at 3840 pixels.
int InkCount(const QImage& image, const QRect& r) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += Ink(image, x, y) ? 1 : 0;
    return n;
}

// Grows from a null rectangle, which uniting with the first ink pixel turns into that pixel.
// Without ink the result stays null, with width 0.
QRect InkBox(const QImage& image, const QRect& r) {
    QRect box;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (Ink(image, x, y))
                box |= QRect(x, y, 1, 1);
    return box;
}

TEST(RealWindow, LayoutEditShowsTheCardAsTheRendererDrawsIt) {
    // Skipped rather than failed, so that a run without a display stays green.
    const char* flag = std::getenv("LM_REAL_WINDOW");
    if (flag == nullptr || std::string(flag) != "1" || std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "needs a display (run under xvfb-run with LM_REAL_WINDOW=1)";
    TempFolder folder;
    gfx::Bitmap logo(16, 8);
    logo.Fill(0x1E1EC8);
    std::filesystem::create_directories(folder / "logo");
    gfx::WriteBmpFile(logo, folder / "logo" / "a.bmp");
    std::string text;
    for (const char* line : kEveryKind)
        text += std::string(line) + "\r\n";
    const auto layout = folder.write("kort.lma", text);
    const std::string host = "LM_HOST_DIR='" + folder.path().string() + "' ";
    int status = -1;
    // With --grab-to the tool writes edit-window.png and edit-card.png, named after the given
    // prefix, and closes itself; LM_UI is removed so that a value from the caller's environment
    // cannot change how it shows its windows.
    RunCommand("env -u LM_UI " + host + "'" + (BinDir() / "layout-edit").string() + "' '" +
                   layout.string() + "' --grab-to '" + (folder / "edit").string() +
                   "' 2>/dev/null </dev/null",
               status);
    ASSERT_EQ(status, 1); // closed as Cancel
    // The renderer at 96 dpi into the card's pixel size draws at 4 pixels per millimetre too.
    RunCommand("env QT_QPA_PLATFORM=offscreen '" + (BinDir() / "layout-render").string() + "' '" +
                   layout.string() + "' -o '" + (folder / "render.png").string() +
                   "' --size 340x216 --host-dir '" + folder.path().string() +
                   "' 2>/dev/null </dev/null",
               status);
    ASSERT_EQ(status, 0);
    const QImage window(QString::fromStdString((folder / "edit-window.png").string()));
    const QImage card(QString::fromStdString((folder / "edit-card.png").string()));
    const QImage render(QString::fromStdString((folder / "render.png").string()));
    ASSERT_FALSE(window.isNull());
    ASSERT_FALSE(render.isNull());
    // Saved before the comparisons, so the pictures are there to look at when one of them fails.
    test::SaveGrab(window, QStringLiteral("layout-edit-window.png"));
    test::SaveGrab(card, QStringLiteral("layout-edit-card.png"));
    test::SaveGrab(render, QStringLiteral("layout-edit-render.png"));
    EXPECT_GE(window.width(), 760);
    EXPECT_GE(window.height(), 520);
    // 85 x 54 mm at 4 pixels each. This has to hold before going on, as the rectangles below are
    // pixel positions on a card of this size.
    ASSERT_EQ(card.width(), 340);
    ASSERT_EQ(card.height(), 216);

    struct Object {
        const char* what;
        QRect place;   // pixels: millimetres x 4
        bool rendered; // the renderer's print mode draws it as well
    };
    // Worked out by hand from the lines of kEveryKind and to be changed with them: the fixed text
    // at left 4, top 3, width 40 and height 6 mm becomes 16, 12, 160, 24. For rows marked false
    // the renderer's picture is not looked at.
    const Object objects[] = {
        {"fixed text", QRect(16, 12, 160, 24), true},
        {"data text (editor shows the field, no card data)", QRect(16, 44, 120, 20), false},
        {"filled rectangle", QRect(200, 12, 120, 48), true},
        {"ellipse outline", QRect(200, 72, 120, 40), true},
        {"2-of-5 control (editor only)", QRect(16, 80, 160, 40), false},
        {"Code 128 picture", QRect(16, 136, 160, 48), true},
        {"fixed picture", QRect(200, 128, 64, 32), true},
        {"photo placeholder (editor only)", QRect(280, 128, 48, 64), false},
    };
    // A working copy on which the objects are painted over one by one, while the ink is counted on
    // the untouched card. It is converted because an indexed image could not take any colour from
    // setPixelColor.
    QImage outside = card.convertToFormat(QImage::Format_RGB32);
    for (const Object& o : objects) {
        const int editorInk = InkCount(card, o.place);
        EXPECT_GT(editorInk, 0) << o.what;
        if (o.rendered) {
            const int renderInk = InkCount(render, o.place);
            // Antialiased text edges and 1-pixel outline rounding differ slightly.
            EXPECT_NEAR(editorInk, renderInk, 0.12 * renderInk + 20) << o.what;
            // The same place within 2 pixels; text runs may differ by 5 % in length, as the
            // screen and the renderer round glyph advances differently.
            const QRect a = InkBox(card, o.place), b = InkBox(render, o.place);
            // A twentieth of the rendered width in whole pixels, but at least 2: a box 120 wide
            // allows 6, one of 50 allows 2. Just the right edge gets this, since differences in
            // glyph advance add up from the left.
            const int tol = std::max(2, b.width() / 20);
            EXPECT_NEAR(a.left(), b.left(), 2) << o.what;
            EXPECT_NEAR(a.top(), b.top(), 2) << o.what;
            EXPECT_NEAR(a.right(), b.right(), tol) << o.what;
            EXPECT_NEAR(a.bottom(), b.bottom(), 2) << o.what;
        }
        // Clears a rim of 2 pixels as well, because outlines and smoothed edges may reach past the
        // object's rectangle; valid() keeps the rim of an object near the border inside the
        // picture.
        for (int y = o.place.top() - 2; y <= o.place.bottom() + 2; ++y)
            for (int x = o.place.left() - 2; x <= o.place.right() + 2; ++x)
                if (outside.valid(x, y))
                    outside.setPixelColor(x, y, Qt::white);
    }
    // Nothing is drawn where no object stands.
    EXPECT_EQ(InkCount(outside, outside.rect()), 0);
}

// With a display, a folder or a name the editor cannot keep is said to be so, and nothing opens.
TEST(RealWindow, LayoutEditSaysWhyItCannotOpenALayout) {
    const char* flag = std::getenv("LM_REAL_WINDOW");
    if (flag == nullptr || std::string(flag) != "1" || std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "needs a display (run under xvfb-run with LM_REAL_WINDOW=1)";
    TempFolder folder;
    // A folder whose name ends like a layout's, so the refusal cannot come from the name.
    std::filesystem::create_directories(folder / "mapp.lma");
    // The bytes FF and FE occur in no UTF-8 text. The content is a proper card line, which leaves
    // the name as the reason to refuse.
    folder.write("bad\xff\xfe.lma", std::string(kEveryKind[0]) + "\r\n");
    // The layouts are already quoted for the shell. In the second, printf makes the two bytes from
    // octal, \377 for FF and \376 for FE, while the message must spell them out as the readable
    // text \xff\xfe.
    const struct {
        std::string layout;
        std::string message;
    } cases[] = {
        {"'" + (folder / "mapp.lma").string() + "'", "mapp.lma: it is a folder"},
        {"\"$(printf '" + folder.path().string() + "/bad\\377\\376.lma')\"",
         "cannot open " + folder.path().string() +
             "/bad\\xff\\xfe.lma: the name is not UTF-8 text"},
    };
    for (const auto& c : cases) {
        int status = -1;
        RunCommand("env -u LM_UI '" + (BinDir() / "layout-edit").string() + "' " + c.layout +
                       " --grab-to '" + (folder / "edit").string() + "' 2>'" +
                       (folder / "stderr.txt").string() + "' </dev/null",
                   status);
        EXPECT_EQ(status, 1) << c.layout;
        const std::string err = ReadFileBytes(folder / "stderr.txt");
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        // No grabbed picture means that no window got as far as being shown.
        EXPECT_FALSE(std::filesystem::exists(folder / "edit-window.png"));
    }
}

// An old layout opens in the window converted; the tool says which current-format file OK
// writes, and the old file stays as it was.
TEST(RealWindow, LayoutEditOpensAnOldLayoutAndNamesTheFileOkWrites) {
    const char* flag = std::getenv("LM_REAL_WINDOW");
    if (flag == nullptr || std::string(flag) != "1" || std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "needs a display (run under xvfb-run with LM_REAL_WINDOW=1)";
    TempFolder folder;
    FormStream old;
    // A card without objects, 342 x 216 pixels. The width differs from the 340 of kEveryKind, so a
    // card of some standard size would not pass the check below.
    old.Begin("TfrmCard", "frmCard").Int("Width", 342).Int("Height", 216).End().End();
    const auto lay = folder.write("gammal.lay", old.bytes());
    int status = -1;
    RunCommand("env -u LM_UI '" + (BinDir() / "layout-edit").string() + "' '" + lay.string() +
                   "' --grab-to '" + (folder / "edit").string() + "' 2>'" +
                   (folder / "stderr.txt").string() + "' </dev/null",
               status);
    EXPECT_EQ(status, 1); // the grab closes the window as Cancel
    const std::string err = ReadFileBytes(folder / "stderr.txt");
    // The new file keeps the folder and base name and changes the ending: gammal.lay is to be
    // saved as gammal.lma.
    EXPECT_NE(err.find(lay.string() + " is an old layout and is never written; OK saves it as " +
                       (folder / "gammal.lma").string()),
              std::string::npos)
        << err;
    const QImage card(QString::fromStdString((folder / "edit-card.png").string()));
    EXPECT_EQ(card.width(), 342);
    EXPECT_EQ(card.height(), 216);
    // Opening converts in memory: the old file keeps its bytes, and since the window closes as
    // Cancel, the file that OK would write must not exist.
    EXPECT_EQ(ReadFileBytes(lay), old.bytes());
    EXPECT_FALSE(std::filesystem::exists(folder / "gammal.lma"));
}

} // namespace
} // namespace lm::test
