#include "editor/dialogs/LayoutThumbnail.h"
#include "editor/dialogs/dlgPreViewLayouts.h"
#include "engine/layout/LayoutReadingState.h"
#include "platform/text/Cp1252.h"
#include "platform/ui/FakeUi.h"
#include "tests/editor/dialogs/DialogTestSupport.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace lm::editor {
namespace {

QString Status(QDialog& d) {
    return d.findChild<QLabel*>("lStat")->text();
}
QListWidget* List(QDialog& d) {
    return d.findChild<QListWidget*>("lvLayouts");
}
AnsiString FolderText(const test::TempFolder& f) {
    return Utf8ToAnsi(f.path().string());
}
bool IsRed(gfx::Color c) {
    return gfx::RedOf(c) > 200 && gfx::GreenOf(c) < 60 && gfx::BlueOf(c) < 60;
}
// Points the dialog at the layouts (*.lmm) of a folder.
void ShowLayoutsOf(TdlgPreViewLayouts& d, const test::TempFolder& folder) {
    d.SetFolder(FolderText(folder));
    d.SetMask("*.lmm");
}
// The names of the dialog's timers that run, ", " between them.
std::string RunningTimers(const QDialog& d) {
    QStringList names;
    for (const QTimer* timer : d.findChildren<QTimer*>())
        if (timer->isActive())
            names << timer->objectName();
    return names.join(", ").toStdString();
}
// Card layouts k0.lmm ... k(Count-1).lmm.
void WriteLayouts(const test::TempFolder& folder, int count) {
    for (int i = 0; i < count; ++i)
        test::WriteCardLayout(folder, "k" + std::to_string(i) + ".lmm");
}

class PreViewLayoutsTest : public ::testing::Test {
protected:
    // Everything the renderer might ask the user goes through a fake that expects nothing.
    lm::ui::FakeUi fake;
    // Declared after the fake it refers to, so it is destroyed first and never outlives it.
    lm::ui::ScopedUi scoped{fake};
};

TEST_F(PreViewLayoutsTest, StatusCountsWhileFillingAndShowsTheCountAfterwards) {
    test::TempFolder folder;
    for (int i = 1; i <= 12; ++i)
        test::WriteCardLayout(folder, (i < 10 ? "k0" : "k") + std::to_string(i) + ".lmm");
    test::WriteCardLayout(folder, "other.lmc");
    TdlgPreViewLayouts d;
    ShowLayoutsOf(d, folder);
    d.FillLayoutThumbnails();
    QStringList statuses{Status(d)};
    while (d.AddNextThumbnail())
        statuses << Status(d);
    ASSERT_EQ(statuses.size(), 12);
    EXPECT_EQ(statuses.front(), AnsiToQString("\xD6ppnar (1/12) k01.lmm"));
    EXPECT_EQ(statuses.back(), AnsiToQString("\xD6ppnar (12/12) k12.lmm"));
    EXPECT_EQ(Status(d), "12");
    EXPECT_EQ(d.ThumbnailCount(), 12);
    EXPECT_EQ(List(d)->item(0)->text(), "k01.lmm");
    EXPECT_FALSE(d.findChild<QPushButton*>("btOK")->isEnabled());
    List(d)->item(2)->setSelected(true);
    EXPECT_EQ(Status(d), "3/12");
    EXPECT_TRUE(d.findChild<QPushButton*>("btOK")->isEnabled());
    EXPECT_EQ(d.ChosenFile(), FolderText(folder) + "/k03.lmm");
    fake.Verify();
}

TEST_F(PreViewLayoutsTest, AThumbnailShowsTheLayout) {
    test::TempFolder folder;
    const auto file = test::WriteCardLayout(folder, "red.lmm");
    const LayoutThumbnail t = RenderLayoutThumbnail(Utf8ToAnsi(file.string()), 128);
    EXPECT_FALSE(t.broken);
    EXPECT_EQ(t.bitmap.Width(), 128);
    EXPECT_TRUE(IsRed(t.bitmap.Pixel(64, 64)));
}

TEST_F(PreViewLayoutsTest, APhotoShowsThePreviewPhotoOrNothing) {
    test::TempFolder folder;
    const auto file = folder.write("foto.lmm", "typcsz\tver4.12\twid85.60\thei53.98\t\r\n"
                                               "typpho\tlft0.00\ttop0.00\twid85.60\thei53.98\t"
                                               "knd34\t\r\n");
    const std::optional<gfx::Bitmap> before = PreviewPhoto();
    gfx::Bitmap green(16, 16);
    green.Fill(0x00FF00);
    for (const bool photo : {true, false}) {
        PreviewPhoto() = photo ? std::optional<gfx::Bitmap>(green) : std::nullopt;
        const LayoutThumbnail t = RenderLayoutThumbnail(Utf8ToAnsi(file.string()), 128);
        EXPECT_FALSE(t.broken);
        EXPECT_EQ(t.bitmap.Pixel(64, 64), photo ? 0x00FF00u : 0xFFFFFFu) << photo;
    }
    PreviewPhoto() = before;
}

TEST_F(PreViewLayoutsTest, ASignatureShowsNoSignatureLeftFromAnEarlierReading) {
    test::TempFolder folder;
    const auto file = folder.write("namn.lmm", "typcsz\tver4.12\twid85.60\thei53.98\t\r\n"
                                               "typpho\tlft0.00\ttop0.00\twid85.60\thei53.98\t"
                                               "knd41\t\r\n");
    const auto before = ReadingState().signatureImage;
    gfx::Bitmap green(16, 16);
    green.Fill(0x00FF00);
    ReadingState().signatureImage = green;
    const LayoutThumbnail t = RenderLayoutThumbnail(Utf8ToAnsi(file.string()), 128);
    EXPECT_FALSE(t.broken);
    EXPECT_EQ(t.bitmap.Pixel(64, 64), 0xFFFFFFu);
    ReadingState().signatureImage = before;
}

TEST_F(PreViewLayoutsTest, BrokenFilesGiveBrokenThumbnailsWithoutMessagesAndFillingGoesOn) {
    test::TempFolder folder;
    test::WriteCardLayout(folder, "a.lmm");
    folder.write("b.lmm", "");
    folder.write("c.lmm", "this is no layout\r\n");
    folder.write("d.lmm", "typcsz\twidabc\theixyz\t\r\n");
    test::WriteCardLayout(folder, "e.lmm");
    TdlgPreViewLayouts d;
    ShowLayoutsOf(d, folder);
    d.FillLayoutThumbnails();
    while (d.AddNextThumbnail()) {
    }
    ASSERT_EQ(d.ThumbnailCount(), 5);
    const bool broken[] = {false, true, true, true, false};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(d.IsBrokenThumbnail(i), broken[i]) << i;
    const LayoutThumbnail t = RenderLayoutThumbnail(FolderText(folder) + "/c.lmm", 128);
    EXPECT_TRUE(t.broken);
    EXPECT_TRUE(IsRed(t.bitmap.Pixel(64, 64))); // the cross
    EXPECT_EQ(Status(d), "5");
    EXPECT_TRUE(fake.shown().empty());
    fake.Verify();
}

TEST_F(PreViewLayoutsTest, AnEmptyFolderGivesAnEmptyList) {
    test::TempFolder folder;
    TdlgPreViewLayouts d;
    ShowLayoutsOf(d, folder);
    d.FillLayoutThumbnails();
    EXPECT_FALSE(d.Filling());
    EXPECT_EQ(d.ThumbnailCount(), 0);
    EXPECT_EQ(Status(d), "0");
}

TEST_F(PreViewLayoutsTest, ClosingStopsTheFilling) {
    test::TempFolder folder;
    WriteLayouts(folder, 5);
    TdlgPreViewLayouts d;
    ShowLayoutsOf(d, folder);
    d.FillLayoutThumbnails();
    d.AddNextThumbnail();
    d.AddNextThumbnail();
    d.reject();
    EXPECT_FALSE(d.Filling());
    EXPECT_EQ(RunningTimers(d), "");
    EXPECT_FALSE(d.AddNextThumbnail());
    EXPECT_EQ(d.ThumbnailCount(), 2);
    EXPECT_EQ(d.ChosenFile(), "");
}

TEST_F(PreViewLayoutsTest, NoTimerRunsOnceEveryThumbnailIsMade) {
    test::TempFolder folder;
    WriteLayouts(folder, 3);
    TdlgPreViewLayouts d;
    ShowLayoutsOf(d, folder);
    d.FillLayoutThumbnails();
    // The thumbnails are made from the event loop, one at a time.
    ASSERT_TRUE(QTest::qWaitFor([&d] { return !d.Filling(); }));
    EXPECT_EQ(d.ThumbnailCount(), 3);
    EXPECT_EQ(Status(d), "3");
    EXPECT_EQ(RunningTimers(d), "");
    fake.Verify();
}

TEST_F(PreViewLayoutsTest, ShowingStartsTheFillingAfterTheStartDelay) {
    test::TempFolder folder;
    test::WriteCardLayout(folder, "k.lmm");
    TdlgPreViewLayouts d;
    ShowLayoutsOf(d, folder);
    d.show();
    auto* timer = d.findChild<QTimer*>("Timer1");
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_TRUE(timer->isSingleShot());
    EXPECT_EQ(timer->interval(), 300);
    EXPECT_EQ(d.ThumbnailCount(), 0);
    d.reject();
    EXPECT_FALSE(timer->isActive());
}

TEST_F(PreViewLayoutsTest, ChooseLayoutFileGivesTheFullPathOrEmpty) {
    test::TempFolder folder;
    test::WriteCardLayout(folder, "a.lmc");
    test::WriteCardLayout(folder, "b.lmc");
    // Makes the callback that plays the user: it fills the list, selects the row, or none when row
    // is negative, and closes with the given result. Both values are captured by copy because the
    // callback runs after this function has returned.
    auto fillAndPick = [](int row, int result) {
        return [row, result](QDialog& dialog) {
            auto& d = static_cast<TdlgPreViewLayouts&>(dialog);
            d.FillLayoutThumbnails();
            while (d.AddNextThumbnail()) {
            }
            if (row >= 0)
                List(d)->item(row)->setSelected(true);
            return result;
        };
    };
    fake.ExpectModal(fillAndPick(1, QDialog::Accepted));
    EXPECT_EQ(ChooseLayoutFile(FolderText(folder), "*.lmc"), FolderText(folder) + "/b.lmc");
    // Accepting without a selected row gives an empty path, just as cancelling with one does.
    fake.ExpectModal(fillAndPick(-1, QDialog::Accepted));
    EXPECT_EQ(ChooseLayoutFile(FolderText(folder), "*.lmc"), "");
    fake.ExpectModal(fillAndPick(0, QDialog::Rejected));
    EXPECT_EQ(ChooseLayoutFile(FolderText(folder), "*.lmc"), "");
    fake.ExpectModal(fillAndPick(0, QDialog::Accepted));
    // A folder that already ends in a slash must not yield a double one, and a mask may hold
    // several patterns parted by semicolons.
    EXPECT_EQ(ChooseLayoutFile(FolderText(folder) + "/", "*.lmm;*.lmc"),
              FolderText(folder) + "/a.lmc");
    fake.Verify();
}

} // namespace
} // namespace lm::editor
