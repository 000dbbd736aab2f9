/*
 * Runs the pad capture control in-process from a private copy of its runtime and checks images,
 * return codes, the call log and the mode settings. Each test builds a PadRuntimeFolder first,
 * then sets LM_PAD_* variables, then creates the control. That order matters: the fixture unsets
 * those variables when it is built, and the tests expect a control to follow the settings in force
 * when it was created. The helpers at the top turn the control's out-parameters into C++ values
 * and free the BSTR or SAFEARRAY behind them.
 */
#include "platform/gfx/BmpCodec.h"
#include "platform/gfx/JpegCodec.h"
#include "platform/ole/AnsiConv.h"

#include "tests/platform/PadRuntimeFixture.h"

#include <QByteArray>
#include <QImage>

#include <fstream>
#include <tuple>

#include <gtest/gtest.h>

namespace lm::pad {
namespace {

using ole::ComPtr;
using test::PadRuntimeFolder;
using test::ScopedEnv;

// Returns an empty vector when the call fails. A caller that expects a failure passes hr to see
// the code; without it, the failure shows only as missing bytes.
std::vector<std::uint8_t> FetchImage(IvzCapture& capture, int w, int h, int format,
                                     HRESULT* hr = nullptr) {
    SAFEARRAY* array = nullptr;
    const HRESULT result = capture.GetSignatureImage(w, h, format, 0, 0, &array);
    if (hr)
        *hr = result;
    std::vector<std::uint8_t> bytes;
    // The array is read only after success, because several tests call this with requests that
    // must be refused.
    if (SUCCEEDED(result)) {
        EXPECT_EQ(ole::BytesFromByteArray(array, bytes), S_OK);
    }
    // Runs on both paths, after the bytes have been copied into the vector, so the result does not
    // depend on the array.
    SafeArrayDestroy(array);
    return bytes;
}

// Passes no hr, so a refused request reaches ReadBmp as an empty buffer.
gfx::Bitmap FetchBitmap(IvzCapture& capture, int w, int h) {
    const std::vector<std::uint8_t> bytes = FetchImage(capture, w, h, kVzFormatBmp);
    return gfx::ReadBmp(bytes);
}

// The BSTR belongs to the caller and is freed only after its text has been converted. Tests read
// an empty result as "no pad present".
std::string DeviceText(IvzCapture& capture) {
    BSTR text = nullptr;
    EXPECT_EQ(capture.GetDeviceText(&text), S_OK);
    const std::string result = ole::BstrToAnsi(text);
    SysFreeString(text);
    return result;
}

// A replay file with one horizontal line across the middle of a 320 x 240 pad.
std::string WriteLineReplay(const PadRuntimeFolder& runtime) {
    // The stroke runs from x 80 to 240 of 320, a quarter to three quarters of the width, at y 120
    // of 240. In a 640 x 480 image that is x 160 to 480 at y 240. The result is a complete
    // LM_PAD_MODE value, not just a path.
    const auto file = runtime.File("line.txt");
    std::ofstream(file) << "# one line\narea 320 240\nstroke 80,120 240,120\n";
    return "replay:" + file.string();
}

// Counts exact matches only, so a blended edge pixel would count neither as ink nor as white.
int CountPixels(const gfx::Bitmap& bitmap, gfx::Color colour) {
    int n = 0;
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            n += bitmap.Pixel(x, y) == colour;
    return n;
}

// Sets no LM_PAD_MODE, so this covers the default mode, which the log test shows as "replay".
TEST(PadRuntimeCapture, ReplayGivesTheSampleAtTheRequestedSizeInTheInkColour) {
    PadRuntimeFolder runtime;
    ComPtr<IvzCapture> capture = runtime.CreateCapture();
    ASSERT_TRUE(capture);
    // Starts at a value that is not the expected 0, so a call that never writes its result is
    // caught.
    std::int32_t result = -1;
    ASSERT_EQ(capture->PutInkWidth(3), S_OK);
    ASSERT_EQ(capture->SetInkColor(0x0000FF, 0, 0, 0, 0, 0), S_OK); // red, low byte
    ASSERT_EQ(capture->CaptureSignature(3, 1, &result), S_OK);
    EXPECT_EQ(result, 0);
    const std::vector<std::uint8_t> bytes = FetchImage(*capture, 1280, 960, kVzFormatBmp);
    // 54 header bytes plus 24-bit rows: 1280 * 3 = 3840 bytes is already a multiple of four, so no
    // row padding is added and the total is 3,686,454.
    ASSERT_EQ(bytes.size(), 54u + 1280u * 3u * 960u);
    const gfx::Bitmap picture = gfx::ReadBmp(bytes);
    ASSERT_EQ(picture.Width(), 1280);
    ASSERT_EQ(picture.Height(), 960);
    const int ink = CountPixels(picture, gfx::RgbColor(255, 0, 0));
    const int white = CountPixels(picture, gfx::kWhite);
    EXPECT_GT(ink, 2000);               // a signature, not a dot
    EXPECT_EQ(ink + white, 1280 * 960); // nothing but ink on white
    // Under a tenth of the picture, 122,880 pixels, so that a filled area does not pass as a
    // signature.
    EXPECT_LT(ink, 1280 * 960 / 10);

    // The colour changes after the capture and no new capture follows: the next image must still
    // use it.
    capture->SetInkColor(-1, 0, 0, 0, 0, 0); // black
    EXPECT_GT(CountPixels(FetchBitmap(*capture, 320, 240), gfx::kBlack), 100);
}

// Neither CaptureSignature nor SetInkColor is called here. The images must show the replayed line
// anyway, in black.
TEST(PadRuntimeCapture, StrokesAreScaledAndDrawnWithTheInkWidth) {
    PadRuntimeFolder runtime;
    ScopedEnv mode("LM_PAD_MODE", WriteLineReplay(runtime));
    ComPtr<IvzCapture> capture = runtime.CreateCapture();
    ASSERT_TRUE(capture);
    // The width is in pixels of the output image and does not grow with its size: both sizes below
    // must give the same thickness.
    for (int width : {1, 3, 8}) {
        SCOPED_TRACE(width);
        capture->PutInkWidth(width);
        // Both sizes keep the pad's 4:3 shape, so the line is scaled by 2 or by 4 equally in both
        // directions.
        for (auto [w, h] : {std::pair{640, 480}, std::pair{1280, 960}}) {
            const gfx::Bitmap picture = FetchBitmap(*capture, w, h);
            // Ink thickness across the line at the middle column.
            int thickness = 0;
            for (int y = 0; y < h; ++y)
                thickness += picture.Pixel(w / 2, y) == gfx::kBlack;
            // One extra row is allowed for rounding: width 3 may cover three or four rows.
            EXPECT_GE(thickness, width);
            EXPECT_LE(thickness, width + 1);
            // Just clear of the line: with width 3 at 640 x 480 this is row 235, five above the
            // middle row 240.
            EXPECT_EQ(picture.Pixel(w / 2, h / 2 - width - 2), gfx::kWhite);
            // The line runs from a quarter to three quarters of the width.
            EXPECT_EQ(picture.Pixel(w / 4 + width + 2, h / 2), gfx::kBlack);
            // The margin of width + 2 keeps the probes away from the stroke ends, whose exact
            // shape is left open. With width 3 at 640 x 480 the columns 165 and 475 must be ink,
            // 155 and 485 must be background.
            EXPECT_EQ(picture.Pixel(w * 3 / 4 - width - 2, h / 2), gfx::kBlack);
            EXPECT_EQ(picture.Pixel(w / 4 - width - 2, h / 2), gfx::kWhite);
            EXPECT_EQ(picture.Pixel(w * 3 / 4 + width + 2, h / 2), gfx::kWhite);
        }
    }
}

// Checks that the image formats and the three ways out (array, text and file) agree, with the BMP
// from GetSignatureImage as the reference.
TEST(PadRuntimeCapture, OtherFormatsAndTheDataString) {
    PadRuntimeFolder runtime;
    ComPtr<IvzCapture> capture = runtime.CreateCapture();
    ASSERT_TRUE(capture);
    capture->PutInkWidth(4);

    // Only the size is checked, since JPEG is lossy and its pixels need not match the BMP exactly.
    const std::vector<std::uint8_t> jpeg = FetchImage(*capture, 640, 480, kVzFormatJpeg);
    const gfx::Bitmap decoded = gfx::DecodeJpeg(jpeg);
    EXPECT_EQ(decoded.Width(), 640);
    EXPECT_EQ(decoded.Height(), 480);

    const std::vector<std::uint8_t> gif = FetchImage(*capture, 400, 300, kVzFormatGif);
    const QImage gifImage = QImage::fromData(gif.data(), int(gif.size()), "GIF");
    ASSERT_FALSE(gifImage.isNull());
    EXPECT_EQ(gifImage.size(), QSize(400, 300));
    const gfx::Bitmap reference = FetchBitmap(*capture, 400, 300);
    // Compares a grid of 43 rows by 134 columns instead of all 120,000 pixels. The mask drops the
    // alpha byte that QImage::pixel returns, and any reference pixel that is not black must be
    // pure white in the GIF.
    for (int y = 0; y < 300; y += 7)
        for (int x = 0; x < 400; x += 3)
            ASSERT_EQ(gifImage.pixel(x, y) & 0xFFFFFF,
                      reference.Pixel(x, y) == gfx::kBlack ? 0u : 0xFFFFFFu)
                << x << "," << y;

    // The text is the Base64 form of the image file. The fourth argument is 100 here and 0 in
    // FetchImage, yet the BMP bytes must be identical.
    BSTR text = nullptr;
    ASSERT_EQ(capture->GetSignatureText(320, 240, kVzFormatBmp, 100, 0, &text), S_OK);
    const QByteArray bytes =
        QByteArray::fromBase64(QByteArray::fromStdString(ole::BstrToAnsi(text)));
    SysFreeString(text);
    const std::vector<std::uint8_t> bmp = FetchImage(*capture, 320, 240, kVzFormatBmp);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), bmp);

    // The saved file must hold the same bytes as the array, with nothing before or after them.
    const auto file = runtime.File("out.bmp");
    BSTR name = ole::AnsiToBstr(file.string());
    EXPECT_EQ(capture->SaveSignatureFile(name, 320, 240, kVzFormatBmp, 100, 0), S_OK);
    SysFreeString(name);
    const std::string saved = test::ReadFileBytes(file);
    EXPECT_EQ(std::vector<std::uint8_t>(saved.begin(), saved.end()), bmp);
}

TEST(PadRuntimeCapture, BadRequestsAreRefused) {
    PadRuntimeFolder runtime;
    ComPtr<IvzCapture> capture = runtime.CreateCapture();
    ASSERT_TRUE(capture);
    HRESULT hr = S_OK;
    // One fault per case: zero width, negative height, a width of 100000, and a format number the
    // control does not accept. FetchImage overwrites hr each time, so no code carries over from
    // the case before.
    for (auto [w, h, format] : {std::tuple{0, 240, 0}, std::tuple{320, -1, 0},
                                std::tuple{100000, 10, 0}, std::tuple{320, 240, 3}}) {
        FetchImage(*capture, w, h, format, &hr);
        EXPECT_EQ(hr, E_INVALIDARG);
    }
    // The other arguments are valid, so the null out-pointer alone decides the result, and its
    // code differs from the one for bad sizes.
    EXPECT_EQ(capture->GetSignatureImage(320, 240, 0, 0, 0, nullptr), E_POINTER);
    EXPECT_EQ(capture->GetDeviceText(nullptr), E_POINTER);
    BSTR empty = ole::AnsiToBstr("");
    EXPECT_EQ(capture->SaveSignatureFile(empty, 320, 240, 0, 100, 0), E_INVALIDARG);
    SysFreeString(empty);
}

TEST(PadRuntimeCapture, SavingOverAFileReplacesItAndAFolderIsNeverTouched) {
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // control or a check looks at it.
    const auto write = [](const std::filesystem::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    };
    PadRuntimeFolder runtime;
    ComPtr<IvzCapture> capture = runtime.CreateCapture();
    ASSERT_TRUE(capture);
    const std::vector<std::uint8_t> bmp = FetchImage(*capture, 64, 48, kVzFormatBmp);

    const auto file = runtime.File("old.bmp");
    // Much longer than the new image of 54 + 64 * 3 * 48 = 9270 bytes. A save that overwrote the
    // start without shortening the file would leave a tail of x and fail the comparison.
    write(file, std::string(100000, 'x'));
    BSTR name = ole::AnsiToBstr(file.string());
    EXPECT_EQ(capture->SaveSignatureFile(name, 64, 48, kVzFormatBmp, 100, 0), S_OK);
    SysFreeString(name);
    const std::string saved = test::ReadFileBytes(file);
    EXPECT_EQ(std::vector<std::uint8_t>(saved.begin(), saved.end()), bmp);

    // An empty folder and a folder with a file in it, named as the target.
    for (bool withContent : {false, true}) {
        // Both kinds of folder are needed: a plain file removal such as std::filesystem::remove
        // deletes an empty folder but fails on one with contents, so only the empty one shows that
        // mistake.
        const auto folder = runtime.File(withContent ? "full.bmp" : "empty.bmp");
        std::filesystem::create_directory(folder);
        if (withContent)
            write(folder / "keep.txt", "kept");
        BSTR target = ole::AnsiToBstr(folder.string());
        EXPECT_EQ(capture->SaveSignatureFile(target, 64, 48, kVzFormatBmp, 100, 0), E_FAIL);
        SysFreeString(target);
        EXPECT_TRUE(std::filesystem::is_directory(folder));
        if (withContent) {
            EXPECT_EQ(test::ReadFileBytes(folder / "keep.txt"), "kept");
        }
    }
}

// Having no pad is not an error for creation, the device text, the capture call or the pad
// information. Only fetching an image fails.
TEST(PadRuntimeCapture, NoPadGivesNoDeviceAndNoSignature) {
    PadRuntimeFolder runtime;
    ScopedEnv mode("LM_PAD_MODE", "none");
    ComPtr<IvzCapture> capture = runtime.CreateCapture();
    ASSERT_TRUE(capture);
    EXPECT_EQ(DeviceText(*capture), "");
    std::int32_t result = -1;
    // The call itself succeeds; the missing signature is reported through result. Callers have to
    // look at both.
    EXPECT_EQ(capture->CaptureSignature(3, 1, &result), S_OK);
    EXPECT_EQ(result, kVzNoSignature);
    HRESULT hr = S_OK;
    FetchImage(*capture, 320, 240, 0, &hr);
    EXPECT_EQ(hr, E_FAIL);
    ole::ScopedVariant info;
    ASSERT_EQ(capture->GetPadInfoArray(info.Ptr()), S_OK);
    // An empty array has its upper bound one below its lower bound, for example 0 and -1. Both
    // start at 1, so bounds that were never written fail the check too.
    std::int32_t low = 1, high = 1;
    SafeArrayGetLBound(info.Get().parray, 1, &low);
    SafeArrayGetUBound(info.Get().parray, 1, &high);
    EXPECT_EQ(high, low - 1);
}

// A replay mode with an unusable file still reports a device, unlike mode "none", but gives no
// signature.
TEST(PadRuntimeCapture, UnreadableReplayFileGivesNoSignature) {
    PadRuntimeFolder runtime;
    const std::string bad = runtime.File("bad.txt").string();
    std::ofstream(bad) << "stroke 1,2 three,4\n";
    // The first file exists but has a word where a coordinate belongs; the second is never
    // created. Both must end the same way.
    for (const std::string& file : {bad, runtime.File("missing.txt").string()}) {
        ScopedEnv mode("LM_PAD_MODE", "replay:" + file);
        ComPtr<IvzCapture> capture = runtime.CreateCapture();
        ASSERT_TRUE(capture);
        EXPECT_EQ(DeviceText(*capture), "vEza stand-in pad (replay)");
        std::int32_t result = -1;
        EXPECT_EQ(capture->CaptureSignature(3, 1, &result), S_OK);
        EXPECT_EQ(result, kVzNoSignature);
    }
}

TEST(PadRuntimeCapture, PadInformationIsAnArrayOfVariants) {
    PadRuntimeFolder runtime;
    ComPtr<IvzCapture> capture = runtime.CreateCapture();
    ASSERT_TRUE(capture);
    ole::ScopedVariant info;
    ASSERT_EQ(capture->GetPadInfoArray(info.Ptr()), S_OK);
    ASSERT_EQ(info.Get().vt, VT_ARRAY | VT_VARIANT);
    std::int32_t low = -1, high = -1;
    SafeArrayGetLBound(info.Get().parray, 1, &low);
    SafeArrayGetUBound(info.Get().parray, 1, &high);
    EXPECT_EQ(low, 0);
    // Bounds are inclusive, so 0 to 4 means five elements and the loop below runs up to and
    // including high.
    EXPECT_EQ(high, 4);
    std::vector<std::string> texts;
    for (std::int32_t i = low; i <= high; ++i) {
        // The elements are variants and may hold numbers, so each is converted to a string before
        // the comparison. Both variants are new in every round.
        ole::ScopedVariant item, text;
        ASSERT_EQ(SafeArrayGetElement(info.Get().parray, &i, item.Ptr()), S_OK);
        ASSERT_EQ(VariantChangeType(text.Ptr(), item.Ptr(), 0, VT_BSTR), S_OK);
        texts.push_back(ole::BstrToAnsi(text.Get().bstrVal));
    }
    EXPECT_EQ(texts,
              (std::vector<std::string>{"vEza stand-in", "20240001", "1.0.0", "320", "240"}));
}

// Each round names one method as failing, calls all ten on a new control and expects E_FAIL from
// that one alone.
TEST(PadRuntimeCapture, NamedCallsFail) {
    // Must stay in the same order as results below, because the final loop pairs them by index.
    const char* const names[] = {"DeviceText",        "InkWidth",         "Property42",
                                 "SetPadBackground",  "SetInkColor",      "CaptureSignature",
                                 "SaveSignatureFile", "GetSignatureText", "GetSignatureImage",
                                 "GetPadInfoArray"};
    PadRuntimeFolder runtime;
    for (const char* name : names) {
        SCOPED_TRACE(name);
        // The name that matches no method and the space after the comma check that the list is
        // split and trimmed, and that unknown entries are ignored.
        ScopedEnv fail("LM_PAD_FAIL", std::string("Other, ") + name);
        ComPtr<IvzCapture> capture = runtime.CreateCapture();
        ASSERT_TRUE(capture);
        BSTR text = nullptr, data = nullptr;
        BSTR file = ole::AnsiToBstr(runtime.File("f.bmp").string());
        std::int32_t result = 0;
        SAFEARRAY* array = nullptr;
        ole::ScopedVariant info;
        // A braced list is evaluated from left to right, so the calls run in the order written.
        const HRESULT results[] = {
            capture->GetDeviceText(&text),
            capture->PutInkWidth(2),
            capture->PutProperty42(VARIANT_FALSE),
            capture->SetPadBackground(file, 0, 0, 320, 199, file, &result),
            capture->SetInkColor(0, 0, 0, 0, 0, 0),
            capture->CaptureSignature(3, 1, &result),
            capture->SaveSignatureFile(file, 32, 24, 0, 100, 0),
            capture->GetSignatureText(32, 24, 0, 100, 0, &data),
            capture->GetSignatureImage(32, 24, 0, 0, 0, &array),
            capture->GetPadInfoArray(info.Ptr()),
        };
        SysFreeString(text);
        SysFreeString(data);
        SysFreeString(file);
        SafeArrayDestroy(array);
        // Compares two truth values, so it catches both a named call that did not fail and another
        // call that did. Codes other than E_FAIL count as not failing here.
        for (std::size_t i = 0; i < std::size(names); ++i)
            EXPECT_EQ(results[i] == E_FAIL, names[i] == std::string(name)) << names[i];
    }
    // "create" is a fault of its own: the control is never made, and the caller gets a null
    // pointer with the code in hr.
    ScopedEnv fail("LM_PAD_FAIL", "create");
    HRESULT hr = S_OK;
    EXPECT_FALSE(runtime.CreateCapture(&hr));
    EXPECT_EQ(hr, E_FAIL);
}

TEST(PadRuntimeCapture, TheLogListsTheCallsInOrder) {
    PadRuntimeFolder runtime;
    const auto log = runtime.File("calls.log");
    ScopedEnv logVar("LM_PAD_LOG", log.string());
    // One fault is set so that the log also has to show how a failed call is written.
    ScopedEnv fail("LM_PAD_FAIL", "SetInkColor");
    ComPtr<IvzCapture> capture = runtime.CreateCapture();
    ASSERT_TRUE(capture);
    BSTR name = ole::AnsiToBstr("back.bmp");
    BSTR folder = ole::AnsiToBstr("/pad/");
    std::int32_t result = 0;
    capture->SetPadBackground(name, 0, 0, 320, 199, folder, &result);
    capture->SetInkColor(255, 0, 0, 0, 0, 0);
    capture->PutProperty42(VARIANT_FALSE);
    capture->PutInkWidth(3);
    capture->CaptureSignature(3, 1, &result);
    FetchImage(*capture, 64, 48, 0);
    SysFreeString(name);
    SysFreeString(folder);
    // The whole file is compared, so an extra, missing or moved line fails. The registration line
    // comes from CreateCapture, which registers the server before creating the control. The last
    // number is the image size in bytes: 54 + 64 * 3 * 48 = 9270.
    EXPECT_EQ(test::ReadFileBytes(log),
              "DllRegisterServer(\"vzW25COM.ocx\") -> 0\n"
              "Create() -> replay\n"
              "SetPadBackground(\"back.bmp\", 0, 0, 320, 199, \"/pad/\") -> 1\n"
              "SetInkColor(255, 0, 0, 0, 0, 0) -> E_FAIL\n"
              "Property42(false)\n"
              "InkWidth(3)\n"
              "CaptureSignature(3, 1) -> 0\n"
              "GetSignatureImage(64, 48, 0, 0, 0) -> 9270\n");
}

TEST(PadRuntimeCapture, TheModeFileSetsModeLogAndFaults) {
    PadRuntimeFolder runtime;
    // Three settings in one file: the mode "none", logging to padlog.txt in the runtime folder,
    // and one failing call. The fixture has unset the matching variables, so these can come only
    // from the file.
    std::ofstream(runtime.File("padmode.txt")) << "# test pad\nnone\npadlog fail:GetPadInfoArray\n";
    {
        ComPtr<IvzCapture> capture = runtime.CreateCapture();
        ASSERT_TRUE(capture);
        EXPECT_EQ(DeviceText(*capture), "");
        ole::ScopedVariant info;
        EXPECT_EQ(capture->GetPadInfoArray(info.Ptr()), E_FAIL);
        EXPECT_EQ(test::ReadFileBytes(runtime.File("padlog.txt")),
                  "DllRegisterServer(\"vzW25COM.ocx\") -> 0\n"
                  "Create() -> none\n"
                  "DeviceText() -> \"\"\n"
                  "GetPadInfoArray() -> E_FAIL\n");
    }
    ScopedEnv mode("LM_PAD_MODE", "replay"); // the environment wins
    // padmode.txt still says "none", so a device text here can come only from the variable.
    ComPtr<IvzCapture> capture = runtime.CreateCapture();
    ASSERT_TRUE(capture);
    EXPECT_EQ(DeviceText(*capture), "vEza stand-in pad (replay)");
}

TEST(PadRuntimeCapture, ReplayNamesInTheModeFileStayInTheRuntimeFolder) {
    PadRuntimeFolder runtime;
    // Called only to put line.txt into the runtime folder; the returned mode value is not needed.
    WriteLineReplay(runtime);
    // Only the plain file name gives a device. A path that climbs out, an absolute path and an
    // unknown word all leave the control without a pad, though creation still succeeds.
    for (auto [word, device] : {std::pair{"replay:line.txt", "vEza stand-in pad (replay)"},
                                std::pair{"replay:../line.txt", ""},
                                std::pair{"replay:/etc/passwd", ""}, std::pair{"sideways", ""}}) {
        SCOPED_TRACE(word);
        // Opening the stream empties the file first, so each round leaves exactly one mode word
        // for the new control.
        std::ofstream(runtime.File("padmode.txt")) << word << "\n";
        ComPtr<IvzCapture> capture = runtime.CreateCapture();
        ASSERT_TRUE(capture);
        EXPECT_EQ(DeviceText(*capture), device);
    }
}

} // namespace
} // namespace lm::pad
