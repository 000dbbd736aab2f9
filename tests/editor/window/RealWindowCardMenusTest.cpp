// The object menu, the grey area beside the card and the align button on a real display (run
// by ctest under xvfb-run with LM_REAL_WINDOW=1; skipped elsewhere): what the menu offers for
// the selection, what a click beside the card does, and the picture the align button keeps.
// The grabbed menus and buttons are written to $LM_GRAB_DIR when it is set.
#include "editor/card/CardInput.h"
#include "editor/card/Selection.h"
#include "editor/dialogs/dlgTextAsLabel.h"
#include "editor/document/ObjectFactory.h"
#include "editor/window/RulerMarker.h"
#include "tests/editor/window/RealCard.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace lm::editor {
namespace {

using test::RealCard;
using test::RealWindows;

// Drives a shown editor window with real mouse clicks and checks what the object menu, the grey
// area and the align button do. Objects start as tab-separated records, go through MenuWindow::Add
// into the window's document, and are then picked by clicking the middle of their controls. Popup
// menus are opened by a right click or a button click and read or clicked while they are shown.
// Where a modal dialog follows, its handler is queued on the fake UI before the click that brings
// it up. Each window the tests build is fresh, so no selection or tool choice carries over.
const char* kShape = "typshp\tlft10.00\ttop10.00\twid10.00\thei10.00\tbcl-1\tpcl0\tpsz0.25\tknd0\t";
// With the shape at 10 to 20 mm from the left, the text at 30 to 50 and the photo at 60 to 72, the
// controls do not overlap. A click on the middle of one therefore cannot land on another; keep
// this when changing a place or size.
const char* kText = "typftx\tlft30.00\ttop10.00\twid20.00\thei5.00\tang0\tfnmArial\tfsz2.67\t"
                    "fsp8\tfst0\tcol0\tfxs0\tdatHej\t";
const char* kPhoto = "typpho\tlft60.00\ttop10.00\twid12.00\thei16.00\tkndDB\tdatC:\\{Nr}.jpg\t";

// Pixels of Image that stand clearly apart from Background.
int PixelsApart(const QImage& image, const QColor& background) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The whole sum is compared with 120, and the result adds 0 or 1. Against a background
            // of 240, 240, 240 a pixel of 200, 200, 200 differs by 120 and is not counted, while
            // 199, 199, 199 differs by 123 and is.
            n += std::abs(c.red() - background.red()) + std::abs(c.green() - background.green()) +
                     std::abs(c.blue() - background.blue()) >
                 120;
        }
    return n;
}

// The base is built first, so the window is already shown when the members here come to life. The
// pointers in objects are kept for lookup only, and nothing here deletes them.
struct MenuWindow : RealCard {
    QTemporaryDir dir;
    std::vector<LayoutObject*> objects;

    // The order of the calls gives the index in objects, which the menu test uses to name its
    // selections.
    LayoutObject* Add(const std::string& record) {
        LayoutObject* o = CreateLayoutObject(window.document(), record);
        objects.push_back(o);
        return o;
    }
    // The file lasts as long as dir does. A second call writes the same logo.bmp again.
    std::string Picture() const { return test::WritePicture(dir, 40, 20); }
    // Left click on the first, Shift-clicks on the others.
    void Select(const std::vector<LayoutObject*>& chosen) {
        // The plain first click starts the selection and the Shift-clicks extend it: for text and
        // shape, the text is clicked plainly and the shape with Shift. An empty list clicks
        // nothing and leaves the selection as it was.
        for (std::size_t i = 0; i < chosen.size(); ++i)
            QTest::mouseClick(card(), Qt::LeftButton, i == 0 ? Qt::NoModifier : Qt::ShiftModifier,
                              test::MiddleOf(chosen[i]));
        Settle();
    }
};

TEST(RealWindow, TheObjectMenuOffersThePictureExportAndTheLeadingTextOnlyForTheirObject) {
    if (!RealWindows())
        GTEST_SKIP() << "needs a display (run under xvfb-run with LM_REAL_WINDOW=1)";
    struct Case {
        const char* name;
        std::vector<int> selected; // 0 picture, 1 photo, 2 text, 3 shape
        bool exportImage;
        bool labelText;
    };
    // The last row holds a text as well, yet expects no leading text item: the item belongs to a
    // text selected alone.
    const Case cases[] = {
        {"picture", {0}, true, false},
        {"photo", {1}, false, false},
        {"text", {2}, false, true},
        {"shape", {3}, false, false},
        {"text and shape", {2, 3}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuWindow w;
        ASSERT_TRUE(w.ok);
        // The four Add calls must keep the order picture, photo, text, shape, because
        // Case::selected indexes objects by it.
        w.Add("typfim\tlft5.00\ttop40.00\twid20.00\thei10.00\tdat" + w.Picture() + "\t");
        w.Add(kPhoto);
        w.Add(kText);
        w.Add(kShape);
        std::vector<LayoutObject*> chosen;
        for (const int i : c.selected)
            chosen.push_back(w.objects[static_cast<std::size_t>(i)]);
        w.Select(chosen);
        // A click that missed would make the menu checks below speak about another selection, so
        // the case stops here.
        ASSERT_EQ(w.window.selection().Count(), static_cast<int>(chosen.size()));
        QMenu& menu = *w.window.pmObject;
        QTest::mouseClick(w.card(), Qt::RightButton, {}, test::MiddleOf(chosen.front()));
        // This line is reached with the menu still open because the right click returns at once. A
        // menu that ran its own loop would hold the test at the click; ChooseFromMenu copes with
        // that by polling from a timer.
        ASSERT_TRUE(test::RunEventsUntil([&] { return menu.isVisible(); }));
        RealCard::Settle();
        test::SaveGrab(menu.grab().toImage(),
                       QStringLiteral("editor-object-menu-%1.png").arg(QLatin1String(c.name)));
        ASSERT_NE(w.window.miLabelText, nullptr);
        EXPECT_EQ(w.window.miExportImage->isVisible(), c.exportImage);
        // The separator has to come and go with its item, or the menu would show a stray line.
        EXPECT_EQ(w.window.miExportImageSeparator->isVisible(), c.exportImage);
        EXPECT_EQ(w.window.miLabelText->isVisible(), c.labelText);
        EXPECT_EQ(w.window.miLabelTextSeparator->isVisible(), c.labelText);
        // What the menu draws: an item shown has its place in it.
        EXPECT_EQ(!menu.actionGeometry(w.window.miExportImage).isEmpty(), c.exportImage);
        EXPECT_EQ(!menu.actionGeometry(w.window.miLabelText).isEmpty(), c.labelText);
        if (c.exportImage) {
            // Its picture stands left of its caption.
            const QImage grab = menu.grab().toImage();
            const QRect place = menu.actionGeometry(w.window.miExportImage);
            // The sample comes from the item's own row, close to its right edge, so the comparison
            // does not depend on the colours of the display's theme.
            const QColor background = grab.pixelColor(place.right() - 2, place.top() + 1);
            EXPECT_GT(PixelsApart(
                          grab.copy(place.left(), place.top(), place.height() + 4, place.height()),
                          background),
                      15);
        }
        // The menu belongs to a window that is destroyed at the end of this pass, so it is closed
        // and seen to be gone first.
        menu.close();
        EXPECT_TRUE(test::RunEventsUntil([&] { return !menu.isVisible(); }));
    }
}

TEST(RealWindow, TheLeadingTextItemSetsTheDataFieldTheTextLeads) {
    if (!RealWindows())
        GTEST_SKIP() << "needs a display (run under xvfb-run with LM_REAL_WINDOW=1)";
    MenuWindow w;
    ASSERT_TRUE(w.ok);
    // The names are set before the dialog opens, since its list is searched for one of them with
    // [DB] added.
    w.window.document().DataFields().fields = {"Namn", "Nummer"};
    LayoutObject* text = w.Add(kText);
    w.Select({text});
    // The handler must be queued before the menu is used, as the dialog comes up as a result of
    // the click on the item.
    w.fake.ExpectModal([](QDialog& d) {
        auto& form = dynamic_cast<TdlgTextAsLabel&>(d);
        // findText gives -1 for a missing entry, and 0 would be the first one, so Nummer[DB] must
        // be found further down the list.
        const int at = form.cbFields->findText(QStringLiteral("Nummer[DB]"));
        EXPECT_GT(at, 0);
        form.cbFields->setCurrentIndex(at);
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(test::ChooseFromMenu(*w.window.pmObject, w.window.miLabelText, [&] {
        QTest::mouseClick(w.card(), Qt::RightButton, {}, test::MiddleOf(text));
    }));
    w.fake.Verify();
    EXPECT_EQ(text->StoredValue("dbl"), "Nummer[DB]");
}

TEST(RealWindow, AClickBesideTheCardClearsTheSelectionAndPressesThePointer) {
    if (!RealWindows())
        GTEST_SKIP() << "needs a display (run under xvfb-run with LM_REAL_WINDOW=1)";
    MenuWindow w;
    ASSERT_TRUE(w.ok);
    LayoutObject* shape = w.Add(kShape);
    QWidget* beside = w.window.pCard->parentWidget();
    // geometry() is in the parent's coordinates, which are those the click on the parent needs. A
    // card at 30, 30 gives the point 20, 20.
    const QPoint grey = w.window.pCard->geometry().topLeft() - QPoint(10, 10);
    ASSERT_GE(grey.x(), 0);
    // No child at the point means that the parent itself receives the click.
    ASSERT_EQ(beside->childAt(grey), nullptr);

    // With a selection: it is cleared and the markers go.
    w.Select({shape});
    // These two preconditions give the checks after the click their meaning: there was a selection
    // to clear and a marker to hide.
    ASSERT_EQ(w.window.selection().Count(), 1);
    ASSERT_TRUE(w.window.ImPosLeftTop->Visible());
    QTest::mouseClick(beside, Qt::LeftButton, {}, grey);
    RealCard::Settle();
    EXPECT_EQ(w.window.selection().Count(), 0);
    EXPECT_EQ(w.window.FCurrentObject(), nullptr);
    EXPECT_FALSE(w.window.ImPosLeftTop->Visible());
    EXPECT_TRUE(w.window.ToolButton1->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(w.window.eTrap));

    // With an object tool chosen: no object is left, and the next click on the card places
    // nothing.
    QTest::mouseClick(w.window.btShape, Qt::LeftButton);
    RealCard::Settle();
    ASSERT_TRUE(w.window.btShape->isChecked());
    QTest::mouseMove(beside, grey);
    QTest::mouseClick(beside, Qt::LeftButton, {}, grey);
    RealCard::Settle();
    EXPECT_EQ(w.window.document().Count(), 1);
    EXPECT_EQ(w.window.input().FCurrentTool, kPointerTool);
    EXPECT_TRUE(w.window.ToolButton1->isChecked());
    EXPECT_FALSE(w.window.btShape->isChecked());
    // The card is 400 x 320 pixels for 100 x 80 mm, so 4 pixels to the mm. The point lies at 75 x
    // 62.5 mm, well clear of the shape, which ends at 20 mm both ways.
    const QPoint empty(300, 250);
    QTest::mouseMove(w.card(), empty);
    RealCard::Settle();
    QTest::mouseClick(w.card(), Qt::LeftButton, {}, empty);
    RealCard::Settle();
    // The count is still the one shape added at the start. Had the shape tool stayed active, this
    // click could have placed a second.
    EXPECT_EQ(w.window.document().Count(), 1);
    test::SaveGrab(w.window.grab().toImage(), QStringLiteral("editor-click-beside-card.png"));
}

TEST(RealWindow, TheAlignButtonShowsThePictureOfTheAlignmentLastChosen) {
    if (!RealWindows())
        GTEST_SKIP() << "needs a display (run under xvfb-run with LM_REAL_WINDOW=1)";
    MenuWindow w;
    ASSERT_TRUE(w.ok);
    LayoutObject* a = w.Add(kShape);
    LayoutObject* b = w.Add(kText);
    w.Select({a, b});
    QToolButton* align = w.window.btAlign;
    ASSERT_TRUE(align->isEnabled());
    const QColor face = align->palette().color(QPalette::Button);
    for (QAction* item : w.window.pmAlign->actions()) {
        const int tag = item->data().toInt();
        // Entries without a number, such as separators, give 0 from toInt and are passed over
        // here.
        if (tag < 4001 || tag > 4014)
            continue;
        SCOPED_TRACE(item->text().toStdString());
        EXPECT_FALSE(item->icon().isNull());
        EXPECT_TRUE(test::ChooseFromMenu(
            *w.window.pmAlign, item,
            [&] {
                // Three pixels from the right edge is inside the arrow part, which opens the menu;
                // a click further left would land on the icon's part.
                QTest::mouseClick(align, Qt::LeftButton, {},
                                  QPoint(align->width() - 3, align->height() / 2));
            },
            tag == 4001 ? QStringLiteral("editor-align-menu.png") : QString()));
        RealCard::Settle();
        // The button itself carries the number of the last choice, and must follow it on each pass
        // of the loop.
        EXPECT_EQ(align->property("tag").toInt(), tag);
        EXPECT_FALSE(align->icon().isNull());
        // The icon's part of the button draws a picture, not an empty square.
        const QImage button = align->grab().toImage();
        const int iconWidth = align->width() - 14; // without the arrow part
        EXPECT_GT(PixelsApart(button.copy(0, 0, iconWidth, button.height()), face), 20);
        if (tag == 4003)
            test::SaveGrab(button, QStringLiteral("editor-align-button-right.png"));
    }
}

} // namespace
} // namespace lm::editor
