// Captures through lmhost and the real plug-in with the pad runtime stand-in.
#include "platform/ole/AnsiConv.h"
#include "tests/support/TestSupport.h"
#include "tests/tools/PluginLoader.h"

#include <QByteArray>
#include <QImage>
#include <gtest/gtest.h>

namespace lm::test {
namespace {

class CaptureTest : public ::testing::Test {
protected:
    // Must stay the first member: members are initialised in order of declaration, and the paths
    // below are built from it.
    TempFolder folder;
    ScopedEnv registry{"LM_REGISTRY", (folder / "registry.reg").string()};
    ScopedEnv log{"LM_PAD_LOG", (folder / "pad.log").string()};
    // No mode and no failure by default; a test that wants one puts a second ScopedEnv of the same
    // name in a narrower scope.
    ScopedEnv mode{"LM_PAD_MODE", std::nullopt};
    ScopedEnv fail{"LM_PAD_FAIL", std::nullopt};
    ScopedEnv ui{"LM_UI", "console"};
    // Starts at -1, so that a command that was not run cannot pass for exit code 0.
    int status = -1;

    // The arguments are shell text and must arrive quoted, as Path and Settings give them. The
    // return value is standard output. Both status and stderr.txt are overwritten by the next
    // call, so Stderr() tells about the latest run alone.
    std::string Lmhost(const std::string& args) {
        return RunCommand("'" + (BinDir() / "lmhost").string() + "' " + args + " 2>'" +
                              (folder / "stderr.txt").string() + "'",
                          status);
    }
    std::string Stderr() { return ReadFileBytes(folder / "stderr.txt"); }
    std::string PadLog() { return ReadFileBytes(folder / "pad.log"); }
    // The single quotes keep the shell from splitting the path, so the name must not hold a single
    // quote itself.
    std::string Path(const std::string& name) { return "'" + (folder / name).string() + "'"; }
    // The shell's printf turns the two characters \t into a real tab, so callers write "\\t" in
    // C++; a percent sign would be taken as a printf format. Command substitution strips trailing
    // newlines but keeps the closing tab. The result ends in " + " and needs a command after it:
    // "Size=Large\\t" becomes settings set "$(printf 'Size=Large\t')" + capture ...
    static std::string Settings(const std::string& text) {
        return "settings set \"$(printf '" + text + "')\" + ";
    }
};

TEST_F(CaptureTest, StreamCaptureScalesTheFetchedImageByTheSizeSetting) {
    // The pad is asked for twice the width and height of the final image: 1280 x 960 for 640 x
    // 480, 1920 x 1440 for 960 x 720. The first row sets nothing and so pins the defaults; the
    // last one writes its values in lower case, which must work as well.
    struct Case {
        std::string settings;
        std::string fetch;
        int width, height;
        std::string ink;
    } cases[] = {
        {"", "GetSignatureImage(1280, 960, 0, 0, 0)", 640, 480, "InkWidth(3)"},
        {"Size=Large\\tPenSize=Fine\\t", "GetSignatureImage(1920, 1440, 0, 0, 0)", 960, 720,
         "InkWidth(2)"},
        {"Size=small\\tPenSize=bold\\t", "GetSignatureImage(640, 480, 0, 0, 0)", 320, 240,
         "InkWidth(3)"},
    };
    for (const auto& c : cases) {
        // Without this, a call logged for an earlier row could satisfy the searches below.
        std::filesystem::remove(folder / "pad.log");
        // For an empty text the settings command is left out altogether instead of being given
        // nothing to set.
        const std::string settings = c.settings.empty() ? "" : Settings(c.settings);
        Lmhost(settings + "capture stream --format BMP --chunk 1000 -o " + Path("sig.bmp"));
        ASSERT_EQ(status, 0) << Stderr();
        const std::string bytes = ReadFileBytes(folder / "sig.bmp");
        // 54 bytes are the 14-byte file header and the 40-byte info header of a BMP; anything
        // shorter cannot be one.
        ASSERT_GE(bytes.size(), 54u);
        EXPECT_EQ(bytes.substr(0, 2), "BM");
        QImage image;
        ASSERT_TRUE(image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()),
                                       static_cast<int>(bytes.size()), "BMP"));
        EXPECT_EQ(image.width(), c.width);
        EXPECT_EQ(image.height(), c.height);
        const std::string padLog = PadLog();
        EXPECT_NE(padLog.find(c.fetch), std::string::npos) << padLog;
        EXPECT_NE(padLog.find(c.ink), std::string::npos) << padLog;
    }
}

TEST_F(CaptureTest, OtherFormatTextsGiveJpegOfTheImageSize) {
    // lmhost accepts only its own format list; the export itself is tested with "png" in
    // AFailedStreamCaptureKeepsTheEarlierImage (one process loads the plug-in once).
    Lmhost("capture stream --format png -o " + Path("sig.x"));
    EXPECT_EQ(status, 2);
    EXPECT_FALSE(std::filesystem::exists(folder / "sig.x"));
    Lmhost("capture jpeg -o " + Path("sig.jpg"));
    ASSERT_EQ(status, 0) << Stderr();
    const std::string bytes = ReadFileBytes(folder / "sig.jpg");
    ASSERT_GE(bytes.size(), 4u);
    // Plain char may be signed, and then 0xFF reads as -1 and would not equal 255 without the
    // cast.
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xFF);
    EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0xD8);
    QImage image;
    ASSERT_TRUE(image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()),
                                   static_cast<int>(bytes.size())));
    EXPECT_EQ(image.size(), QSize(640, 480));
}

// One lmhost call makes all four captures, so a zero status covers them together. The third number
// in the logged calls follows the format text: 2 for GIF, 0 for .bmp, and 1 for .jpeg and for tif
// alike.
TEST_F(CaptureTest, DataAndFileCapturesAskForTheFormatOfTheirText) {
    Lmhost("capture data GIF + capture data tif + capture file " + Path("a.jpeg") +
           " + capture file " + Path("b.bmp"));
    ASSERT_EQ(status, 0) << Stderr();
    const std::string padLog = PadLog();
    EXPECT_NE(padLog.find("GetSignatureText(2560, 1920, 2, 100, 0)"), std::string::npos);
    EXPECT_NE(padLog.find("GetSignatureText(2560, 1920, 1, 100, 0)"), std::string::npos);
    EXPECT_NE(padLog.find("SaveSignatureFile(\"" + (folder / "a.jpeg").string() +
                          "\", 2560, 1920, 1, 100, 0)"),
              std::string::npos);
    // Searching without the call's name is enough: the other three captures have 2 or 1 in the
    // third place, so just the b.bmp one can match.
    EXPECT_NE(padLog.find("2560, 1920, 0, 100, 0)"), std::string::npos);
    EXPECT_NE(padLog.find("InkWidth(8)"), std::string::npos);
    EXPECT_GT(std::filesystem::file_size(folder / "b.bmp"), 0u);
}

// A capture without a file name hands the signature back as the export's data string:
// Base64 of a picture in the asked format.
TEST_F(CaptureTest, ADataCaptureHandsBackThePictureAsBase64) {
    const struct {
        const char* format;
        QByteArray start;
    } cases[] = {{"GIF", "GIF8"}, {"bmp", "BM"}, {"jpg", "\xFF\xD8\xFF"}};
    for (const auto& c : cases) {
        const std::string out = Lmhost(std::string("capture data ") + c.format);
        ASSERT_EQ(status, 0) << c.format << "\n" << Stderr();
        // Takes the first output line; without a newline find gives npos and substr keeps the
        // whole text.
        const QByteArray text = QByteArray::fromStdString(out.substr(0, out.find('\n')));
        // By default Qt skips characters that are not Base64, which would let stray text through;
        // this option turns them into a failed result, and that result tests as false below.
        const auto decoded =
            QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
        ASSERT_TRUE(decoded) << c.format << ": " << out.substr(0, 80);
        EXPECT_TRUE(decoded.decoded.startsWith(c.start)) << c.format;
        EXPECT_GT(decoded.decoded.size(), 1000) << c.format;
    }
}

TEST_F(CaptureTest, NoPadShowsTheMessageAndFails) {
    // Covers the fixture's own value until the test ends, so both runs below see it.
    ScopedEnv none{"LM_PAD_MODE", "none"};
    Lmhost("capture jpeg -o " + Path("sig.jpg"));
    EXPECT_EQ(status, 1);
    EXPECT_NE(Stderr().find("No connected vEza device found."), std::string::npos) << Stderr();
    EXPECT_FALSE(std::filesystem::exists(folder / "sig.jpg"));

    // The device request answers empty and shows nothing.
    const std::string out = Lmhost("device");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(out, "\n");
    // The second run has truncated stderr.txt, so the message of the failed capture cannot be
    // found here by mistake.
    EXPECT_EQ(Stderr().find("No connected"), std::string::npos);
}

TEST_F(CaptureTest, SettingsDecideBackgroundAndInkColour) {
    Lmhost(Settings("PenColor=nothex\\tBackground=../back.bmp\\t") + "capture jpeg -o " +
           Path("sig.jpg"));
    ASSERT_EQ(status, 0) << Stderr();
    const std::string padLog = PadLog();
    EXPECT_NE(padLog.find("SetInkColor(0, 0, 0, 0, 0, 0)"), std::string::npos) << padLog;
    EXPECT_EQ(padLog.find("SetPadBackground"), std::string::npos) << padLog;

    std::filesystem::remove(folder / "pad.log");
    Lmhost(Settings("PenColor=FF0000\\t") + "capture jpeg -o " + Path("sig.jpg"));
    EXPECT_NE(PadLog().find("SetInkColor(255, 0, 0, 0, 0, 0)"), std::string::npos) << PadLog();
}

TEST_F(CaptureTest, PadFailuresEndTheCaptureWithoutCrossingTheExport) {
    struct Case {
        const char* fail;
        const char* command;
        const char* message; // shown to the user, or "" for none
    } cases[] = {
        {"GetSignatureImage", "capture jpeg -o OUT", ""},
        {"SaveSignatureFile", "capture file OUT", ""},
        {"SetInkColor", "capture jpeg -o OUT", "OLE error"},
        {"Property42", "capture jpeg -o OUT", "OLE error"},
        {"Create", "capture jpeg -o OUT", "cannot be created"},
    };
    for (const auto& c : cases) {
        // Hides the fixture member of the same name and goes out of scope with the row, so the
        // next row starts without a failure.
        ScopedEnv fail{"LM_PAD_FAIL", c.fail};
        std::string command = c.command;
        // Every command in the table must contain OUT: with find giving npos, replace would throw.
        command.replace(command.find("OUT"), 3, Path("out.jpg"));
        std::filesystem::remove(folder / "out.jpg");
        const std::string settings =
            std::string(c.fail) == "SetInkColor" ? Settings("PenColor=00FF00\\t") : std::string();
        Lmhost(settings + command);
        EXPECT_EQ(status, 1) << c.fail;
        // An empty file left behind is accepted; one with bytes in it is not.
        EXPECT_FALSE(std::filesystem::exists(folder / "out.jpg") &&
                     std::filesystem::file_size(folder / "out.jpg") > 0)
            << c.fail;
        if (*c.message) {
            EXPECT_NE(Stderr().find(c.message), std::string::npos) << c.fail << Stderr();
        }
    }
}

TEST_F(CaptureTest, AFailedStreamCaptureKeepsTheEarlierImage) {
    // Works in this process because the fetched picture lives in the plug-in between calls and
    // would be gone when an lmhost run ends.
    const Plugin& plugin = RegisteredPlugin();
    // The plug-in keeps a host's settings text for its process; this capture takes the defaults.
    BSTR defaults = ole::AnsiToBstr("");
    ASSERT_EQ(plugin.Settings(2, &defaults), 0);
    SysFreeString(defaults);
    // The format text carries its length in the first byte, here 3, followed by the characters
    // without a closing zero.
    const unsigned char bmp[] = {3, 'b', 'm', 'p'};
    const std::int32_t size = plugin.GetSignatureStream(bmp);
    ASSERT_GT(size, 0);
    {
        // The scope ends before the reads, so the pad is missing for this one capture; it answers
        // 0 and must leave the picture fetched above in place.
        ScopedEnv none{"LM_PAD_MODE", "none"};
        EXPECT_EQ(plugin.GetSignatureStream(bmp), 0);
    }
    std::vector<char> bytes(static_cast<std::size_t>(size) + 16);
    // GetImageData and GetJpegData read on from one shared position: after 4096 bytes the second
    // call asks for size but gets the size - 4096 that are left, and a further read gives 0.
    EXPECT_EQ(plugin.GetImageData(bytes.data(), 4096), 4096);
    EXPECT_EQ(plugin.GetJpegData(bytes.data() + 4096, size), size - 4096);
    EXPECT_EQ(plugin.GetImageData(bytes.data(), 16), 0);
    EXPECT_EQ(std::string(bytes.data(), 2), "BM");
    EXPECT_EQ(plugin.FreeImageData(), 0);
    // Freed and read to the end look alike to a host: both give 0.
    EXPECT_EQ(plugin.GetImageData(bytes.data(), 16), 0);

    // Any format text other than bmp gives JPEG bytes of the image size.
    const unsigned char png[] = {3, 'p', 'n', 'g'};
    const std::int32_t jpegSize = plugin.GetSignatureStream(png);
    ASSERT_GT(jpegSize, 0);
    std::string jpeg(static_cast<std::size_t>(jpegSize), '\0');
    ASSERT_EQ(plugin.GetImageData(jpeg.data(), jpegSize), jpegSize);
    EXPECT_EQ(plugin.FreeImageData(), 0);
    EXPECT_EQ(jpeg.substr(0, 2), "\xFF\xD8");
    QImage image;
    ASSERT_TRUE(image.loadFromData(reinterpret_cast<const uchar*>(jpeg.data()), jpegSize));
    EXPECT_EQ(image.size(), QSize(640, 480));
}

TEST_F(CaptureTest, AFileCaptureLeavesTheHostsDataStringAlone) {
    const Plugin& plugin = RegisteredPlugin();
    BSTR defaults = ole::AnsiToBstr("");
    ASSERT_EQ(plugin.Settings(2, &defaults), 0);
    SysFreeString(defaults);
    const std::string file = (folder / "sig.bmp").string();
    // The name's length has to fit the single byte put before it, so 255 is the longest.
    ASSERT_LT(file.size(), 256u);
    // The braces make a vector holding this one byte, not one of that many elements; the
    // characters are added after it.
    std::vector<unsigned char> name{static_cast<unsigned char>(file.size())};
    name.insert(name.end(), file.begin(), file.end());
    // The host's own string, and a host that passes none.
    for (const char* text : {"host text", static_cast<const char*>(nullptr)}) {
        // Removed before each pass, so that the size check proves this pass wrote the file.
        std::filesystem::remove(folder / "sig.bmp");
        BSTR data = text ? ole::AnsiToBstr(text) : nullptr;
        const BSTR before = data;
        EXPECT_EQ(plugin.GetSignature(name.data(), &data), 1);
        EXPECT_GT(std::filesystem::file_size(folder / "sig.bmp"), 0u);
        EXPECT_EQ(data, before) << (text ? text : "(none)");
        // The text is compared just when the pointer is unchanged; a replaced pointer has already
        // been reported above.
        if (text && data == before) {
            EXPECT_EQ(ole::BstrToAnsi(data), text);
        }
        SysFreeString(data);
    }
}

// The searches include the closing tab, so that a longer value such as 2.011 or 10 cannot pass for
// the expected one.
TEST_F(CaptureTest, RegisterAndVersionThroughTheParameterExport) {
    const std::string out = Lmhost("register + version");
    ASSERT_EQ(status, 0) << Stderr();
    EXPECT_NE(out.find("Version=2.01\t"), std::string::npos) << out;
    EXPECT_NE(out.find("vzW25COM.OCX:Registered=1\t"), std::string::npos) << out;
    EXPECT_NE(out.find("vzUtil.dll:Registered=-1\t"), std::string::npos) << out;
    EXPECT_NE(out.find("Name=lmPlugin_vEza.so\t"), std::string::npos) << out;
}

} // namespace
} // namespace lm::test
