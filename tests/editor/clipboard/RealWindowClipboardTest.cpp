// Copy in one editor process, paste in another, through the display's real clipboard (run by
// ctest under xvfb-run with LM_REAL_WINDOW=1; skipped elsewhere).
//
// The copying test keeps its event loop running while it waits, because the clipboard's owner
// answers the other process's requests. The pasting side is this same program started again
// with a filter for ClipboardPasteSide and LM_CLIP_PASTE_DIR naming where it leaves its results.
#include "editor/clipboard/ClipboardPayload.h"
#include "editor/clipboard/EditCommands.h"
#include "editor/dialogs/dlgPasteSpec.h"
#include "editor/window/TMain.h"
#include "engine/layout/LayoutRecordsText.h"
#include "engine/layout/PackedLayout.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/BmpCodec.h"
#include "platform/text/Cp1252.h"
#include "platform/ui/MessageBoxFlags.h"
#include "platform/ui/QtUiService.h"
#include "tests/editor/clipboard/ClipboardFixtures.h"
#include "tests/platform/MetafileFixtures.h"
#include "tests/support/RealWindow.h"
#include "tests/support/TestSupport.h"

#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QProcess>
#include <QProcessEnvironment>
#include <QWindow>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace lm::editor {
namespace {

using test::RealWindows;
using test::RunEventsUntil;

constexpr const char* kPasteDirVariable = "LM_CLIP_PASTE_DIR";
constexpr int kChildTimeoutMs = 60000;

const AnsiString& kHeader = test::kClipHeader;
const AnsiString& kShape = test::kClipShape;
const AnsiString kText = "typftx\tlft5.00\ttop30.00\twid40.00\thei6."
                         "00\tfnmArial\tfsp10\tcol0\tdatR\xE4ksm\xF6rg\xE5s \x80"
                         "5";
const AnsiString& kPicture = test::kClipPicture;
const AnsiString kMetafile =
    "typfim\tlft60.00\ttop30.00\twid20.00\thei10.00\trat1\tang0\tdatlogo.emf";

std::string PictureBytes() {
    return test::SmallPictureBytes();
}

std::string MetafileBytes() {
    const std::vector<std::uint8_t> bytes =
        gfx::testing::MakeEmf(2540, 1270, 96, 48, 0x0000FF, 0, 0, 96, 48);
    return std::string(bytes.begin(), bytes.end());
}

std::string Bytes(const QByteArray& data) {
    return std::string(data.constData(), static_cast<std::size_t>(data.size()));
}

// The system clipboard, with every message box and dialog answered at once and kept, so that
// a failing paste reports instead of waiting for a person.
class SystemClipboardUi : public ui::QtUiService {
public:
    int MessageBox(const ui::MessageBoxRequest& request) override {
        messages.push_back(request.text);
        return ui::IDOK;
    }
    int ExecModal(QDialog&) override {
        messages.push_back("(dialog)");
        return 0;
    }
    std::string Messages() const {
        std::string out;
        for (const AnsiString& m : messages)
            out += "[" + AnsiToUtf8(m) + "] ";
        return out;
    }
    std::vector<AnsiString> messages;
};

void ShowAndWait(TMain& window) {
    window.show();
    ASSERT_TRUE(RunEventsUntil([&] {
        return window.windowHandle() != nullptr && window.windowHandle()->isExposed();
    })) << "the editor window was not shown";
}

// The object records of an unpacked layout (every line after the header) and its pictures.
struct SavedLayout {
    AnsiStringList records;
    std::vector<std::pair<AnsiString, std::string>> pictures;
};

SavedLayout ReadSaved(const std::filesystem::path& file) {
    const std::string bytes = test::ReadFileBytes(file);
    const UnpackedLayout unpacked = UnpackLayout(bytes, false);
    SavedLayout out;
    out.records.assign(unpacked.lines.begin() + (unpacked.lines.empty() ? 0 : 1),
                       unpacked.lines.end());
    for (const PackedPicture& p : unpacked.pictures)
        out.pictures.emplace_back(p.name, std::string(p.bytes));
    return out;
}

TEST(RealWindow, CopyInOneEditorProcessPastesByteExactInAnother) {
    if (!RealWindows())
        GTEST_SKIP() << "needs a display (run under xvfb-run with LM_REAL_WINDOW=1)";
    test::TempFolder folder;
    const std::string picture = PictureBytes();
    const std::string metafile = MetafileBytes();
    const std::filesystem::path layout = folder.write(
        "kort.lmb", PackLayout(JoinLayoutLines({kHeader, kShape, kText, kPicture, kMetafile}),
                               {picture, metafile}));
    SystemClipboardUi service;
    ui::ScopedUi scope(service);

    TMain a;
    a.OpenLayout(Utf8ToAnsi(layout.string()));
    ASSERT_EQ(a.document().Count(), 4);
    ShowAndWait(a);
    a.selection().SelectAll();
    a.Copy1Click();
    QClipboard* clipboard = QGuiApplication::clipboard();
    ASSERT_TRUE(RunEventsUntil([&] { return clipboard->ownsClipboard(); }))
        << "the copy did not take the system clipboard";
    const std::string copied = Bytes(clipboard->mimeData()->data(kCopyObjectMimeType));
    ASSERT_TRUE(IsCopyObjectText(copied));
    // What the copying editor itself would save, for the byte comparison.
    ASSERT_TRUE(a.SaveLayout(Utf8ToAnsi((folder / "source.lmb").string())).ok);

    const std::filesystem::path pasteDir = folder / "paste";
    std::filesystem::create_directories(pasteDir);
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kPasteDirVariable, QString::fromStdString(pasteDir.string()));
    env.remove("LM_REGISTRY"); // the child keeps its own settings file
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=ClipboardPasteSide.PastesTheSystemClipboardAndSaves"});
    ASSERT_TRUE(child.waitForStarted(10000)) << "the pasting process did not start";
    // The event loop runs while the child asks this process for the clipboard's data.
    const bool ended =
        RunEventsUntil([&] { return child.state() == QProcess::NotRunning; }, kChildTimeoutMs);
    if (!ended) {
        child.kill();
        child.waitForFinished(5000);
    }
    const std::string output = Bytes(child.readAll());
    ASSERT_TRUE(ended) << "the pasting process did not end within " << kChildTimeoutMs / 1000
                       << " s; its output:\n"
                       << output;
    ASSERT_EQ(child.exitStatus(), QProcess::NormalExit) << output;
    ASSERT_EQ(child.exitCode(), 0) << "the pasting process failed; its output:\n" << output;
    ASSERT_TRUE(std::filesystem::exists(pasteDir / "pasted.lmb"))
        << "the pasting process saved nothing; its output:\n"
        << output;

    // Our own type arrives unconverted; the plain text carries the same bytes.
    EXPECT_EQ(test::ReadFileBytes(pasteDir / "mime.bin"), copied);
    EXPECT_EQ(test::ReadFileBytes(pasteDir / "text.bin"), copied);
    // The records and pictures arrive byte-exact.
    const SavedLayout source = ReadSaved(folder / "source.lmb");
    const SavedLayout pasted = ReadSaved(pasteDir / "pasted.lmb");
    ASSERT_EQ(source.records.size(), 4u);
    EXPECT_NE(source.records[1].find("\xE4ksm\xF6rg\xE5s \x80"
                                     "5"),
              std::string::npos);
    EXPECT_EQ(pasted.records, source.records);
    ASSERT_EQ(pasted.pictures.size(), 2u);
    EXPECT_EQ(pasted.pictures[0].first, "pic.bmp");
    EXPECT_EQ(pasted.pictures[0].second, picture);
    EXPECT_EQ(pasted.pictures[1].first, "logo.emf");
    EXPECT_EQ(pasted.pictures[1].second, metafile);
    EXPECT_EQ(pasted.pictures, source.pictures);
    EXPECT_TRUE(service.messages.empty()) << service.Messages();
}

// The pasting side of the test above; does nothing unless started by it.
TEST(ClipboardPasteSide, PastesTheSystemClipboardAndSaves) {
    const char* dir = std::getenv(kPasteDirVariable);
    if (dir == nullptr || !RealWindows())
        GTEST_SKIP() << "the pasting process of the two-process clipboard test";
    const std::filesystem::path out(dir);
    SystemClipboardUi service;
    ui::ScopedUi scope(service);
    TMain b;
    ShowAndWait(b);
    // Paste1 follows the clipboard; another process owns it.
    ASSERT_TRUE(RunEventsUntil([&] { return b.Paste1->isEnabled(); }))
        << "Paste stayed disabled: the clipboard offered nothing to paste";
    ASSERT_FALSE(QGuiApplication::clipboard()->ownsClipboard());
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(data->hasFormat(kCopyObjectMimeType))
        << "offered: " << data->formats().join(' ').toStdString();
    test::TempFolder scratch;
    std::filesystem::copy_file(scratch.write("m", Bytes(data->data(kCopyObjectMimeType))),
                               out / "mime.bin");
    std::filesystem::copy_file(scratch.write("t", QStringToAnsi(data->text())), out / "text.bin");
    // The metafile object's picture comes along as a metafile, the bitmap's as an image.
    EXPECT_EQ(Bytes(data->data(kEmfMimeType)), MetafileBytes());
    EXPECT_FALSE(data->hasFormat(kWmfMimeType));
    ASSERT_TRUE(data->hasImage());
    const QImage image = qvariant_cast<QImage>(data->imageData());
    const std::string bmp = PictureBytes();
    const QImage expected =
        gfx::ReadBmp({reinterpret_cast<const std::uint8_t*>(bmp.data()), bmp.size()}).Image();
    ASSERT_EQ(image.size(), expected.size());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            EXPECT_EQ(image.pixel(x, y) & 0xFFFFFF, expected.pixel(x, y) & 0xFFFFFF)
                << x << "," << y;

    b.Paste1Click();
    ASSERT_EQ(b.document().Count(), 4) << service.Messages();
    EXPECT_EQ(b.selection().Count(), 4);
    // From another editor: the positions stay.
    EXPECT_DOUBLE_EQ(b.document().At(0).Geometry().left, 10.0);
    EXPECT_DOUBLE_EQ(b.document().At(0).Geometry().top, 12.0);
    ASSERT_TRUE(b.SaveLayout(Utf8ToAnsi((out / "pasted.lmb").string())).ok);
    EXPECT_TRUE(service.messages.empty()) << service.Messages();
}

} // namespace
} // namespace lm::editor
