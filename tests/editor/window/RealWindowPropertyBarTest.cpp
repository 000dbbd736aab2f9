// The editor window's floating slider, rotation menu, data box menu, background menu, order
// button colours and image page on a real display (run by ctest under xvfb-run with
// LM_REAL_WINDOW=1; skipped elsewhere). The grabbed pictures are written to $LM_GRAB_DIR when it
// is set.
#include "editor/card/Selection.h"
#include "editor/document/ObjectFactory.h"
#include "editor/properties/ColorCombo.h"
#include "editor/properties/InsertFieldMenu.h"
#include "editor/properties/PropertyBar.h"
#include "editor/window/TMain.h"
#include "engine/layout/LayoutRecordsFile.h"
#include "platform/gfx/BmpCodec.h"
#include "platform/ui/FakeUi.h"
#include "platform/ui/GraphicContainer.h"
#include "tests/editor/window/ShownWindow.h"
#include "tests/support/RealWindow.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFontMetrics>
#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QSlider>
#include <QStackedWidget>
#include <QStyleOptionComboBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>
#include <cstdlib>
#include <gtest/gtest.h>

namespace lm::editor {
namespace {

using test::RealWindows;
using test::RunEventsUntil;

// Opens the editor's pop-up parts on a real display and measures them by geometry and by pixels.
// The tests share a pattern: build a ShownWindow, add an object from a record, select it so that
// its property page appears, trigger the widget, let events run, then grab and check. Small
// helpers count pixels by colour, compare captions with the space given to them and send context
// menu events. Waiting comes before grabbing throughout, since a widget can be visible before it
// has been painted.
void Save(const QImage& image, const char* name) {
    test::SaveGrab(image, QString::fromUtf8(name));
}

// Pixels of Image inside Area that are near Colour.
int PixelsNear(const QImage& image, const QRect& area, const QColor& colour) {
    int n = 0;
    // Clipping keeps the pixel reads inside the image. If nothing overlaps, the loops do not run
    // and the result is 0.
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Each channel may differ by at most 7, which tolerates slight shading: against white,
            // 248 counts and 247 does not. The comparison yields 0 or 1, which is added to the
            // count.
            n += std::abs(c.red() - colour.red()) < 8 && std::abs(c.green() - colour.green()) < 8 &&
                 std::abs(c.blue() - colour.blue()) < 8;
        }
    return n;
}

// Pixels of Image inside Area whose blue stands well above their red.
int Bluish(const QImage& image, const QRect& area) {
    int n = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // White, grey and black have equal channels and are not counted. With red at 100, blue
            // must be at least 141.
            n += c.blue() > c.red() + 40;
        }
    return n;
}

// Every item's caption fits into the menu as it is drawn.
void ExpectCaptionsFit(QMenu& menu) {
    const QFontMetrics metrics(menu.font());
    for (QAction* item : menu.actions()) {
        // A separator has no caption to measure.
        if (item->isSeparator())
            continue;
        const QRect place = menu.actionGeometry(item);
        // The ampersand marks the shortcut letter and is not drawn as such, so it is taken out
        // before measuring. text() returns a copy, so the action keeps its caption.
        EXPECT_GE(place.width(), metrics.horizontalAdvance(item->text().remove('&')))
            << item->text().toStdString();
        // Width alone would not notice an item that lies partly outside the menu.
        EXPECT_TRUE(menu.rect().contains(place)) << item->text().toStdString();
    }
}

// Delivers the event directly to the widget, with the point in both widget and screen coordinates.
// sendEvent returns after the handler has run, so the event may live on the stack; the callers
// still wait for the menu to become visible.
void ContextClick(QWidget* widget, QPoint at) {
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &event);
}

using Shown = test::ShownWindow;

TEST(RealWindow, FloatingSliderOpensWholeUnderTheToleranceButton) {
    if (!RealWindows())
        GTEST_SKIP() << "needs a display (run under xvfb-run with LM_REAL_WINDOW=1)";
    Shown s;
    ASSERT_TRUE(s.ok);
    // The record's tpt40 is the value the slider must show once it opens.
    LayoutObject* image =
        s.Add("typfim\tlft5.00\ttop5.00\twid40.00\thei20.00\ttrp7\ttpt40\tdat" + s.Picture());
    ASSERT_NE(image, nullptr);
    s.window.selection().SelectObject(image);
    QToolButton* button = s.window.propertyBar().Controls().btTolerance;
    ASSERT_TRUE(button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(s.window.paFloating->isVisible());
    // The condition is never true, so this simply handles events until the time limit, giving the
    // panel time to be painted before the grab.
    RunEventsUntil([] { return false; }, 200);
    EXPECT_EQ(s.window.tbFloating->value(), 40);
    const QImage grab = s.window.grab().toImage();
    Save(grab, "editor-floating-slider.png");
    const QRect panel = s.window.paFloating->geometry();
    EXPECT_TRUE(s.window.rect().contains(panel));
    EXPECT_GE(panel.width(), 180);
    // The slider's geometry is relative to the panel, while the panel's is relative to the window.
    // Shifting by the panel's corner brings both into window coordinates.
    EXPECT_TRUE(panel.contains(s.window.tbFloating->geometry().translated(panel.topLeft())));
    // The slider's groove and handle differ from the panel's face.
    const QColor face = s.window.paFloating->palette().color(QPalette::Window);
    // A border of 4 pixels is left out on each side, so the frame cannot pass for content. For a
    // panel of 180 by 30 the inner area is 172 by 22, or 3784 pixels; if all of them had the face
    // colour, no slider would have been drawn.
    EXPECT_LT(PixelsNear(grab, panel.adjusted(4, 4, -4, -4), face),
              (panel.width() - 8) * (panel.height() - 8));
    Save(s.window.paFloating->grab().toImage(), "editor-floating-slider-panel.png");
    // Moving the focus elsewhere must close the panel, and the hiding is polled for because it may
    // need events to run.
    s.window.eTrap->setFocus();
    EXPECT_TRUE(RunEventsUntil([&] { return !s.window.paFloating->isVisible(); }));
}

TEST(RealWindow, RotationAndFieldMenusShowEveryCaptionWhole) {
    if (!RealWindows())
        GTEST_SKIP() << "needs a display (run under xvfb-run with LM_REAL_WINDOW=1)";
    Shown s;
    ASSERT_TRUE(s.ok);
    LayoutObject* text = s.Add("typftx\tlft40.00\ttop30.00\twid20.00\thei5.00\tang0\tfnmArial\t"
                               "fsz2.67\tfsp8\tfst0\tcol0\tfxs0\tdatA\t");
    ASSERT_NE(text, nullptr);
    s.window.selection().SelectObject(text);
    ContextClick(s.window.btRotLeft, QPoint(4, 4));
    ASSERT_TRUE(RunEventsUntil([&] { return s.window.pmRotPos->isVisible(); }));
    RunEventsUntil([] { return false; }, 200);
    Save(s.window.pmRotPos->grab().toImage(), "editor-rotation-menu.png");
    ExpectCaptionsFit(*s.window.pmRotPos);
    // Closed before going on, so the open popup does not stand in the way of the next menu.
    s.window.pmRotPos->close();

    // The photo has to be selected alone; together with the text it would be a mixed selection.
    s.window.selection().ClearSelection();
    LayoutObject* photo =
        s.Add("typpho\tlft60.00\ttop1.00\twid12.00\thei16.00\tkndDB\tdatC:\\{Nr}.jpg\t");
    ASSERT_NE(photo, nullptr);
    s.window.selection().SelectObject(photo);
    RunEventsUntil([] { return false; }, 200);
    QTextEdit* box = s.window.propertyBar().Controls().rePhotoData;
    ASSERT_TRUE(box->isVisible());
    const QImage page = s.window.nbObjVal->grab().toImage();
    Save(page, "editor-image-page.png");
    // The whole page bar is inside the notebook.
    const QToolBar* bar = s.window.propertyBar().Controls().tbImage;
    // mapTo gives the bar's corner in the notebook's coordinates, however deeply the bar is
    // nested. A bar cut off at the notebook's edge fails here.
    EXPECT_TRUE(s.window.nbObjVal->rect().contains(
        QRect(bar->mapTo(s.window.nbObjVal, QPoint(0, 0)), bar->size())));
    // A text edit is a scroll area whose viewport receives the mouse, so the event goes there, as
    // a real click would.
    ContextClick(box->viewport(), QPoint(5, 5));
    ASSERT_TRUE(RunEventsUntil([&] { return s.window.pmInsertField->isVisible(); }));
    RunEventsUntil([] { return false; }, 200);
    Save(s.window.pmInsertField->grab().toImage(), "editor-field-menu.png");
    ExpectCaptionsFit(*s.window.pmInsertField);
    EXPECT_TRUE(s.window.insertFieldMenu().Infogadataflt1->isEnabled());
    s.window.pmInsertField->close();
}

// The text field of a drop-down list holds its longest item text, after the swatch in a colour
// box.
void ExpectItemsFit(QComboBox& box) {
    QStyleOptionComboBox option;
    // initFrom fills in only the general widget state, so the combo box's own field, editable, is
    // set by hand. The style then reports the room left for text beside the arrow.
    option.initFrom(&box);
    option.editable = false;
    const QRect field = box.style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                    QStyle::SC_ComboBoxEditField, &box);
    // Colour boxes draw a swatch ahead of the text, so their items need kColorItemTextLeft more
    // pixels than the text itself.
    const bool colour = dynamic_cast<ColorCombo*>(&box) != nullptr;
    const QFontMetrics metrics(box.font());
    for (int i = 0; i < box.count(); ++i) {
        QString text = box.itemText(i);
        // For "#9:Uppe till höger" only "Uppe till höger" is measured. Plain colour names and the
        // items of other boxes are measured as they are.
        if (colour && text.startsWith('#'))
            text = text.section(':', 1); // corner samples show the text after "#n:"
        EXPECT_GE(field.width(),
                  (colour ? kColorItemTextLeft : 0) + metrics.horizontalAdvance(text))
            << box.objectName().toStdString() << ": " << text.toStdString();
    }
}

TEST(RealWindow, DropDownListsShowTheirLongestItemWhole) {
    if (!RealWindows())
        GTEST_SKIP() << "needs a display (run under xvfb-run with LM_REAL_WINDOW=1)";
    Shown s;
    ASSERT_TRUE(s.ok);
    // One record for each property page to be measured: a shape, a picture and a bar code.
    const std::string pages[] = {
        "typshp\tlft10.00\ttop10.00\twid20.00\thei10.00\tbcl-1\tpcl-1\tpsz0.25\tknd0\t",
        "typfim\tlft5.00\ttop5.00\twid40.00\thei20.00\ttrp7\ttpt40\tdat" + s.Picture(),
        "typbam\tlft4.00\ttop34.00\twid40.00\thei12.00\tbtpInterleaved2of5\tang0\ttdt12\tchk0\t"
        "dat12\t",
    };
    int checked = 0;
    for (const std::string& record : pages) {
        s.window.selection().ClearSelection();
        s.window.selection().SelectObject(s.Add(record));
        RunEventsUntil([] { return false; }, 200);
        // Characters 3 to 5 of the record are the type code, so "typshp" gives
        // editor-boxes-shp.png.
        const QString name = QString::fromStdString("editor-boxes-" + record.substr(3, 3) + ".png");
        test::SaveGrab(s.window.nbObjVal->grab().toImage(), name);
        for (QComboBox* box : s.window.findChildren<QComboBox*>()) {
            // The search covers the whole window, including pages that are hidden now, so only
            // boxes on screen are measured. Editable ones are left out, as ExpectItemsFit measures
            // a list that is not editable.
            if (!box->isVisible() || box->isEditable())
                continue;
            SCOPED_TRACE(box->objectName().toStdString());
            ExpectItemsFit(*box);
            ++checked;
        }
    }
    EXPECT_EQ(s.window.propertyBar().Controls().cbShapeBrushColor->currentText(), "(Ingen)");
    // Guards against passing with nothing measured, for example if no page had appeared. A box
    // seen with several records counts each time.
    EXPECT_GE(checked, 5); // pen, fill, transparent colour, bar type, check digit
}

TEST(RealWindow, BackgroundMenuOpensWholeOnARightClickOfTheCard) {
    if (!RealWindows())
        GTEST_SKIP() << "needs a display (run under xvfb-run with LM_REAL_WINDOW=1)";
    Shown s;
    ASSERT_TRUE(s.ok);
    // The background is named before the menu opens, and the export item is expected to be enabled
    // below.
    s.window.document().Header().FBackgroundName = "kort.bmp";
    const QPoint empty(s.window.pCard->width() / 2, s.window.pCard->height() / 2);
    // The click must reach the card itself; an object at its centre would receive it instead.
    ASSERT_EQ(s.window.pCard->ControlAtPos(empty.x(), empty.y()), nullptr);
    QTest::mouseClick(s.window.pCard, Qt::RightButton, {}, empty);
    ASSERT_TRUE(RunEventsUntil([&] { return s.window.pmBg->isVisible(); }));
    RunEventsUntil([] { return false; }, 200);
    Save(s.window.pmBg->grab().toImage(), "editor-background-menu.png");
    ExpectCaptionsFit(*s.window.pmBg);
    EXPECT_TRUE(s.window.miExportBackground->isEnabled());
    // The menu opens at the click, on the screen.
    const QPoint at = s.window.pCard->mapToGlobal(empty);
    // The distance is the sum of the horizontal and vertical offsets: 2 and 2 pass, 3 and 2 do
    // not. This leaves room for a menu frame of a pixel or two.
    EXPECT_LE((s.window.pmBg->geometry().topLeft() - at).manhattanLength(), 4);
    EXPECT_TRUE(s.window.screen()->geometry().contains(s.window.pmBg->geometry()));
    s.window.pmBg->close();
}

TEST(RealWindow, OrderButtonsAreDrawnInTheHighlightUnderTheMouse) {
    if (!RealWindows())
        GTEST_SKIP() << "needs a display (run under xvfb-run with LM_REAL_WINDOW=1)";
    Shown s;
    ASSERT_TRUE(s.ok);
    // The button must be enabled for the hover check, which the assertion below confirms after the
    // shape is selected.
    s.window.selection().SelectObject(
        s.Add("typshp\tlft10.00\ttop10.00\twid20.00\thei10.00\tbcl-1\tpcl0\tpsz0.25\tknd0\t"));
    QToolButton* front = s.window.shToFront;
    ASSERT_TRUE(front->isEnabled());
    // Without a position, the mouse goes to the centre of the button.
    QTest::mouseMove(front);
    RunEventsUntil([] { return false; }, 200);
    const QImage grab = s.window.ToolBar1->grab().toImage();
    Save(grab, "editor-order-hover.png");
    // The picture is of the toolbar, so both button areas are converted to the toolbar's
    // coordinates.
    const QRect frontArea(front->mapTo(s.window.ToolBar1, QPoint(0, 0)), front->size());
    const QRect backArea(s.window.shToBack->mapTo(s.window.ToolBar1, QPoint(0, 0)),
                         s.window.shToBack->size());
    // The style draws its hover face over the highlight: the front button is blue where the
    // back one is white (both glyphs hold some blue of their own).
    const int quarter = frontArea.width() * frontArea.height() / 4;
    // Comparing the two buttons cancels out the blue in their glyphs. For a button of 24 by 24,
    // quarter is 144: the front one needs more than 144 extra bluish pixels and fewer than 36 near
    // white, while the back one needs more than 144 near white.
    EXPECT_GT(Bluish(grab, frontArea), Bluish(grab, backArea) + quarter);
    EXPECT_GT(PixelsNear(grab, backArea, Qt::white), quarter);
    EXPECT_LT(PixelsNear(grab, frontArea, Qt::white), quarter / 4);
}

} // namespace
} // namespace lm::editor
