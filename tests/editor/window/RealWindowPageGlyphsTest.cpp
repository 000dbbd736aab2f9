// Every tool button of the property pages shows a picture, a caption or an arrow on a real
// display (run by ctest under xvfb-run with LM_REAL_WINDOW=1; skipped elsewhere). The grabbed
// pages are written to $LM_GRAB_DIR when it is set.
#include "editor/card/Selection.h"
#include "editor/document/ObjectFactory.h"
#include "editor/properties/PropertyBar.h"
#include "editor/window/TMain.h"
#include "engine/layout/LayoutRecordsFile.h"
#include "platform/gfx/BmpCodec.h"
#include "platform/ui/FakeUi.h"
#include "tests/support/RealWindow.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QWindow>
#include <cstdlib>
#include <gtest/gtest.h>

namespace lm::editor {
namespace {

using test::RealWindows;
using test::RunEventsUntil;

// Checks by counting drawn pixels that buttons and menu items really show their pictures, not
// merely that an icon is set. The first test walks through a table: it creates and selects the
// object of a row, lets the matching property page appear, grabs it, looks at the visible tool
// buttons and counts pixels for one named button. The second pops up four menus and counts pixels
// beside the captions. Both compare with a background colour sampled from the same grab, so they
// do not depend on the theme. One window serves all rows, so the selection is cleared before each
// new object.
struct PageCase {
    const char* name;       // grab file "editor-page-<name>.png"
    const char* page;       // the notebook page shown
    const char* subPage;    // the image page's inner page, or nullptr
    const char* record;     // the selected object; "@" stands for the picture file
    const char* drawnCheck; // a button whose picture must be drawn
};

// The last two rows share the page Image and differ in the inner page. The button named last in a
// row must be visible and unchecked for that row's record, otherwise the test stops there.
const PageCase kPages[] = {
    {"text", "Text", nullptr,
     "typftx\tlft40.00\ttop30.00\twid20.00\thei5.00\tang0\tfnmArial\tfsz2.67\tfsp8\tfst0\t"
     "col0\tfxs0\tdatA\t",
     "toJustifyRight"},
    {"shape", "Shape", nullptr,
     "typshp\tlft5.00\ttop5.00\twid10.00\thei10.00\tknd0\tbcl255\tpcl0\tpsz0.5\t", "tShapeDiag2"},
    {"card", "Card", nullptr, "typcrd\tlft0.00\ttop0.00\twid50.00\thei30.00\tprn1\t", "btCardBak"},
    {"barcode", "Barcode", nullptr,
     "typbam\tlft5.00\ttop20.00\twid30.00\thei10.00\tbtpcode128\t"
     "dat123\t",
     "btBarcodeText"},
    {"datafield", "IF", nullptr,
     "typdfl\tlft1.00\ttop1.00\twid25.00\tbcl16777215\tfnmArial\tfsz2.75\tfst0\tcol0\tlon1\t"
     "lfxNamn:\tdatNamn[DB]",
     "btIFFillColor"},
    {"logo", "Image", "Logo", "typfim\tlft50.00\ttop5.00\twid20.00\thei10.00\trat1\tdat@",
     "btnOpenFile"},
    {"photo", "Image", "Photo",
     "typpho\tlft60.00\ttop1.00\twid12.00\thei16.00\tkndDB\tdatC:\\{Nr}.jpg\t", "btPhotoAdjust"},
};

void Save(const QImage& image, const std::string& name) {
    test::SaveGrab(image, QString::fromStdString(name));
}

// Pixels of Image inside Area that stand clearly apart from Background.
int PixelsApart(const QImage& image, const QRect& area, const QColor& background) {
    int n = 0;
    // Clipping keeps pixelColor inside the image. An area wholly outside leaves an empty
    // rectangle, the loops do not run and the result is 0.
    const QRect r = area.intersected(image.rect());
    // bottom() and right() of a QRect are the last pixels inside it, hence <=. A top of 5 and a
    // height of 20 give a bottom of 24.
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The three differences are added before the comparison, which then yields 0 or 1.
            // Differences of 30, 30 and 30 make 90 and do not count; 31, 30 and 30 do.
            n += std::abs(c.red() - background.red()) + std::abs(c.green() - background.green()) +
                     std::abs(c.blue() - background.blue()) >
                 90;
        }
    return n;
}

// Shows the window with its card area at Size; true once it is on the screen.
bool ShowForReal(TMain& window, QSize size) {
    window.ShowCardArea();
    window.resize(size);
    window.show();
    window.activateWindow();
    // Being exposed is enough here, since these tests send no keys or clicks; they do not wait for
    // the window to become active.
    return RunEventsUntil(
        [&] { return window.windowHandle() != nullptr && window.windowHandle()->isExposed(); });
}

TEST(RealWindow, EveryPropertyPageButtonShowsAPictureACaptionOrAnArrow) {
    if (!RealWindows())
        GTEST_SKIP() << "needs a display (run under xvfb-run with LM_REAL_WINDOW=1)";
    // Declared before the window and so removed after it, which keeps the picture file there for
    // as long as the logo object may need it.
    QTemporaryDir dir;
    const std::string bmp = dir.filePath("logo.bmp").toStdString();
    gfx::Bitmap picture(40, 20);
    picture.Fill(0x3060C0);
    const std::vector<std::uint8_t> bytes = gfx::WriteBmp(picture);
    WriteFileAtomically(bmp, std::string(bytes.begin(), bytes.end()));

    ui::FakeUi fake;
    ui::ScopedUi scoped{fake};
    TMain window;
    ASSERT_TRUE(ShowForReal(window, QSize(1400, 760)));

    for (const PageCase& page : kPages) {
        SCOPED_TRACE(page.name);
        std::string record = page.record;
        // Replaces the first @ alone, which suits the logo record; records without one go through
        // unchanged.
        if (const std::size_t at = record.find('@'); at != std::string::npos)
            record.replace(at, 1, bmp);
        LayoutObject* object = CreateLayoutObject(window.document(), record);
        ASSERT_NE(object, nullptr);
        window.selection().ClearSelection();
        window.selection().SelectObject(object);
        // Gives the page time to change and paint before it is grabbed.
        RunEventsUntil([] { return false; }, 200);
        QWidget* shown = window.nbObjVal->currentWidget();
        ASSERT_EQ(shown->objectName().toStdString(), page.page);
        if (page.subPage != nullptr) {
            // The page Image has a notebook of its own, so the outer page alone does not tell logo
            // and photo apart.
            ASSERT_EQ(window.propertyBar().Controls().nbImage->currentWidget()->objectName(),
                      QLatin1String(page.subPage));
        }

        // This one grab serves both the saved file and the pixel count, so later positions must be
        // in the coordinates of nbObjVal.
        const QImage grab = window.nbObjVal->grab().toImage();
        Save(grab, std::string("editor-page-") + page.name + ".png");
        int buttons = 0;
        for (QToolButton* b : shown->findChildren<QToolButton*>()) {
            // The search also finds buttons on inner pages that are not shown, and those are not
            // judged.
            if (!b->isVisible())
                continue;
            ++buttons;
            const bool picture = !b->icon().isNull();
            EXPECT_TRUE(picture || !b->text().isEmpty() || b->arrowType() != Qt::NoArrow)
                << b->objectName().toStdString() << " is blank";
            if (picture) {
                // The whole icon fits into the button.
                EXPECT_GE(b->width(), b->iconSize().width()) << b->objectName().toStdString();
                EXPECT_GE(b->height(), b->iconSize().height()) << b->objectName().toStdString();
            }
        }
        EXPECT_GE(buttons, 1);

        auto* drawn = shown->findChild<QToolButton*>(QLatin1String(page.drawnCheck));
        ASSERT_NE(drawn, nullptr);
        ASSERT_TRUE(drawn->isVisible());
        // A checked button may be drawn with another face, and that could pass for a picture in
        // the count.
        ASSERT_FALSE(drawn->isChecked());
        // Moves the button's corner into the coordinates of the grab. A button at 4, 3 in a page
        // that lies at 10, 30 in the notebook starts at 14, 33.
        const QRect area(drawn->mapTo(window.nbObjVal, QPoint(0, 0)), drawn->size());
        // One pixel in from the corner lies on the button's face, clear of a centred picture.
        const QColor background = grab.pixelColor(area.topLeft() + QPoint(1, 1));
        // A flat button without a picture draws nothing but its face.
        EXPECT_GE(PixelsApart(grab, area, background), 20) << page.drawnCheck;
    }
}

TEST(RealWindow, PictureMenusShowEveryItemsPicture) {
    if (!RealWindows())
        GTEST_SKIP() << "needs a display (run under xvfb-run with LM_REAL_WINDOW=1)";
    ui::FakeUi fake;
    ui::ScopedUi scoped{fake};
    TMain window;
    ASSERT_TRUE(ShowForReal(window, QSize(1200, 760)));
    const std::pair<QMenu*, const char*> menus[] = {{window.pmDbImageAdjust, "position"},
                                                    {window.pbDbImageType, "photo-kind"},
                                                    {window.pmImageFX, "effect"},
                                                    {window.pmObject, "object"}};
    for (const auto& [menu, name] : menus) {
        SCOPED_TRACE(name);
        // popup() returns at once, where exec() would wait for the menu to close, so the test can
        // go on to grab it.
        menu->popup(window.mapToGlobal(QPoint(100, 100)));
        ASSERT_TRUE(RunEventsUntil([&] { return menu->isVisible(); }));
        RunEventsUntil([] { return false; }, 200);
        const QImage grab = menu->grab().toImage();
        Save(grab, std::string("editor-menu-") + name + ".png");
        int pictures = 0;
        for (QAction* item : menu->actions()) {
            // Items the selection does not offer are hidden; they draw nothing.
            if (item->icon().isNull() || !item->isVisible())
                continue;
            ++pictures;
            // The picture stands left of the caption.
            const QRect place = menu->actionGeometry(item);
            // A strip at the left end of the row, slightly wider than it is high: a row 24 pixels
            // high gives 28 x 24.
            const QRect picture(place.left(), place.top(), place.height() + 4, place.height());
            const QColor background = grab.pixelColor(place.right() - 2, place.top() + 1);
            EXPECT_GE(PixelsApart(grab, picture, background), 15) << item->text().toStdString();
        }
        // Keeps a menu from passing when its items have lost their icons and the loop has skipped
        // them all.
        EXPECT_GE(pictures, 3);
        menu->close();
    }
}

} // namespace
} // namespace lm::editor
