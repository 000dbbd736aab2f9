// The whole road through the plug-in as a host loads it (dlopen, the exports by name): the
// settings export in dialog mode, its background button running the editor on back.lmb, a text,
// a data text, a barcode, a shape and a picture put on the card with the editor's tools, OK
// saving the layout and the settings window rendering back.bmp, and the next capture handing
// that picture to the pad stand-in (its call log). The library's windows run through its real
// Qt ui service; a script of the test finds them by object name and works them: offscreen
// through the widgets' own functions, under xvfb-run (LM_REAL_WINDOW=1) with mouse and key
// events on the shown windows, whose pictures go to $LM_GRAB_DIR.
#include "engine/layout/PackedLayout.h"
#include "platform/gfx/BmpCodec.h"
#include "platform/ole/AnsiConv.h"
#include "tests/support/RealWindow.h"
#include "tests/support/TestSupport.h"
#include "tests/tools/PluginLoader.h"
#include "tests/tools/WindowScript.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QTextEdit>
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>

namespace lm::test {
namespace {

std::string Bmp(int width, int height) {
    gfx::Bitmap bitmap(width, height);
    bitmap.Fill(gfx::kBlack);
    const std::vector<std::uint8_t> bytes = gfx::WriteBmp(bitmap);
    return std::string(bytes.begin(), bytes.end());
}

template <class T = QWidget> T& Child(QWidget& window, const char* name) {
    T* child = window.findChild<T*>(QLatin1String(name));
    if (child == nullptr)
        throw std::runtime_error(window.objectName().toStdString() + " has no " + name);
    return *child;
}

// Types Text into Target key by key; letters outside ASCII as the key of their capital with
// their own text (QTest's key table holds ASCII only).
void TypeKeys(QWidget& target, const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClick(&target, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, &target, Qt::Key(c.toUpper().unicode()), QString(c),
                                Qt::NoModifier);
    }
}

class HostEndToEnd {
public:
    explicit HostEndToEnd(bool realInput) : real_(realInput) {
        CopyPadRuntime(runtime);
        folder.write("Direzivav_redist/back.lmb",
                     PackLayout("typcsz\tver4.12\twid80.00\thei49.75\t\r\n", {}));
        folder.write("logo/mark.bmp", Bmp(24, 24));
        // The host's file dialogs are Qt's own widgets, which the script can find and fill.
        QApplication::setAttribute(Qt::AA_DontUseNativeDialogs, true);
    }
    ~HostEndToEnd() { QApplication::setAttribute(Qt::AA_DontUseNativeDialogs, false); }

    // Runs the settings export in dialog mode with the script working its windows.
    void Run() {
        Script();
        script.Start();
        const Plugin& plugin = LoadedPlugin();
        BSTR text = nullptr;
        const std::int32_t accepted = plugin.Settings(0, &text);
        SysFreeString(text);
        ASSERT_TRUE(RunEventsUntil([&] { return script.Finished(); }));
        ASSERT_EQ(script.Failure(), "");
        EXPECT_EQ(accepted, 1) << script.Progress();
    }

    // Checks the saved layout, the rendered picture and what the next capture sends.
    void CheckTheRoad() {
        const UnpackedLayout saved = UnpackLayout(ReadFileBytes(runtime / "back.lmb"), false);
        std::string text;
        for (const AnsiString& line : saved.lines)
            text += line + "\n";
        for (const char* type : {"typftx", "typdtx", "typbam", "typshp", "typfim"})
            EXPECT_NE(text.find(type), std::string::npos) << type << " in " << text;
        EXPECT_NE(text.find("datSignera h\xE4r"), std::string::npos) << text;
        EXPECT_NE(text.find("datNamn[DB]"), std::string::npos) << text;
        EXPECT_NE(text.find("mark.bmp"), std::string::npos) << text;

        ASSERT_TRUE(std::filesystem::exists(runtime / "back.bmp"));
        const gfx::Bitmap stored = gfx::ReadBmpFile(runtime / "back.bmp");
        ASSERT_EQ(stored.Width(), 320);
        ASSERT_EQ(stored.Height(), 199);
        // Inverted: what the objects draw in black shows white on the black card.
        const auto whiteAround = [&](QPoint at, int reach) {
            int n = 0;
            for (int y = at.y() - reach; y <= at.y() + reach; ++y)
                for (int x = at.x() - reach; x <= at.x() + reach; ++x)
                    n +=
                        x >= 0 && y >= 0 && x < 320 && y < 199 && stored.Pixel(x, y) == gfx::kWhite;
            return n;
        };
        // The data text and the barcode have no card data to show.
        EXPECT_GT(whiteAround(places.at("text"), 12), 40);
        EXPECT_GT(whiteAround(places.at("shape"), 34), 4 * 60);    // the shape's outline
        EXPECT_GE(whiteAround(places.at("picture"), 10), 20 * 20); // the black picture, filled
        EXPECT_EQ(whiteAround({160, 160}, 8), 0);                  // the card between them

        const unsigned char bmp[] = {3, 'b', 'm', 'p'};
        EXPECT_GT(RegisteredPlugin().GetSignatureStream(bmp), 0);
        EXPECT_EQ(LoadedPlugin().FreeImageData(), 0);
        const std::string log = ReadFileBytes(folder / "pad.log");
        const std::string sent = "SetPadBackground(\"back.bmp\", 0, 0, 320, 199, \"" +
                                 (runtime.string() + "/") + "\") -> 0";
        EXPECT_NE(log.find(sent), std::string::npos) << log;
    }

    std::map<std::string, QImage> grabs;

private:
    TempFolder folder;
    ScopedEnv registry{"LM_REGISTRY", (folder / "registry.reg").string()};
    ScopedEnv library{"LM_LIBRARY_DIR", folder.path().string()};
    ScopedEnv hostDir{"LM_HOST_DIR", folder.path().string()};
    ScopedEnv hostIni{"LM_HOST_INI", (folder / "host.ini").string()};
    ScopedEnv padLog{"LM_PAD_LOG", (folder / "pad.log").string()};
    ScopedEnv padMode{"LM_PAD_MODE", std::nullopt};
    ScopedEnv padFail{"LM_PAD_FAIL", std::nullopt};
    // The library's own ui service shows its windows, offscreen too: the script answers them.
    ScopedEnv ui{"LM_UI", "script"};
    std::filesystem::path runtime = folder / "Direzivav_redist";
    bool real_;
    WindowScript script;
    // Where each object is put on the card (pixels at 4 a millimetre).
    const std::map<std::string, QPoint> places = {{"text", {60, 24}},
                                                  {"data text", {60, 60}},
                                                  {"barcode", {210, 100}},
                                                  {"shape", {60, 150}},
                                                  {"picture", {250, 150}}};

    void Click(QWidget& button) {
        if (real_)
            QTest::mouseClick(&button, Qt::LeftButton);
        else
            static_cast<QAbstractButton&>(button).click();
    }
    void Grab(QWidget& window, const std::string& name) {
        if (!real_)
            return;
        QTest::qWait(200);
        grabs[name] = window.grab().toImage();
    }
    // Picks a tool and puts its new object on the card at the object's place.
    void Place(QWidget& editor, const char* tool, const std::string& what) {
        Click(Child(editor, tool));
        QWidget& card = Child(editor, "pCard");
        const QPoint at = places.at(what);
        QTest::mouseMove(&card, at);
        QTest::mouseClick(&card, Qt::LeftButton, {}, at);
    }
    void TypeText(QWidget& textEditor, const QString& text) {
        auto& re = Child<QTextEdit>(textEditor, "re");
        if (real_) {
            re.selectAll();
            TypeKeys(re, text);
        } else {
            re.setPlainText(text);
        }
        Click(Child(textEditor, "btOK"));
    }

    void Script() {
        script.Then("dlgvEzaSettings", [this](QWidget& w) { Click(Child(w, "btEditBack")); });
        script.Then("Main", [this](QWidget& w) { Place(w, "tbFixedText", "text"); });
        script.Then("dlgEditText", [this](QWidget& w) {
            Grab(w, "host-text-editor");
            TypeText(w, QString::fromUtf8("Signera här"));
        });
        script.Then("Main", [this](QWidget& w) { Place(w, "tbFixedText", "data text"); });
        script.Then("dlgEditText", [this](QWidget& w) { TypeText(w, "{Namn[DB]}"); });
        script.Then("Main", [this](QWidget& w) {
            Place(w, "tbBarCodeM", "barcode");
            Place(w, "btShape", "shape");
            Click(Child(w, "tbFixedImage")); // asks for the picture
        });
        script.Then("QFileDialog", [this](QWidget& w) {
            const QString file = QString::fromStdString((folder / "logo" / "mark.bmp").string());
            Grab(w, "host-file-dialog");
            // The name box, as the dialog's own selectFile leaves it alone while it has focus.
            auto& name = Child<QLineEdit>(w, "fileNameEdit");
            if (real_) {
                name.selectAll();
                TypeKeys(name, file);
                QTest::keyClick(&name, Qt::Key_Return);
            } else {
                name.setText(file);
                static_cast<QDialog&>(w).accept();
            }
        });
        script.Then("Main", [this](QWidget& w) {
            // The picture lies in the middle of the card; it is dragged to its place.
            QWidget& card = Child(w, "pCard");
            const QPoint middle(160, 99);
            QTest::mousePress(&card, Qt::LeftButton, {}, middle);
            QTest::mouseMove(&card, middle + QPoint(20, 20));
            QTest::mouseMove(&card, places.at("picture"));
            QTest::mouseRelease(&card, Qt::LeftButton, {}, places.at("picture"));
            Grab(w, "host-editor");
            Click(Child(w, "btOK"));
        });
        script.Then("dlgvEzaSettings", [this](QWidget& w) {
            Grab(w, "host-settings");
            Click(Child(w, "Button1"));
        });
    }
};

TEST(HostEndToEndTest, SettingsDialogEditsTheBackgroundAndThePadShowsIt) {
    if (RealWindows())
        GTEST_SKIP() << "the real-window run drives the same road with input events";
    HostEndToEnd road(false);
    ASSERT_NO_FATAL_FAILURE(road.Run());
    road.CheckTheRoad();
}

TEST(RealWindow, HostEndToEndThroughInputEventsOnTheShownWindows) {
    if (!RealWindows())
        GTEST_SKIP() << "needs a display (run under xvfb-run with LM_REAL_WINDOW=1)";
    HostEndToEnd road(true);
    ASSERT_NO_FATAL_FAILURE(road.Run());
    road.CheckTheRoad();
    for (const auto& [name, image] : road.grabs)
        test::SaveGrab(image, QString::fromStdString(name + ".png"));
    for (const char* name :
         {"host-text-editor", "host-file-dialog", "host-editor", "host-settings"})
        EXPECT_FALSE(road.grabs[name].isNull()) << name;
}

} // namespace
} // namespace lm::test
