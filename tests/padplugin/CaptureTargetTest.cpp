// The capture window's target file and its control's failure paths, with a scripted control.
#include "padplugin/core/CaptureEntry.h"
#include "padplugin/core/ImageStream.h"
#include "padplugin/core/PadSettings.h"
#include "padplugin/core/SdkRegistration.h"
#include "padplugin/core/TvzCapture.h"
#include "padplugin/core/dlgGetVezaSign.h"
#include "platform/ole/AnsiConv.h"
#include "platform/ui/FakeUi.h"
#include "platform/ui/MessageBoxFlags.h"
#include "tests/padplugin/CaptureControlDouble.h"
#include "tests/padplugin/PluginWindowTest.h"
#include "tests/support/TestSupport.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

namespace lm::pad {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class CaptureTargetTest : public testing::PluginWindowTest {
protected:
    testing::CaptureControlDouble control;

    // A window over the scripted control; it is released with the window.
    std::unique_ptr<TdlgGetVezaSign> Window() {
        // The double starts with one reference of its own and Release only counts, so this extra
        // one is what the window's TvzCapture gives back.
        control.AddRef();
        return std::make_unique<TdlgGetVezaSign>(nullptr, std::make_unique<TvzCapture>(&control));
    }

    // The info array read back from Array of Elements, which the control hands over.
    TvzCapture::InfoArray InfoOf(SAFEARRAY* array, VARTYPE elements) {
        control.info.vt = VT_ARRAY | elements;
        control.info.parray = array;
        control.AddRef();
        return TvzCapture(&control).GetPadInfoArray();
    }
};

// The control's reference handed over is given back when the capture or its window ends.
TEST_F(CaptureTargetTest, TheControlIsReleasedWithTheCapture) {
    {
        control.AddRef();
        TvzCapture capture(&control);
        EXPECT_EQ(control.References(), 2);
    }
    EXPECT_EQ(control.References(), 1);
    Window().reset();
    EXPECT_EQ(control.References(), 1);
}

// The capture window opens in the middle of the screen, placed as a dialog is: with room for
// the frame the window system may add (up to 10 pixels across and 40 down).
TEST_F(CaptureTargetTest, TheWindowOpensInTheMiddleOfTheScreen) {
    auto window = Window();
    window->show();
    window->Timer1->stop(); // no capture: the window as it opens
    const QPoint offset = window->geometry().center() -
                          QGuiApplication::primaryScreen()->availableGeometry().center();
    EXPECT_LE(std::abs(offset.x()), 10) << offset.x();
    EXPECT_LE(std::abs(offset.y()), 40) << offset.y();
    window->hide();
}

// The window and its parts carry the names of the form, by which they are found.
TEST_F(CaptureTargetTest, TheWindowNamesItsParts) {
    auto window = Window();
    EXPECT_EQ(window->objectName(), "dlgGetVezaSign");
    EXPECT_EQ(window->findChild<QLabel*>("paStatus"), window->paStatus);
    EXPECT_EQ(window->findChild<QTimer*>("Timer1"), window->Timer1);
}

TEST_F(CaptureTargetTest, AFolderOrADeviceIsNeverATargetAndStaysAsItIs) {
    const fs::path empty = folder / "d";
    fs::create_directory(empty);
    const fs::path full = folder / "full.jpg";
    fs::create_directory(full);
    folder.write("full.jpg/inside.txt", "kept");
    // An empty folder, a folder with content and a device: all three exist, but none is a regular
    // file that a capture may replace.
    for (const fs::path& target : {empty, full, fs::path("/dev/null")}) {
        auto window = Window();
        window->FFileName = target.string();
        try {
            window->CaptureToFileOrData();
            FAIL() << "captured into " << target;
        } catch (const std::runtime_error& e) {
            // Only the start of the message is compared, since the reason after the path differs
            // with the kind of target.
            EXPECT_THAT(e.what(), HasSubstr("Cannot save the signature: " + target.string()));
        }
    }
    EXPECT_TRUE(fs::is_directory(empty));
    EXPECT_EQ(test::ReadFileBytes(full / "inside.txt"), "kept");
    EXPECT_TRUE(fs::exists("/dev/null"));
    // The target is refused before the control is used, so nobody signs for a picture that cannot
    // be stored.
    EXPECT_TRUE(control.calls.empty()) << "the pad was asked";
}

TEST_F(CaptureTargetTest, TheMessageOfAFolderTargetIsShownAndTheCaptureFails) {
    const fs::path target = folder / "d";
    fs::create_directory(target);
    // The scripted answer stands for the modal loop: it fires the timer handler by hand, which
    // runs the capture, and hands back the result the window set.
    fake.ExpectModal([](QDialog& dialog) {
        dynamic_cast<TdlgGetVezaSign&>(dialog).Timer1Timer();
        return dialog.result();
    });
    // Here the exception of the previous test must not leave the window; it has to arrive as a
    // message box with the full reason.
    fake.ExpectMessageBox("Cannot save the signature: " + target.string() + " is a folder",
                          std::nullopt, std::nullopt, ui::IDOK);
    AnsiString data;
    EXPECT_FALSE(GetSignatureData(target.string(), data));
    EXPECT_TRUE(fs::is_directory(target));
    fake.Verify();
}

TEST_F(CaptureTargetTest, NoSignatureLeavesAnExistingTargetUntouched) {
    const fs::path target = folder.write("old.jpg", "old picture");
    control.captureResult = kVzNoSignature;
    auto window = Window();
    window->FFileName = target.string();
    EXPECT_FALSE(window->CaptureToFileOrData());
    EXPECT_EQ(test::ReadFileBytes(target), "old picture");
    // The exact list matters: SaveSignatureFile must not follow a capture that brought no
    // signature.
    EXPECT_THAT(control.calls, ElementsAre("CaptureSignature"));
}

// The pen size of the settings sets the pad's ink while signing; the file is then drawn at 8.
TEST_F(CaptureTargetTest, ThePenSizeSetsTheInkWhileSigning) {
    const struct {
        AnsiString settings;
        std::int32_t signing;
    } cases[] = {{"PenSize=Bold\t", 2},
                 {"PenSize=bold\t", 2},
                 {"PenSize=Fine\t", 1},
                 {"PenSize=Normal\t", 1},
                 {"", 1}};
    for (const auto& c : cases) {
        PadSettingsText() = c.settings;
        control.inkWidths.clear();
        auto window = Window();
        window->FFileName = (folder / "sig.jpg").string();
        EXPECT_TRUE(window->CaptureToFileOrData()) << c.settings;
        EXPECT_THAT(control.inkWidths, ElementsAre(c.signing, 8)) << c.settings;
    }
}

// Before signing the pad is told to leave property 42 off.
TEST_F(CaptureTargetTest, TheCaptureTurnsPropertyFortyTwoOff) {
    auto window = Window();
    window->FFileName = (folder / "sig.jpg").string();
    EXPECT_TRUE(window->CaptureToFileOrData());
    EXPECT_THAT(control.property42, ElementsAre(false));
}

// An image array of anything but bytes is a failure of the fetch, not an empty picture.
TEST_F(CaptureTargetTest, AnImageArrayOfAnotherElementTypeIsNotFetched) {
    for (VARTYPE type : {VT_I4, VT_BSTR, VT_VARIANT, VT_I2}) {
        control.image = [type] { return SafeArrayCreateVector(type, 0, 4); };
        control.AddRef();
        TvzCapture capture(&control);
        EXPECT_THROW(capture.GetSignatureImage(640, 480, kFormatBmp), std::exception) << type;
    }
    control.image = [] { return ole::ByteArrayFromBytes(std::vector<std::uint8_t>{1, 2, 3}); };
    control.AddRef();
    TvzCapture capture(&control);
    EXPECT_THAT(capture.GetSignatureImage(640, 480, kFormatBmp), ElementsAre(1, 2, 3));
}

TEST_F(CaptureTargetTest, AnEmptyFileFromThePadIsNoCapture) {
    const fs::path target = folder.write("sig.jpg", "old picture");
    control.savedFileBytes = "";
    auto window = Window();
    window->FFileName = target.string();
    // The control reports success here, so the empty file itself has to be noticed.
    EXPECT_FALSE(window->CaptureToFileOrData());

    // The same window captures again, so the failed try must not leave it unusable.
    control.savedFileBytes = "new picture";
    EXPECT_TRUE(window->CaptureToFileOrData());
    EXPECT_EQ(test::ReadFileBytes(target), "new picture");
}

// An old target is taken away before signing: when the pad then writes nothing, the old picture
// is not taken for the new signature.
TEST_F(CaptureTargetTest, APadThatWritesNoFileIsNoCaptureEvenOverAnOldTarget) {
    const fs::path target = folder.write("sig.jpg", "old picture");
    control.writesFile = false;
    auto window = Window();
    window->FFileName = target.string();
    EXPECT_FALSE(window->CaptureToFileOrData());
    EXPECT_THAT(control.calls, ElementsAre("CaptureSignature", "SaveSignatureFile"));
    EXPECT_FALSE(fs::exists(target));
}

// While the signature is fetched the window says so, into a file, as data or as a stream.
TEST_F(CaptureTargetTest, TheWindowSaysItFetchesTheSignature) {
    control.image = [] { return ole::ByteArrayFromBytes(gfx::WriteBmp(gfx::Bitmap(640, 480))); };
    for (int target = 0; target < 3; ++target) {
        auto window = Window();
        ASSERT_EQ(window->paStatus->text(), "Initierar vEza...");
        if (target == 0) {
            window->FFileName = (folder / "sig.jpg").string();
            EXPECT_TRUE(window->CaptureToFileOrData());
        } else if (target == 1) {
            window->FData = "bmp";
            EXPECT_TRUE(window->CaptureToFileOrData());
        } else {
            window->FFormat = "bmp";
            EXPECT_TRUE(window->CaptureToStream());
        }
        EXPECT_EQ(window->paStatus->text(), QString::fromUtf8("H\u00e4mtar signatur...")) << target;
    }
}

// A stream capture signs with the settings' pen size, then draws the stream's picture with an
// ink as wide as the size and the pen size give.
TEST_F(CaptureTargetTest, TheStreamIsDrawnWithTheInkOfItsSizeAndPenSize) {
    const struct {
        AnsiString settings;
        std::int32_t signing, drawing;
    } cases[] = {
        {"", 1, 3},
        {"Size=Small\tPenSize=Fine\t", 1, 1},
        {"PenSize=Fine\t", 1, 2},
        {"Size=Small\tPenSize=Bold\t", 2, 3},
        {"Size=Large\t", 1, 4},
        {"Size=Large\tPenSize=Bold\t", 2, 9},
    };
    control.image = [] { return ole::ByteArrayFromBytes(gfx::WriteBmp(gfx::Bitmap(640, 480))); };
    for (const auto& c : cases) {
        PadSettingsText() = c.settings;
        control.inkWidths.clear();
        auto window = Window();
        window->FFormat = "bmp";
        EXPECT_TRUE(window->CaptureToStream()) << c.settings;
        EXPECT_THAT(control.inkWidths, ElementsAre(c.signing, c.drawing)) << c.settings;
    }
    PadSettingsText().clear();
}

TEST_F(CaptureTargetTest, AnImageArrayOfAnotherElementTypeFailsAndKeepsTheOldStream) {
    // Three bytes serve as a marker: a size of 3 after a failed capture means the old stream is
    // still there.
    SetImageStream({1, 2, 3});
    for (VARTYPE type : {VT_I4, VT_BSTR, VT_VARIANT, VT_I2}) {
        // Builds a new array on each call, because the caller receives it for good.
        control.image = [type] { return SafeArrayCreateVector(type, 0, 4); };
        auto window = Window();
        window->FFormat = "bmp";
        EXPECT_FALSE(window->CaptureToStream()) << type;
        EXPECT_EQ(ImageStreamSize(), 3u) << type;
    }
    // A byte array holding a picture is taken.
    control.image = [] { return ole::ByteArrayFromBytes(gfx::WriteBmp(gfx::Bitmap(640, 480))); };
    auto window = Window();
    window->FFormat = "bmp";
    EXPECT_TRUE(window->CaptureToStream());
    // A 640 by 480 bitmap is far larger than the three marker bytes, so the stream was replaced.
    EXPECT_GT(ImageStreamSize(), 3u);
}

// The pad's picture is scaled into the stream's picture: a black picture gives a black one.
TEST_F(CaptureTargetTest, TheStreamHoldsThePadPictureScaledDown) {
    control.image = [] {
        gfx::Bitmap black(640, 480);
        black.Fill(gfx::RgbColor(0, 0, 0));
        return ole::ByteArrayFromBytes(gfx::WriteBmp(black));
    };
    auto window = Window();
    window->FFormat = "bmp";
    ASSERT_TRUE(window->CaptureToStream());
    std::vector<std::uint8_t> bytes(ImageStreamSize());
    ASSERT_EQ(ReadImageData(bytes.data(), static_cast<std::int32_t>(bytes.size())),
              static_cast<std::int32_t>(bytes.size()));
    const gfx::Bitmap picture = gfx::ReadBmp(bytes);
    ASSERT_FALSE(picture.Empty());
    const int w = picture.Width(), h = picture.Height();
    for (const auto& [x, y] : {std::pair{0, 0}, {w / 2, h / 2}, {w - 1, h - 1}})
        EXPECT_EQ(picture.Pixel(x, y), gfx::RgbColor(0, 0, 0)) << x << "," << y;
}

TEST_F(CaptureTargetTest, InfoArrayGivesEveryElementFromTheLowerToTheUpperBound) {
    SAFEARRAY* array = SafeArrayCreateVector(VT_VARIANT, 3, 3);
    const char* const texts[] = {"Model", nullptr, "Firmware"};
    for (std::int32_t i = 3; i <= 5; ++i) {
        VARIANT v;
        VariantInit(&v);
        if (texts[i - 3]) {
            v.vt = VT_BSTR;
            v.bstrVal = ole::AnsiToBstr(texts[i - 3]);
        } else {
            ole::SetVariantI4(&v, 320);
        }
        SafeArrayPutElement(array, &i, &v);
        VariantClear(&v);
    }
    const TvzCapture::InfoArray info = InfoOf(array, VT_VARIANT);
    EXPECT_EQ(info.lowerBound, 3);
    EXPECT_EQ(info.upperBound, 5);
    using Element = std::pair<std::int64_t, AnsiString>;
    EXPECT_THAT(info.elements,
                ElementsAre(Element{0, "Model"}, Element{320, "320"}, Element{0, "Firmware"}));
}

TEST_F(CaptureTargetTest, AnInfoArrayOfTextsGivesEachText) {
    SAFEARRAY* array = SafeArrayCreateVector(VT_BSTR, 0, 2);
    const char* const texts[] = {"Model", "12"};
    for (std::int32_t i = 0; i < 2; ++i) {
        BSTR text = ole::AnsiToBstr(texts[i]);
        SafeArrayPutElement(array, &i, text);
        SysFreeString(text);
    }
    const TvzCapture::InfoArray info = InfoOf(array, VT_BSTR);
    EXPECT_EQ(info.lowerBound, 0);
    EXPECT_EQ(info.upperBound, 1);
    using Element = std::pair<std::int64_t, AnsiString>;
    EXPECT_THAT(info.elements, ElementsAre(Element{0, "Model"}, Element{12, "12"}));
}

TEST_F(CaptureTargetTest, AnInfoArrayOfNumbersGivesEachNumber) {
    SAFEARRAY* array = SafeArrayCreateVector(VT_I4, 1, 3);
    const std::int32_t numbers[] = {320, -1, 0};
    for (std::int32_t i = 1; i <= 3; ++i) {
        std::int32_t n = numbers[i - 1];
        SafeArrayPutElement(array, &i, &n);
    }
    const TvzCapture::InfoArray info = InfoOf(array, VT_I4);
    EXPECT_EQ(info.lowerBound, 1);
    EXPECT_EQ(info.upperBound, 3);
    using Element = std::pair<std::int64_t, AnsiString>;
    EXPECT_THAT(info.elements,
                ElementsAre(Element{320, "320"}, Element{-1, "-1"}, Element{0, "0"}));
}

// Reading the info array gives back every reference it took to the elements: an object in the
// array is held by the array alone afterwards.
TEST_F(CaptureTargetTest, ReadingTheInfoArrayKeepsNoReferenceToItsElements) {
    testing::CaptureControlDouble object;
    SAFEARRAY* array = SafeArrayCreateVector(VT_VARIANT, 0, 2);
    for (std::int32_t i = 0; i < 2; ++i) {
        VARIANT v;
        VariantInit(&v);
        v.vt = VT_UNKNOWN;
        v.punkVal = &object;
        object.AddRef();
        SafeArrayPutElement(array, &i, &v);
        VariantClear(&v);
    }
    ASSERT_EQ(object.References(), 3);
    const TvzCapture::InfoArray info = InfoOf(array, VT_VARIANT);
    EXPECT_EQ(info.elements.size(), 2u);
    EXPECT_EQ(object.References(), 3);
    VariantClear(&control.info);
    EXPECT_EQ(object.References(), 1);
}

// Elements of any other type are counted, as 0 and no text.
TEST_F(CaptureTargetTest, AnInfoArrayOfAnotherTypeGivesEmptyElements) {
    SAFEARRAY* array = SafeArrayCreateVector(VT_R8, 2, 2);
    for (std::int32_t i = 2; i <= 3; ++i) {
        double d = 1.5 * i;
        SafeArrayPutElement(array, &i, &d);
    }
    const TvzCapture::InfoArray info = InfoOf(array, VT_R8);
    EXPECT_EQ(info.lowerBound, 2);
    EXPECT_EQ(info.upperBound, 3);
    using Element = std::pair<std::int64_t, AnsiString>;
    EXPECT_THAT(info.elements, ElementsAre(Element{0, ""}, Element{0, ""}));
}

// A control that answers with no array gives no elements.
TEST_F(CaptureTargetTest, AnInfoThatIsNoArrayGivesNoElements) {
    for (const std::int32_t number : {0, 320}) {
        ole::SetVariantI4(&control.info, number);
        control.AddRef();
        const TvzCapture::InfoArray info = TvzCapture(&control).GetPadInfoArray();
        EXPECT_EQ(info.lowerBound, 0);
        EXPECT_EQ(info.upperBound, -1);
        EXPECT_TRUE(info.elements.empty()) << number;
    }
}

} // namespace
} // namespace lm::pad
