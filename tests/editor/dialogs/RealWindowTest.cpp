// The card size dialog, the layout choice and the list dialog on a real display (run by ctest under
// xvfb-run with LM_REAL_WINDOW=1; skipped elsewhere). The grabbed pictures are written to
// $LM_GRAB_DIR when it is set.
#include "tests/support/RealWindow.h"
#include "editor/dialogs/dlgCardSize.h"
#include "editor/dialogs/dlgListProp.h"
#include "editor/dialogs/dlgPreViewLayouts.h"
#include "engine/images/BitmapOpsColors.h"
#include "platform/text/Cp1252.h"
#include "tests/editor/dialogs/DialogTestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <QWindow>
#include <cstdlib>
#include <gtest/gtest.h>

namespace lm::editor {
namespace {

using test::RealWindows;
using test::RunEventsUntil;

// The window handle is null until Qt has created the native window, so it is tested before it is
// asked.
bool Exposed(QWidget& w) {
    return w.windowHandle() != nullptr && w.windowHandle()->isExposed();
}

// Counts the clearly red pixels of an area in the dialog's picture. The area is clipped to the
// picture first, so reading outside the image cannot happen. The tests use red as their marker,
// since the layouts and settings they prepare are drawn in it.
int RedPixels(const QImage& image, const QRect& area) {
    int n = 0;
    for (int y = std::max(0, area.top()); y <= std::min(image.height() - 1, area.bottom()); ++y)
        for (int x = std::max(0, area.left()); x <= std::min(image.width() - 1, area.right());
             ++x) {
            const QColor c = image.pixelColor(x, y);
            // The combined comparison is a bool and adds 1 or 0.
            n += c.red() > 200 && c.green() < 60 && c.blue() < 60;
        }
    return n;
}

void Save(const QImage& image, const char* name) {
    test::SaveGrab(image, QString::fromUtf8(name));
}

TEST(RealWindow, CardSizeDialogIsDrawnWithItsTemplatePreview) {
    if (!RealWindows())
        GTEST_SKIP() << "needs a display (run under xvfb-run with LM_REAL_WINDOW=1)";
    test::TempFolder folder;
    test::WriteCardLayout(folder, "Mall.lmm");
    CardSizeValues v;
    v.width = AnsiString("85,6");
    v.height = AnsiString("54,0");
    // The folder is passed with its closing slash here, unlike the one given to SetFolder in the
    // next test.
    v.layoutsFolder = Utf8ToAnsi(folder.path().string()) + "/";
    v.templates = {"[Ingen]", "Mall"};
    // The template is named without its extension, while the file on disk is Mall.lmm. The back
    // side is set to the entry for none, so only one of the two previews has something to draw.
    v.templateName = "Mall";
    v.backSides = {"[Ingen]"};
    v.backSide = "[Ingen]";
    TdlgCardSize d;
    d.Fill(v);
    d.show();
    // ASSERT ends the test here if the window never appears, as measuring its picture would then
    // mean nothing.
    ASSERT_TRUE(RunEventsUntil([&] { return Exposed(d); }));
    RunEventsUntil([] { return false; }, 200);
    const QImage image = d.grab().toImage();
    Save(image, "card-size.png");
    EXPECT_GE(image.width(), 387);
    EXPECT_GE(image.height(), 408);
    auto* preview = d.findChild<QLabel*>("imMall");
    // The preview's place is converted to dialog coordinates because the picture shows the whole
    // dialog.
    const QRect previewArea(preview->mapTo(&d, QPoint(0, 0)), preview->size());
    EXPECT_GT(RedPixels(image, previewArea), 500); // the template's red rectangle
    auto* back = d.findChild<QLabel*>("imBak");
    // No back side is chosen, so its preview must be free of red; this also shows that the
    // template is not drawn in both places.
    EXPECT_EQ(RedPixels(image, QRect(back->mapTo(&d, QPoint(0, 0)), back->size())), 0);
    d.reject();
}

TEST(RealWindow, LayoutChoiceFillsItsThumbnailsOnScreen) {
    if (!RealWindows())
        GTEST_SKIP() << "needs a display (run under xvfb-run with LM_REAL_WINDOW=1)";
    test::TempFolder folder;
    for (int i = 0; i < 6; ++i)
        test::WriteCardLayout(folder, "kort" + std::to_string(i) + ".lmm");
    // The name sorts after the six kort files, which puts the broken thumbnail at index 6.
    folder.write("trasig.lmm", "no layout\r\n");
    TdlgPreViewLayouts d;
    d.SetFolder(Utf8ToAnsi(folder.path().string()));
    d.SetMask("*.lmm");
    // Nothing starts the filling by hand here: showing the dialog starts its timer, and the
    // running events do the rest.
    d.show();
    ASSERT_TRUE(RunEventsUntil([&] { return Exposed(d); }));
    // Both conditions are needed: seven thumbnails for the seven files, and the filling finished,
    // so that the status has changed from progress to the plain count.
    ASSERT_TRUE(RunEventsUntil([&] { return d.ThumbnailCount() == 7 && !d.Filling(); }));
    RunEventsUntil([] { return false; }, 200);
    const QImage image = d.grab().toImage();
    Save(image, "layout-choice.png");
    auto* list = d.findChild<QListWidget*>("lvLayouts");
    const QRect listArea(list->mapTo(&d, QPoint(0, 0)), list->size());
    // The bound is a total over the list, 3000 pixels, and not a check of each thumbnail.
    EXPECT_GT(RedPixels(image, listArea), 6 * 500); // six red cards and a red cross
    EXPECT_TRUE(d.IsBrokenThumbnail(6));
    EXPECT_EQ(d.findChild<QLabel*>("lStat")->text(), "7");
    d.reject();
}

TEST(RealWindow, ListDialogShowsItsColumnsColoursAndSample) {
    if (!RealWindows())
        GTEST_SKIP() << "needs a display (run under xvfb-run with LM_REAL_WINDOW=1)";
    // Heading and lines are given red, while the row font keeps its default colour. The swatches
    // can then be told apart by whether they contain red.
    ListLayoutSettings s;
    s.ListPageWidth = "210";
    s.ListPageHeight = "297";
    s.ListMarginTop = "20";
    s.ListHeadFontSize = "20";
    s.ListHeadFont.SetColor(StdColors[9]); // red
    s.ListHeadFont.SetStyle(gfx::FontBold);
    s.ListRowFontSize = "11";
    s.ListLineColor = StdColors[9];
    // Fields and widths are parallel lists in which a tab closes each entry: Namn[DB]=Kund goes
    // with 40,00 and Nr[DB] with 12,50. They give the two columns expected at the end.
    s.ListColumnFields = "Namn[DB]=Kund\tNr[DB]\t";
    s.ListColumnWidths = "40,00\t12,50\t";
    TdlgListProp d;
    d.Fill(s, {"Kund"}, {"Liberation Sans"});
    d.show();
    ASSERT_TRUE(RunEventsUntil([&] { return Exposed(d); }));
    RunEventsUntil([] { return false; }, 200);
    const QImage image = d.grab().toImage();
    Save(image, "list-properties.png");
    EXPECT_GE(image.width(), 553);
    EXPECT_GE(image.height(), 451);
    // Finds a control by object name and returns its place in the grabbed picture. The base type
    // QWidget is enough, so combos and text fields can share it.
    const auto area = [&](const char* name) {
        auto* w = d.findChild<QWidget*>(name);
        return QRect(w->mapTo(&d, QPoint(0, 0)), w->size());
    };
    EXPECT_GT(RedPixels(image, area("cbColFontColor")), 40); // the red swatch
    EXPECT_GT(RedPixels(image, area("cbLinesColor")), 40);
    // The row colour was never set to red, so a single red pixel here would mean that the
    // heading's or the lines' colour had reached the wrong swatch.
    EXPECT_EQ(RedPixels(image, area("cbRowFontColor")), 0); // black
    EXPECT_GT(RedPixels(image, area("mFontCol")), 30);      // the sample text in red
    auto* columns = d.findChild<QTreeWidget*>("lvCol");
    EXPECT_TRUE(columns->isEnabled());
    EXPECT_EQ(columns->topLevelItemCount(), 2);
    d.reject();
}

} // namespace
} // namespace lm::editor
