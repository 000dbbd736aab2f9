// The window's own pieces: settings from the host's .ini file, Paste enabling, rulers that
// follow the card, zoom items, the host's command line, timers and the image store.
#include "editor/properties/PropertyBar.h"
#include "editor/window/EditorSettings.h"
#include "editor/window/EditorState.h"
#include "editor/window/PasteAvailability.h"
#include "editor/window/RulerPanel.h"
#include "editor/window/TMain.h"
#include "engine/common/ProgressWindow.h"
#include "engine/layout/ImageStore.h"
#include "platform/sys/PathMapping.h"
#include "platform/text/Cp1252.h"
#include "platform/ui/FakeUi.h"
#include "platform/ui/GraphicContainer.h"
#include "tests/support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QMimeData>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>

namespace lm::editor {
namespace {

using lm::test::ScopedEnv;
using lm::test::TempFolder;

// Builds real TMain windows, plus the small functions around them, and checks the results through
// public widgets and globals, mostly by calling a handler directly instead of waiting for a user
// or a timer. The grid steps, MoveDirect and CardZoom live outside the window and outlast it, so a
// test that changes them puts back 1.0 or false at its end for the tests that follow in the same
// process. Where the clipboard matters, a FakeUi is put in scope before the window is made. Tests
// that compare positions first show the window and let Qt handle its pending events.
TEST(EditorSettingsTest, GridStepsAndMoveDirectFromTheIniFile) {
    struct Case {
        std::string body;
        double gridX, gridY;
        bool moveDirect;
    };
    // A step must be a number above zero: 0, -3 and abc all fall back to 1.0, each axis on its
    // own, so GridX=2.5 without a GridY gives 2.5 and 1.0. A decimal comma is read like a point
    // (0,5 gives 0.5), and keys under another section are ignored.
    const Case cases[] = {
        {"", 1.0, 1.0, false},
        {"[Layout Editor]\nGridX=0\nGridY=0\n", 1.0, 1.0, false},
        {"[Layout Editor]\nGridX=2.5\nMoveDirect=1\n", 2.5, 1.0, true},
        {"[Layout Editor]\nGridX=0,5\nGridY=4\nMoveDirect=0\n", 0.5, 4.0, false},
        {"[Layout Editor]\nGridX=abc\nGridY=-3\n", 1.0, 1.0, false},
        {"[Other]\nGridX=7\n", 1.0, 1.0, false},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        const auto ini = folder.write("host.ini", c.body);
        const EditorSettings s = ReadEditorSettings(ini);
        EXPECT_DOUBLE_EQ(s.gridX, c.gridX) << c.body;
        EXPECT_DOUBLE_EQ(s.gridY, c.gridY) << c.body;
        EXPECT_EQ(s.moveDirect, c.moveDirect) << c.body;
    }
    // A file that does not exist gives the default step, just as an empty one does.
    EXPECT_DOUBLE_EQ(ReadEditorSettings(folder / "missing.ini").gridX, 1.0);
}

TEST(EditorSettingsTest, WindowCreationReadsTheHostsIniAndNeverWritesIt) {
    TempFolder folder;
    const std::string body = "[Layout Editor]\nGridX=2\nGridY=3\nMoveDirect=1\n";
    const auto ini = folder.write("host.ini", body);
    // Set before the window is built, because the construction itself reads the settings: the
    // globals are checked with no further call.
    ScopedEnv env("LM_HOST_INI", ini.string());
    {
        TMain window;
        EXPECT_DOUBLE_EQ(GridStepX, 2.0);
        EXPECT_DOUBLE_EQ(GridStepY, 3.0);
        EXPECT_TRUE(MoveDirect);
        EXPECT_TRUE(window.MoveDirect1->isChecked());
        // trigger() acts like a user's choice of the item, so it flips both the check mark and the
        // global from true to false.
        window.MoveDirect1->trigger();
        EXPECT_FALSE(MoveDirect);
    }
    // Compared after the window's destructor has run, so a write at the toggle or during the
    // teardown would show up here.
    EXPECT_EQ(lm::test::ReadFileBytes(ini), body);
    GridStepX = GridStepY = 1.0;
    MoveDirect = false;
}

TEST(PasteAvailabilityTest, WhatThePasteCommandAccepts) {
    // A null pointer is a valid argument and means that there is nothing to paste.
    EXPECT_FALSE(ClipboardCanPaste(nullptr));
    QMimeData empty;
    EXPECT_FALSE(ClipboardCanPaste(&empty));
    QMimeData own;
    own.setText("RovaveVida CopyObject\t123\r\ntypshp\t");
    EXPECT_TRUE(ClipboardCanPaste(&own));
    QMimeData text;
    text.setText("hej");
    EXPECT_TRUE(ClipboardCanPaste(&text));
    QMimeData image;
    image.setImageData(QImage(4, 4, QImage::Format_RGB32));
    EXPECT_TRUE(ClipboardCanPaste(&image));
    QMimeData metafile;
    // A single byte is no real metafile, so the answer rests on the format offered and not on
    // decoding the data.
    metafile.setData("image/x-emf", QByteArray("x"));
    EXPECT_TRUE(ClipboardCanPaste(&metafile));
    QMimeData other;
    other.setData("application/x-unknown", QByteArray("x"));
    EXPECT_FALSE(ClipboardCanPaste(&other));
}

TEST(EditorWindowTest, PasteFollowsTheClipboardsChangeNotices) {
    ui::FakeUi fake;
    // Declared before the window and so destroyed after it: the window has the fake service for
    // its whole life.
    ui::ScopedUi scope(fake);
    TMain window;
    EXPECT_TRUE(window.idleInstalled());
    EXPECT_FALSE(window.Paste1->isEnabled());
    auto data = std::make_unique<QMimeData>();
    data->setText("RovaveVida CopyObject\t1\r\n");
    fake.SetClipboard(std::move(data));
    // No events are processed between the change and this check, so the notice has to reach the
    // window within SetClipboard().
    EXPECT_TRUE(window.Paste1->isEnabled());
    fake.SetClipboard(nullptr);
    EXPECT_FALSE(window.Paste1->isEnabled());
    auto image = std::make_unique<QMimeData>();
    image->setImageData(QImage(4, 4, QImage::Format_RGB32));
    fake.SetClipboard(std::move(image));
    EXPECT_TRUE(window.Paste1->isEnabled());
    // Closed, the window no longer follows the clipboard.
    window.FormClose();
    EXPECT_FALSE(window.idleInstalled());
    fake.SetClipboard(nullptr);
    // The item keeps the state that the image gave it. Had the notice still arrived, the empty
    // clipboard would have disabled it.
    EXPECT_TRUE(window.Paste1->isEnabled());
}

TEST(EditorWindowTest, RulersKeepTheirZeroOnTheCardWhileScrolling) {
    TMain window;
    window.resize(800, 560);
    window.ShowCardArea();
    window.SetCardPixelSize(3000, 2000); // larger than the view: both scroll bars
    window.show();
    // Lets the pending resize and layout events run, so that the viewport and the scroll ranges
    // have their final sizes before the origins are read.
    QApplication::processEvents();
    window.PlaceRulers();
    // Linjalx2 is the horizontal ruler and Linjalx1 the vertical one, which is easy to swap by
    // their numbers.
    const int left0 = window.Linjalx2Panel->Origin();
    const int top0 = window.Linjalx1Panel->Origin();
    window.ScrollBox1->horizontalScrollBar()->setValue(300);
    window.ScrollBox1->verticalScrollBar()->setValue(200);
    QApplication::processEvents();
    // Scrolling moves the card the other way under the view, so the zero goes with it: an origin
    // of 20 would become -280 after scrolling by 300.
    EXPECT_EQ(window.Linjalx2Panel->Origin(), left0 - 300);
    EXPECT_EQ(window.Linjalx1Panel->Origin(), top0 - 200);
    EXPECT_EQ(window.Linjalx2->Left(), left0 - 300);
    // The rulers measure the card in its own units at 4 pixels each: 3000 / 4 = 750 and 2000 / 4 =
    // 500.
    EXPECT_DOUBLE_EQ(window.Linjalx2->ActiveSz(), 750.0);
    EXPECT_DOUBLE_EQ(window.Linjalx1->ActiveSz(), 500.0);
}

TEST(EditorWindowTest, SmallCardIsCentredAndTheRulerStartsAtItsEdge) {
    TMain window;
    window.resize(1000, 700);
    window.ShowCardArea();
    window.show();
    QApplication::processEvents();
    window.PlaceRulers();
    const QWidget* viewport = window.ScrollBox1->viewport();
    const QPoint card = window.pCard->mapTo(viewport, QPoint(0, 0));
    const int spareX = viewport->width() - window.pCard->width();
    const int spareY = viewport->height() - window.pCard->height();
    // The tolerance of one pixel is for an odd spare width: 301 halves to 150 here, while the
    // layout may put the extra pixel on either side.
    EXPECT_NEAR(card.x(), spareX / 2, 1);
    EXPECT_NEAR(card.y(), spareY / 2, 1);
    const int rulerZero =
        window.Linjalx2Panel->mapTo(&window, QPoint(window.Linjalx2->Left(), 0)).x();
    // The ruler and the card have different parents, so both positions are mapped to the window
    // before they are compared.
    EXPECT_EQ(rulerZero, window.pCard->mapTo(&window, QPoint(0, 0)).x());
}

TEST(EditorWindowTest, RulersFollowTheCardWhenAZoomReCentresIt) {
    TMain window;
    window.resize(1100, 760);
    window.ShowCardArea();
    window.show();
    QApplication::processEvents();
    // The zoom items share this handler, and the item passed in decides the zoom: N2001 gives 2.0
    // and N1001 gives 1.0.
    window.N1001Click(window.N2001);
    // The new card size can set off layout work that posts further events, so several rounds are
    // run before the positions are compared.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    const int rulerZero =
        window.Linjalx2Panel->mapTo(&window, QPoint(window.Linjalx2->Left(), 0)).x();
    EXPECT_EQ(rulerZero, window.pCard->mapTo(&window, QPoint(0, 0)).x());
    const int rulerTop =
        window.Linjalx1Panel->mapTo(&window, QPoint(0, window.Linjalx1->Top())).y();
    EXPECT_EQ(rulerTop, window.pCard->mapTo(&window, QPoint(0, 0)).y());
    EXPECT_DOUBLE_EQ(window.Linjalx2->Zr(), 2.0);
    CardZoom = 1.0;
}

TEST(EditorWindowTest, ZoomItemsScaleTheCardAndCheckTheChoice) {
    TMain window;
    // This is the size at zoom 1.0, from which the zoomed sizes are worked out.
    window.SetCardPixelSize(400, 328);
    window.N1001Click(window.N2001);
    EXPECT_EQ(window.pCard->width(), 800);
    EXPECT_EQ(window.pCard->height(), 656);
    EXPECT_DOUBLE_EQ(CardZoom, 2.0);
    EXPECT_TRUE(window.N2001->isChecked());
    EXPECT_FALSE(window.N1001->isChecked());
    // Choosing the same zoom again must neither scale twice (400 * 2 stays 800, not 1600) nor
    // toggle the item's check mark off.
    window.N1001Click(window.N2001);
    EXPECT_EQ(window.pCard->width(), 800);
    EXPECT_TRUE(window.N2001->isChecked());
    window.N1001Click(window.N1001);
    EXPECT_EQ(window.pCard->width(), 400);
    EXPECT_DOUBLE_EQ(window.Linjalx2->Zr(), 1.0);
    CardZoom = 1.0;
}

TEST(EditorWindowTest, HostArgumentIsOpenedOnlyWhenItIsARegularFile) {
    TempFolder folder;
    const auto file = folder.write("kort.lma", "typcsz\twid10\thei10\t\r\n");
    EXPECT_EQ(TMain::HostLayoutArgument({"host", QString::fromStdString(file.string())}),
              file.string());
    EXPECT_EQ(TMain::HostLayoutArgument({"host", QString::fromStdString(folder.path().string())}),
              "");
    EXPECT_EQ(TMain::HostLayoutArgument({"host", "/no/such/file.lma"}), "");
    // With the program's name alone there is no second entry to read, and the answer is the empty
    // string.
    EXPECT_EQ(TMain::HostLayoutArgument({"host"}), "");
    // The path exists but is a device, so a mere test for existence would wrongly accept it.
    EXPECT_EQ(TMain::HostLayoutArgument({"host", "/dev/null"}), "");
}

// Notes the progress window's title and bar each time it is shown or repainted.
class ProgressWatch : public QObject {
public:
    std::vector<std::string> seen;

protected:
    // Sees the events of every object in the application, so the cast picks out the progress
    // window. Returning false lets each event go on to its receiver.
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = dynamic_cast<TdlgProgress*>(watched);
        if (window != nullptr && (event->type() == QEvent::Show || event->type() == QEvent::Paint))
            seen.push_back(QStringToAnsi(window->windowTitle()) + " " +
                           std::to_string(window->ProgressBar1->value()) + "/" +
                           std::to_string(window->ProgressBar1->maximum()));
        return false;
    }
};

TEST(EditorWindowTest, OpeningALayoutShowsTheProgressOfItsRecords) {
    TempFolder folder;
    const auto file = folder.write("kort.lma", "typcsz\tver4.12\twid85.60\thei53.98\t\r\n"
                                               "typcrd\tlft0.00\ttop0.00\twid10.00\thei8.00\t\r\n");
    TMain window;
    ProgressWatch watch;
    // Installed on the application because the progress window does not exist until OpenLayout()
    // is running.
    qApp->installEventFilter(&watch);
    window.OpenLayout(sys::FromNativePath(file));
    qApp->removeEventFilter(&watch);
    EXPECT_EQ(window.document().Count(), 1);
    ASSERT_FALSE(watch.seen.empty());
    // The first notice comes before any record is done, and the maximum is the file's two records,
    // not the single object they leave in the document. The \xD6 is the Cp1252 byte for Ö,
    // matching QStringToAnsi().
    EXPECT_EQ(watch.seen.front(), "\xD6ppnar layout kort.lma 0/2");
    EXPECT_NE(std::find(watch.seen.begin(), watch.seen.end(), "\xD6ppnar layout kort.lma 2/2"),
              watch.seen.end());
    EXPECT_EQ(ProgressWindow(), nullptr);
}

TEST(EditorWindowTest, TimersAndTheImageStoreFollowTheWindow) {
    // The store's numbered folder lies in a temporary folder of this test's own, where no other
    // process can take the same name after the window removed it.
    test::TempFolder temp;
    test::ScopedEnv tmpdir{"TMPDIR", temp.path().string()};
    std::filesystem::path store;
    {
        TMain window;
        EXPECT_TRUE(window.timReOpen->isActive());
        // The handler stops its own timer, so it runs once even though nothing here marks the
        // timer as single-shot.
        window.timReOpenTimer();
        EXPECT_FALSE(window.timReOpen->isActive());
        EXPECT_TRUE(window.timStart->isSingleShot());
        EXPECT_EQ(window.timStart->interval(), 200);
        int renders = 0;
        window.reRenderImageObjects = [&] { ++renders; };
        window.FormShow();
        EXPECT_TRUE(window.timStart->isActive());
        // Called directly to avoid the 200 ms wait. It has to stop the timer as well, or the
        // pending shot would render a second time.
        window.timStartTimer();
        EXPECT_EQ(renders, 1);
        EXPECT_FALSE(window.timStart->isActive());
        ASSERT_TRUE(window.document().Store().EnsureImageStore(false));
        // Copied out now, since the path is needed after the window and its document are gone.
        store = window.document().Store().Folder();
        // Puts a file in the folder, so the removal checked below has to cope with a folder that
        // is not empty.
        ASSERT_TRUE(window.document().Store().SaveToImageStore("a.bmp", "BM"));
        EXPECT_TRUE(std::filesystem::exists(store));
    }
    EXPECT_EQ(store.parent_path(), temp.path());
    EXPECT_FALSE(std::filesystem::exists(store));
}

TEST(EditorWindowTest, ClosingIsNeverRefused) {
    TMain window;
    EXPECT_TRUE(window.FormCloseQuery());
    window.show();
    EXPECT_TRUE(window.close()); // the window's own close button
    EXPECT_FALSE(window.isVisible());
    // The parts can still be read after close(), which hid the window without destroying them.
    EXPECT_EQ(window.ScrollBox1->objectName(), "ScrollBox1");
    EXPECT_EQ(window.pCard->objectName(), "pCard");
}

TEST(EditorWindowTest, TheEditingDialogHidesNewOpenAndSaveAndKeepsTheOtherTools) {
    TMain window;
    // The main bar's items: shown ones before and after.
    const auto shown = [&window] {
        QStringList names;
        for (QAction* a : window.ToolBar1->actions())
            if (a->isVisible())
                if (QWidget* w = window.ToolBar1->widgetForAction(a))
                    names << w->objectName();
        return names;
    };
    QStringList before = shown();
    ASSERT_TRUE(before.contains("btNew"));
    ASSERT_TRUE(before.contains("btUndo"));
    window.MakeEditingDialog();
    before.removeAll("btNew");
    before.removeAll("btOpen");
    before.removeAll("btSave");
    // Comparing whole lists also proves that no other tool vanished, appeared or changed its
    // place.
    EXPECT_EQ(shown(), before);
    // isHidden() tells the panel's own state. isVisible() would be false here in any case, as the
    // window is not shown.
    EXPECT_FALSE(window.paDialog->isHidden());
}

TEST(EditorWindowTest, BarcodeTypesOfferTheLibraryTypesThatAreThere) {
    ui::FakeUi fake;
    ui::ScopedUi scope{fake};
    TMain window;
    const QComboBox* types = window.propertyBar().Controls().cbBarType;
    QStringList items;
    for (int i = 0; i < types->count(); ++i)
        items << types->itemText(i);
    // The order counts too: a type added, lost or moved makes this fail.
    EXPECT_EQ(items, (QStringList{"Code39", "Interleaved2of5", "EAN128", "Code128", "Plessey",
                                  "DataMatrix"}));
}

} // namespace
} // namespace lm::editor
