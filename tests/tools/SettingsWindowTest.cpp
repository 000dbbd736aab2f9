// lmhost's pad settings window: refused without a display, and drawn on a real one (the
// RealWindow test runs under xvfb-run with LM_REAL_WINDOW=1; the picture goes to
// $LM_GRAB_DIR).
#include "engine/layout/PackedLayout.h"
#include "tests/support/RealWindow.h"
#include "tests/support/TestSupport.h"
#include "tests/tools/PluginLoader.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <cstdlib>
#include <gtest/gtest.h>

namespace lm::test {
namespace {

// The registry path is built from folder, so folder has to be declared first; it is also destroyed
// last. The tools run as child processes and inherit LM_REGISTRY, which gives each test a registry
// of its own.
class SettingsWindowTest : public ::testing::Test {
protected:
    TempFolder folder;
    ScopedEnv registry{"LM_REGISTRY", (folder / "registry.reg").string()};
    int status = -1;

    // Env is the start of the command line, such as "env LM_UI=console", and sets up the
    // environment for this one run. Standard input is /dev/null, so nothing can wait for typed
    // input. The exit status goes to the status member.
    std::string Lmhost(const std::string& env, const std::string& args) {
        return RunCommand(env + " '" + (BinDir() / "lmhost").string() + "' " + args + " 2>'" +
                              (folder / "stderr.txt").string() + "' </dev/null",
                          status);
    }
    std::string Stderr() { return ReadFileBytes(folder / "stderr.txt"); }
};

// Each case pairs an environment with the reason that the message must give. The variables are set
// or removed explicitly with env, so that the desktop the tests are started from does not change
// the outcome.
TEST_F(SettingsWindowTest, WindowsAreRefusedWithoutADisplay) {
    struct Case {
        const char* env;
        const char* why;
    } cases[] = {
        {"env LM_UI=console", "LM_UI=console"},
        {"env -u LM_UI QT_QPA_PLATFORM=offscreen", "QT_QPA_PLATFORM=offscreen"},
        {"env LM_UI=qt QT_QPA_PLATFORM=offscreen", "QT_QPA_PLATFORM=offscreen"},
        {"env -u LM_UI -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY",
         "neither DISPLAY nor WAYLAND_DISPLAY is set"},
        {"env -u LM_UI -u DISPLAY QT_QPA_PLATFORM=xcb", "QT_QPA_PLATFORM=xcb without DISPLAY"},
        {"env -u LM_UI -u WAYLAND_DISPLAY QT_QPA_PLATFORM=wayland",
         "QT_QPA_PLATFORM=wayland without WAYLAND_DISPLAY"},
    };
    for (const auto& c : cases) {
        for (const char* command : {"settings dialog", "edit-background"}) {
            // The chain begins with version, a step that needs no window. Empty output therefore
            // shows that the later steps are checked before the first one runs.
            const std::string out = Lmhost(c.env, std::string("version + ") + command);
            EXPECT_EQ(status, 2) << command;
            EXPECT_EQ(out, "") << command; // refused before any export ran
            EXPECT_NE(Stderr().find(std::string(command) + " needs a display (" + c.why + ")"),
                      std::string::npos)
                << Stderr();
        }
    }
}

// Unlike the commands that are refused outright, these steps must succeed without a display: the
// status is 0 and the text that a dialog would have shown goes to standard error.
TEST_F(SettingsWindowTest, HeadlessWindowsNeverWaitWhateverLmUiSays) {
    // A window shown where nobody sees it would wait until timeout ends the process (124).
    for (const char* env :
         {"timeout 60 env LM_UI=qt QT_QPA_PLATFORM=offscreen",
          "timeout 60 env LM_UI=qt QT_QPA_PLATFORM=minimal",
          "timeout 60 env -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY LM_UI=qt",
          "timeout 60 env -u LM_UI QT_QPA_PLATFORM=offscreen",
          // A windowing platform without its display would end the process in Qt.
          "timeout 60 env -u LM_UI -u DISPLAY QT_QPA_PLATFORM=xcb",
          "timeout 60 env -u DISPLAY LM_UI=qt QT_QPA_PLATFORM=xcb"}) {
        const std::string out = Lmhost(env, "register + info + diagnostics");
        EXPECT_EQ(status, 0) << env << "\n" << Stderr();
        EXPECT_NE(out.find("Version="), std::string::npos) << env;
        EXPECT_NE(Stderr().find("Plugin-vEza information: (dialog not shown)"), std::string::npos)
            << env << "\n"
            << Stderr();
        EXPECT_NE(Stderr().find("String: vEza stand-in pad (replay)"), std::string::npos)
            << env << "\n"
            << Stderr();
    }
}

// This test does not use the fixture above, so that its suite can be selected by itself under
// xvfb-run; it sets up its own folder and registry.
TEST(RealWindow, LmhostSettingsDialogDrawsItsControls) {
    const char* flag = std::getenv("LM_REAL_WINDOW");
    if (flag == nullptr || std::string(flag) != "1" || std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "needs a display (run under xvfb-run with LM_REAL_WINDOW=1)";
    TempFolder folder;
    ScopedEnv registry{"LM_REGISTRY", (folder / "registry.reg").string()};
    // The layout is written below the folder that LM_LIBRARY_DIR names. Its 80.00 by 49.75 mm have
    // the proportions of a 320x199 bitmap, at 4 pixels per mm.
    folder.write("Direzivav_redist/back.lmb", PackLayout("typcsz\twid80.00\thei49.75\t\r\n", {}));
    const std::string grab = (folder / "dialog.png").string();
    int status = -1;
    // The shell's printf turns the \t sequences into the tabs that separate the settings. Both
    // steps run in one lmhost process because settings last only until the plug-in is unloaded, so
    // a second process would show the defaults. LM_UI_GRAB names the file that the window's
    // picture is written to.
    RunCommand("env -u LM_UI LM_LIBRARY_DIR='" + folder.path().string() + "' LM_UI_GRAB='" + grab +
                   "' '" + (BinDir() / "lmhost").string() +
                   "' settings set \"$(printf 'Size=Small\\tPenSize=Fine\\tPenColor=00FF00\\t')\" "
                   "+ settings dialog 2>/dev/null </dev/null",
               status);
    EXPECT_EQ(status, 1); // the grabbed window is cancelled
    QImage image(QString::fromStdString(grab));
    ASSERT_FALSE(image.isNull());
    test::SaveGrab(image, QStringLiteral("lmhost-settings.png"));
    // The areas below have fixed coordinates and reach x 328 and y 219, so they lie inside a
    // window of at least this size.
    EXPECT_GE(image.width(), 341);
    EXPECT_GE(image.height(), 294);
    // Counts the pixels of an area that pass the test. QRect's bottom and right are the last row
    // and column inside it, hence the <= in both loops.
    auto count = [&](QRect area, auto test) {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += test(image.pixelColor(x, y));
        return n;
    };
    auto dark = [](const QColor& c) { return c.red() < 90 && c.green() < 90 && c.blue() < 90; };
    // The three boxes along the top (captions and texts), the lime swatch of "Gröngul".
    EXPECT_GT(count(QRect(12, 8, 101, 40), dark), 40);
    // A lower bound is enough to show that something is written here; an exact count would depend
    // on the font.
    EXPECT_GT(count(QRect(120, 8, 101, 40), dark), 40);
    // PenColor=00FF00 must come out as exactly 81 pure green pixels. A swatch of another size, or
    // one with blended edges, gives a different count.
    EXPECT_EQ(count(QRect(228, 8, 101, 40), [](const QColor& c) { return c == QColor(0, 255, 0); }),
              9 * 9);
    // No back.bmp yet: the preview is empty (the window's colour), the frame is drawn around it.
    const QColor inside = image.pixelColor(140, 150);
    // The sample at (140, 150) lies inside this area, and all 28600 pixels must equal it, so a
    // single drawn pixel fails the check.
    EXPECT_EQ(count(QRect(30, 90, 220, 130), [&](const QColor& c) { return c == inside; }),
              220 * 130);
}

} // namespace
} // namespace lm::test
