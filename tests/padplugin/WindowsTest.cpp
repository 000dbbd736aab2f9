// The plug-in's windows driven headlessly through the strict UI fake, with the pad runtime
// stand-in built beside the tests.
#include "engine/common/DispStatus.h"
#include "padplugin/core/CaptureEntry.h"
#include "padplugin/core/ImageStream.h"
#include "padplugin/core/PadSettings.h"
#include "padplugin/core/SdkRegistration.h"
#include "padplugin/core/TvzCapture.h"
#include "padplugin/core/dlgGetVezaSign.h"
#include "padplugin/core/dlgInfo.h"
#include "platform/sys/Environment.h"
#include "platform/ui/FakeUi.h"
#include "platform/ui/MessageBoxFlags.h"
#include "tests/padplugin/CaptureWindowScript.h"
#include "tests/padplugin/PluginWindowTest.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace lm::pad {
namespace {

class WindowsTest : public testing::PluginWindowTest {};

TEST_F(WindowsTest, InformationWindowListsTheRuntimeFilesAndReportsRegistration) {
    TdlgInfo dialog(nullptr);
    dialog.ShowSdkInfo();
    EXPECT_EQ(dialog.windowTitle(), "Plugin-vEza information");
    EXPECT_EQ(dialog.laVersion->text(), "2.01");
    ASSERT_EQ(dialog.lvVEzaFiles->topLevelItemCount(), 4);
    // Column 3 holds the registration state. The registry file is new, so the first server is not
    // registered yet, while vzUtil.dll has nothing to register.
    EXPECT_EQ(dialog.lvVEzaFiles->topLevelItem(0)->text(3), "No");
    EXPECT_EQ(dialog.lvVEzaFiles->topLevelItem(3)->text(0), "vzUtil.dll");
    EXPECT_EQ(dialog.lvVEzaFiles->topLevelItem(3)->text(3), "Not needed");

    // Queued before the click, because the message box opens inside the handler. The text has one
    // line per file, in list order.
    fake.ExpectMessageBox("vzW25COM.OCX registered OK\r\nIvEzaEnum.dll registered OK\r\n"
                          "dzwedgeu.dll registered OK\r\nvzUtil.dll registration not needed",
                          std::nullopt, std::nullopt, ui::IDOK);
    dialog.btRegisterClick();
    // The handler fills the list again after registering, without another call of ShowSdkInfo.
    EXPECT_EQ(dialog.lvVEzaFiles->topLevelItem(0)->text(3), "Yes");
    EXPECT_FALSE(dialog.lvVEzaFiles->topLevelItem(0)->text(1).isEmpty());

    fake.ExpectMessageBox("vzW25COM.OCX unregistered OK\r\nIvEzaEnum.dll unregistered OK\r\n"
                          "dzwedgeu.dll unregistered OK\r\nvzUtil.dll unregistration not needed",
                          std::nullopt, std::nullopt, ui::IDOK);
    dialog.btUnRegisterClick();
    EXPECT_EQ(dialog.lvVEzaFiles->topLevelItem(1)->text(3), "No");
    fake.Verify();
}

// The window's buttons: Register and Unregister report what they did, OK closes the window.
TEST_F(WindowsTest, InformationWindowButtonsRegisterUnregisterAndClose) {
    TdlgInfo dialog(nullptr);
    dialog.ShowSdkInfo();
    fake.ExpectMessageBox("vzW25COM.OCX registered OK\r\nIvEzaEnum.dll registered OK\r\n"
                          "dzwedgeu.dll registered OK\r\nvzUtil.dll registration not needed",
                          std::nullopt, std::nullopt, ui::IDOK);
    dialog.btRegister->click();
    EXPECT_EQ(dialog.lvVEzaFiles->topLevelItem(0)->text(3), "Yes");
    fake.ExpectMessageBox("vzW25COM.OCX unregistered OK\r\nIvEzaEnum.dll unregistered OK\r\n"
                          "dzwedgeu.dll unregistered OK\r\nvzUtil.dll unregistration not needed",
                          std::nullopt, std::nullopt, ui::IDOK);
    dialog.btUnRegister->click();
    EXPECT_EQ(dialog.lvVEzaFiles->topLevelItem(0)->text(3), "No");
    int closed = 0;
    QObject::connect(&dialog, &QDialog::finished, [&] { ++closed; });
    dialog.btOK->click();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    fake.Verify();
}

// The information window opens filled.
TEST_F(WindowsTest, TheInformationWindowOpensFilled) {
    fake.ExpectModal([](QDialog& shown) {
        auto& dialog = dynamic_cast<TdlgInfo&>(shown);
        EXPECT_EQ(dialog.laVersion->text(), "2.01");
        EXPECT_EQ(dialog.lvVEzaFiles->topLevelItemCount(), 4);
        return int(QDialog::Accepted);
    });
    ShowInfoDialog();
    fake.Verify();
}

// Records the text of every status window shown.
class StatusWindowsShown : public QObject {
public:
    std::vector<QString> texts;
    StatusWindowsShown() { qApp->installEventFilter(this); }
    ~StatusWindowsShown() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::Show)
            if (auto* status = dynamic_cast<TdlgDispStatus*>(object))
                texts.push_back(status->lStat->text());
        return false;
    }
};

// Notes whether a status window was shown when a message box came.
class StatusAtTheMessageUi : public ui::FakeUi {
public:
    bool statusShown = true;
    int MessageBox(const ui::MessageBoxRequest& request) override {
        statusShown = DispStatusWindow() != nullptr;
        return FakeUi::MessageBox(request);
    }
};

// While the runtime files are registered or unregistered a status window says so; it is gone
// when the result is shown.
TEST_F(WindowsTest, RegistrationShowsAStatusWindowWhileItRuns) {
    StatusAtTheMessageUi results;
    ui::ScopedUi scope{results};
    TdlgInfo dialog(nullptr);
    dialog.ShowSdkInfo();
    for (bool doRegister : {true, false}) {
        StatusWindowsShown shown;
        results.ExpectMessageBox(std::nullopt, std::nullopt, std::nullopt, ui::IDOK);
        if (doRegister)
            dialog.btRegisterClick();
        else
            dialog.btUnRegisterClick();
        EXPECT_EQ(shown.texts, (std::vector<QString>{doRegister ? "Registering SKD-files..."
                                                                : "Unregistering SKD-files..."}));
        EXPECT_FALSE(results.statusShown);
        EXPECT_EQ(DispStatusWindow(), nullptr);
    }
    results.Verify();
}

// The information window and its parts carry the names of the form.
TEST_F(WindowsTest, TheInformationWindowNamesItsParts) {
    TdlgInfo dialog(nullptr);
    EXPECT_EQ(dialog.objectName(), "dlgInfo");
    const std::pair<const char*, QObject*> parts[] = {
        {"laFile", dialog.laFile},
        {"laVersion", dialog.laVersion},
        {"laDate", dialog.laDate},
        {"laLocation", dialog.laLocation},
        {"gbSdkFiles", dialog.gbSdkFiles},
        {"lvVEzaFiles", dialog.lvVEzaFiles},
        {"btRegister", dialog.btRegister},
        {"btUnRegister", dialog.btUnRegister},
        {"btOK", dialog.btOK},
    };
    for (const auto& [name, part] : parts)
        EXPECT_EQ(dialog.findChild<QObject*>(name), part) << name;
}

TEST_F(WindowsTest, CaptureWindowRunsFromItsTimerAndClosesWithOk) {
    fake.ExpectModal([](QDialog& dialog) {
        auto& window = dynamic_cast<TdlgGetVezaSign&>(dialog);
        EXPECT_EQ(window.paStatus->text(), "Initierar vEza...");
        // A single shot after 200 ms lets the window appear with its first status text before the
        // capture starts, and starts it once.
        EXPECT_EQ(window.Timer1->interval(), 200);
        EXPECT_TRUE(window.Timer1->isSingleShot());
        window.FormShow();
        EXPECT_TRUE(window.Timer1->isActive());
        // Stands for the timer running out: the handler is called directly, so the test does not
        // wait, and it must stop the timer still running.
        window.Timer1Timer();
        EXPECT_FALSE(window.Timer1->isActive());
        EXPECT_EQ(window.paStatus->text(), QString::fromUtf8("H\u00e4mtar signatur..."));
        // The handler has closed the window by itself, so its own result is passed on instead of a
        // made-up one.
        return window.result();
    });
    const std::int32_t size = CaptureImageStream("bmp");
    EXPECT_GT(size, 0);
    // The return value is the size of the stream kept for later reading, so the two must agree.
    EXPECT_EQ(static_cast<std::size_t>(size), ImageStreamSize());
    EXPECT_TRUE(SdkRegistered());
    fake.Verify();
}

// One capture window at a time: while one is shown (a host calling again from a message it
// handles), another capture or a device query gets nothing and the first goes on.
TEST_F(WindowsTest, WhileACaptureWindowIsShownNoOtherIsMade) {
    std::int32_t nested = -1;
    AnsiString device = "untouched";
    AnsiString data = "kept";
    bool nestedData = true;
    fake.ExpectModal([&](QDialog& dialog) {
        nested = CaptureImageStream("bmp");
        device = GetPadDeviceText();
        nestedData = GetSignatureData("", data);
        auto& window = dynamic_cast<TdlgGetVezaSign&>(dialog);
        window.FormShow();
        window.Timer1Timer();
        return window.result();
    });
    EXPECT_GT(CaptureImageStream("bmp"), 0);
    EXPECT_EQ(nested, 0);
    EXPECT_EQ(device, "");
    EXPECT_FALSE(nestedData);
    EXPECT_EQ(data, "kept");
    fake.Verify();
    // Afterwards the pad answers again.
    EXPECT_FALSE(GetPadDeviceText().empty());
}

TEST_F(WindowsTest, ADataCaptureHandsOverTheWindowsText) {
    testing::ExpectACaptureRun(fake);
    AnsiString data = "jpg";
    ASSERT_TRUE(GetSignatureData("", data));
    // The pad's text of the signature as a JPEG, not the format asked for.
    EXPECT_NE(data, "jpg");
    EXPECT_FALSE(data.empty());
    fake.Verify();
}

// A data capture that the pad cannot finish hands nothing over: the caller's text, which names
// the format, stays as it was.
TEST_F(WindowsTest, AFailedDataCaptureLeavesTheCallersText) {
    test::ScopedEnv failing{"LM_PAD_FAIL", "GetSignatureText"};
    testing::ExpectACaptureRun(fake);
    AnsiString data = "gif";
    EXPECT_FALSE(GetSignatureData("", data));
    EXPECT_EQ(data, "gif");
    fake.Verify();
}

// Once prepared, a capture leaves PATH alone: a folder put in front by the host stays first and
// the runtime folder is listed once.
TEST_F(WindowsTest, APreparedCaptureDoesNotPutTheRuntimeFolderOnThePathAgain) {
    test::ScopedEnv path{"PATH", sys::GetEnv("PATH")};
    test::TempFolder host;
    const std::string runtime = (test::BinDir() / kRuntimeFolderName).string();
    const auto capture = [&] {
        testing::ExpectACaptureRun(fake);
        EXPECT_GT(CaptureImageStream("bmp"), 0);
    };
    capture();
    ASSERT_EQ(sys::GetEnv("PATH").rfind(runtime + ":", 0), 0u);
    const std::string before = host.path().string() + ":" + sys::GetEnv("PATH");
    test::ScopedEnv hostPath{"PATH", before};
    capture();
    EXPECT_EQ(sys::GetEnv("PATH"), before);
    fake.Verify();
}

TEST_F(WindowsTest, RegistrationFailureIsShownWithTheFilesTried) {
    test::TempFolder module;
    // The first server in the order is a broken file, so registration stops there and the message
    // names this one file.
    module.write(std::string(kRuntimeFolderName) + "/vzW25COM.ocx", "broken");
    test::ScopedEnv moduleDir{"LM_LIBRARY_DIR", module.path().string()};
    fake.ExpectMessageBox("Failed to register \"vzW25COM.ocx\"", std::nullopt,
                          ui::MB_ICONINFORMATION | ui::MB_SYSTEMMODAL, ui::IDOK);
    // Goes in as the picture format and would come back as the signature; on failure it must be
    // left as it was.
    AnsiString data = "jpg";
    EXPECT_FALSE(GetSignatureData("", data));
    EXPECT_EQ(data, "jpg");
    // The device request stays silent.
    EXPECT_EQ(GetPadDeviceText(), "");
    // One message box was queued, so a second one from the device request would have been reported
    // by the fake.
    fake.Verify();
}

TEST_F(WindowsTest, DiagnosticsShowTheDeviceAndEveryInfoElementTwice) {
    AnsiString report;
    // The servers must be registered before a TvzCapture can be used to ask the pad.
    RegisterAllSdkFiles(true, report);
    const TvzCapture::InfoArray info = TvzCapture().GetPadInfoArray();
    // With an empty list the loop below would queue nothing and the element boxes would go
    // untested.
    ASSERT_FALSE(info.elements.empty());
    // 0x1040 is the information icon (0x40) together with system modal (0x1000).
    fake.ExpectMessageBox("vEza stand-in pad (replay)", "String", 0x1040u, ui::IDOK);
    fake.ExpectMessageBox("l: " + std::to_string(info.lowerBound) +
                              ", h: " + std::to_string(info.upperBound),
                          "String", 0x1040u, ui::IDOK);
    // Each element gives two boxes, first its number and then its text, after the boxes for the
    // device and the bounds.
    for (const auto& [number, text] : info.elements) {
        fake.ExpectMessageBox(std::to_string(number), "String", 0x1040u, ui::IDOK);
        fake.ExpectMessageBox(text, "String", 0x1040u, ui::IDOK);
    }
    ShowPadDiagnostics();
    fake.Verify();
}

// Without a registered control the diagnostics say so once and show nothing more.
TEST_F(WindowsTest, DiagnosticsWithoutAControlShowOnlyTheFailure) {
    fake.ExpectMessageBox("The vEza capture control cannot be created: OLE error 80040154: Class "
                          "not registered",
                          std::nullopt, ui::MB_ICONERROR | ui::MB_SYSTEMMODAL, ui::IDOK);
    ShowPadDiagnostics();
    fake.Verify();
}

} // namespace
} // namespace lm::pad
