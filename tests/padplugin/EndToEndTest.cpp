// The whole road: the settings export in dialog mode, its background button running the
// editor on back.lmb, objects of every kind put on the card, OK saving the layout and the
// settings window rendering back.bmp, and the next capture handing that picture to the pad
// stand-in (its call log). Offscreen the scripted ui service answers each modal window by
// acting on the real window objects; under xvfb-run (LM_REAL_WINDOW=1) the same windows are
// shown and their buttons are pressed with mouse events.
#include "editor/document/ObjectFactory.h"
#include "editor/window/TMain.h"
#include "engine/controls/TjuRotateLabel.h"
#include "engine/layout/PackedLayout.h"
#include "padplugin/core/CaptureEntry.h"
#include "padplugin/core/ImageStream.h"
#include "padplugin/core/PadSettings.h"
#include "padplugin/core/SdkRegistration.h"
#include "padplugin/core/dlgGetVezaSign.h"
#include "padplugin/core/dlgvEzaSettings.h"
#include "platform/gfx/BmpCodec.h"
#include "platform/text/Cp1252.h"
#include "platform/ui/FakeUi.h"
#include "platform/ui/GraphicContainer.h"
#include "platform/ui/GraphicImage.h"
#include "tests/padplugin/CaptureWindowScript.h"
#include "tests/support/RealWindow.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QWindow>
#include <cstdlib>
#include <gtest/gtest.h>

namespace lm::pad {
namespace {

using test::RealWindows;
using test::RunEventsUntil;

void ShowExposed(QDialog& window) {
    window.show();
    ASSERT_TRUE(RunEventsUntil(
        [&] { return window.windowHandle() != nullptr && window.windowHandle()->isExposed(); }));
}

// Shows the window on the display, waits until it is drawn and clicks Button with the mouse.
void ShowAndPress(QDialog& window, QAbstractButton* button) {
    ShowExposed(window);
    QTest::mouseClick(button, Qt::LeftButton);
}

std::string Bmp(int width, int height) {
    gfx::Bitmap bitmap(width, height);
    bitmap.Fill(gfx::kBlack);
    const std::vector<std::uint8_t> bytes = gfx::WriteBmp(bitmap);
    return std::string(bytes.begin(), bytes.end());
}

class EndToEndTest : public ::testing::Test {
public: // the real-window test runs the same road outside the fixture's own tests
    test::TempFolder folder;
    test::ScopedEnv registry{"LM_REGISTRY", (folder / "registry.reg").string()};
    test::ScopedEnv library{"LM_LIBRARY_DIR", folder.path().string()};
    test::ScopedEnv hostDir{"LM_HOST_DIR", folder.path().string()};
    test::ScopedEnv hostIni{"LM_HOST_INI", (folder / "host.ini").string()};
    test::ScopedEnv padLog{"LM_PAD_LOG", (folder / "pad.log").string()};
    test::ScopedEnv padMode{"LM_PAD_MODE", std::nullopt};
    test::ScopedEnv padFail{"LM_PAD_FAIL", std::nullopt};
    std::filesystem::path runtime = folder / "Direzivav_redist";
    ui::FakeUi fake;
    ui::ScopedUi scoped{fake};

    void SetUp() override {
        test::CopyPadRuntime(runtime);
        folder.write("Direzivav_redist/back.lmb",
                     PackLayout("typcsz\tver4.12\twid80.00\thei49.75\t\r\n", {}));
        folder.write("logo/mark.bmp", Bmp(8, 8));
        ResetPadSettingsState();
        ResetSdkRegisteredForTests();
    }
    void TearDown() override {
        FreeImageStream();
        ResetSdkRegisteredForTests();
        ResetPadSettingsState();
    }

    // The editor's part: one object of every kind on the card, as the factory makes them.
    void EditBackground(editor::TMain& window) {
        editor::LayoutDocument& doc = window.document();
        const AnsiString picture = Utf8ToAnsi((folder / "logo" / "mark.bmp").string());
        for (const AnsiString& record : AnsiStringList{
                 "typftx\tlft2.00\ttop2.00\twid30.00\thei6.00\tang0\tfnmArial\tfsz5\tfsp14\t"
                 "fst1\tcol0\tfxs0\tdatSignera h\xE4r\t",
                 "typdtx\tlft2.00\ttop10.00\twid30.00\thei5.00\tang0\tfnmArial\tfsz4\tfsp11\t"
                 "fst0\tcol0\tfxs0\tdatNamn[DB]\t",
                 "typdfl\tlft40.00\ttop2.00\twid30.00\thei6.00\tfnmArial\tfsp8\tdatNr[DB]\t",
                 "typbam\tlft40.00\ttop10.00\twid30.00\thei10.00\tbtpcode39\ttdt12345678\t",
                 "typshp\tlft2.00\ttop30.00\twid20.00\thei15.00\tbcl0\tpcl0\tpsz0.25\tknd0\t",
                 "typfim\tlft60.00\ttop30.00\twid10.00\thei10.00\ttrp0\trat1\tdat" + picture + "\t",
             }) {
            ASSERT_NE(editor::CreateLayoutObject(doc, record), nullptr) << record;
        }
        EXPECT_EQ(doc.Count(), 6);
        // The data text shows its one reference in braces.
        EXPECT_EQ(doc.At(1).ControlAs<TjuRotateLabel>()->Caption(), "{Namn[DB]}");
    }

    // Places a new text, shape and barcode with the tools and real mouse events on the card,
    // away from the pixels CheckTheRoad looks at.
    void PlaceWithTools(editor::TMain& window) {
        editor::LayoutDocument& doc = window.document();
        const int before = doc.Count();
        const std::pair<QToolButton*, QPoint> tools[] = {{window.tbFixedText, {250, 180}},
                                                         {window.btShape, {160, 160}},
                                                         {window.tbBarCodeM, {160, 100}}};
        for (const auto& [button, at] : tools) {
            QTest::mouseClick(button, Qt::LeftButton);
            if (button == window.tbFixedText) // the text editor opens on the new text
                fake.ExpectModal([](QDialog&) { return QDialog::Rejected; });
            QTest::mouseClick(window.pCard, Qt::LeftButton, {}, at);
        }
        ASSERT_EQ(doc.Count(), before + 3);
        for (int i = before; i < doc.Count(); ++i) {
            const ui::GraphicControl& c = doc.At(i).Control();
            EXPECT_TRUE(c.Visible()) << i;
            EXPECT_GT(c.Width(), 0) << i;
            EXPECT_GT(c.Height(), 0) << i;
        }
        const auto* bars = doc.At(before + 2).ControlAs<ui::ImageControl>();
        ASSERT_NE(bars, nullptr);
        EXPECT_EQ(bars->PictureWidth(), 200);
        window.ToolButton1->click();
    }

    // Checks the saved layout, the rendered picture and what the next capture sends.
    void CheckTheRoad() {
        const UnpackedLayout saved = UnpackLayout(test::ReadFileBytes(runtime / "back.lmb"), false);
        std::string types;
        for (const AnsiString& line : saved.lines)
            types += line.substr(0, 6) + " ";
        // Both texts are text objects in the editor; the one that is exactly one field reference
        // is saved as a data text again.
        for (const char* type : {"typftx", "typdfl", "typbam", "typshp", "typfim"})
            EXPECT_NE(types.find(type), std::string::npos) << type << " in " << types;
        EXPECT_NE(types.find("typftx typdtx"), std::string::npos) << types;
        std::string text;
        for (const AnsiString& line : saved.lines)
            text += line + "\n";
        EXPECT_NE(text.find("datNamn[DB]"), std::string::npos) << text;

        ASSERT_TRUE(std::filesystem::exists(runtime / "back.bmp"));
        const gfx::Bitmap stored = gfx::ReadBmpFile(runtime / "back.bmp");
        EXPECT_EQ(stored.Width(), 320);
        EXPECT_EQ(stored.Height(), 199);
        // Inverted: the black shape shows white, the white card black.
        EXPECT_EQ(stored.Pixel(40, 150), gfx::kWhite);
        EXPECT_EQ(stored.Pixel(300, 100), gfx::kBlack);
        EXPECT_EQ(stored.Pixel(260, 140), gfx::kWhite); // the black picture

        testing::ExpectACaptureRun(fake);
        EXPECT_GT(CaptureImageStream("bmp"), 0);
        const std::string log = test::ReadFileBytes(folder / "pad.log");
        const std::string sent = "SetPadBackground(\"back.bmp\", 0, 0, 320, 199, \"" +
                                 (runtime.string() + "/") + "\") -> 0";
        EXPECT_NE(log.find(sent), std::string::npos) << log;
        fake.Verify();
    }
};

TEST_F(EndToEndTest, SettingsDialogEditsTheBackgroundAndThePadShowsIt) {
    fake.ExpectModal([](QDialog& dialog) {
        auto& settings = dynamic_cast<TdlgvEzaSettings&>(dialog);
        settings.btEditBack->click(); // runs the editor
        settings.Button1->click();    // OK
        return settings.result();
    });
    fake.ExpectModal([this](QDialog& dialog) {
        auto& window = dynamic_cast<editor::TMain&>(dialog);
        EditBackground(window);
        window.show();
        PlaceWithTools(window);
        window.btOK->click();
        return window.result();
    });
    AnsiString settings;
    bool changed = false;
    ASSERT_TRUE(RunPadSettings(0, settings, changed));
    CheckTheRoad();
}

TEST(RealWindow, EndToEndThroughMouseClicksOnTheShownWindows) {
    if (!RealWindows())
        GTEST_SKIP() << "needs a display (run under xvfb-run with LM_REAL_WINDOW=1)";
    struct Road : EndToEndTest {
        void TestBody() override {}
    } road;
    road.SetUp();
    QImage editorGrab;
    road.fake.ExpectModal([](QDialog& dialog) {
        auto& settings = dynamic_cast<TdlgvEzaSettings&>(dialog);
        ShowAndPress(settings, settings.btEditBack);
        ShowAndPress(settings, settings.Button1); // OK
        return settings.result();
    });
    road.fake.ExpectModal([&](QDialog& dialog) {
        auto& window = dynamic_cast<editor::TMain&>(dialog);
        road.EditBackground(window);
        ShowExposed(window);
        road.PlaceWithTools(window);
        RunEventsUntil([] { return false; }, 200);
        editorGrab = window.pCard->grab().toImage();
        QTest::mouseClick(window.btOK, Qt::LeftButton);
        return window.result();
    });
    AnsiString settings;
    bool changed = false;
    ASSERT_TRUE(RunPadSettings(0, settings, changed));
    ASSERT_FALSE(editorGrab.isNull());
    test::SaveGrab(editorGrab, QStringLiteral("end-to-end-card.png"));
    // The black shape drawn on the card (2 mm, 30 mm at 4 pixels a millimetre).
    EXPECT_EQ(editorGrab.pixelColor(40, 150), QColor(Qt::black));
    road.CheckTheRoad();
    road.TearDown();
}

} // namespace
} // namespace lm::pad
