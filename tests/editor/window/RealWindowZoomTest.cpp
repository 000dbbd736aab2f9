// A zoom chosen from the zoom button's menu on a real display (run by ctest under xvfb-run with
// LM_REAL_WINDOW=1; skipped elsewhere): the selection frames and the rulers' markers take the
// objects' new bounds, and every way of moving or sizing the selection works from there. The
// grabbed cards are written to $LM_GRAB_DIR when it is set.
#include "editor/card/CardInput.h"
#include "editor/card/Selection.h"
#include "editor/dialogs/dlgMove.h"
#include "editor/document/Measures.h"
#include "editor/document/ObjectFactory.h"
#include "editor/window/RulerPanel.h"
#include "platform/text/Locale.h"
#include "tests/editor/window/RealCard.h"

#include <QApplication>
#include <QLineEdit>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace lm::editor {
namespace {

using test::RealCard;
using test::RealWindows;

// 10 x 10 mm at (10, 10) and at (30, 20).
const char* kFirst = "typshp\tlft10.00\ttop10.00\twid10.00\thei10.00\tbcl-1\tpcl0\tpsz0.25\tknd0\t";
const char* kSecond =
    "typshp\tlft30.00\ttop20.00\twid10.00\thei10.00\tbcl-1\tpcl0\tpsz0.25\tknd0\t";

struct Zoomed : RealCard {
    char separator = DecimalSeparator();
    LayoutObject* a = nullptr;
    LayoutObject* b = nullptr;
    Zoomed() {
        SetDecimalSeparator('.');
        a = CreateLayoutObject(window.document(), kFirst);
        b = CreateLayoutObject(window.document(), kSecond);
    }
    ~Zoomed() { SetDecimalSeparator(separator); }
    QAction* ZoomItem(int percent) const {
        for (QAction* item : {window.N501, window.N1001, window.N2001, window.N4001})
            if (item->data().toInt() == percent)
                return item;
        return nullptr;
    }
    std::string Geometry(const LayoutObject* o) const {
        return o->StoredValue("lft") + " " + o->StoredValue("top") + " " + o->StoredValue("wid") +
               " " + o->StoredValue("hei");
    }
    static QRect Bounds(const LayoutObject* o) {
        const ui::GraphicControl& c = o->Control();
        return QRect(c.Left(), c.Top(), c.Width(), c.Height());
    }
    static QPoint Middle(const LayoutObject* o) { return test::MiddleOf(o); }
    void Key(int key, Qt::KeyboardModifiers modifiers) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus != nullptr ? focus : window.eTrap, Qt::Key(key), modifiers);
        Settle();
    }
    void Drag(QPoint from, QPoint to) {
        QTest::mouseMove(card(), from);
        Settle(); // the pointer is warped there; its motion comes through the display
        QTest::mousePress(card(), Qt::LeftButton, {}, from);
        QTest::mouseMove(card(), (from + to) / 2);
        QTest::mouseMove(card(), to);
        QTest::mouseRelease(card(), Qt::LeftButton, {}, to);
        Settle();
    }
    // Every frame lies on its object, and the rulers mark the current object's edges.
    void ExpectFramesAndMarkersOnTheObjects() {
        for (TExShapeAtt* frame : window.selection().Frames())
            EXPECT_EQ(frame->BoundsRect(), frame->Object().Control().BoundsRect());
        test::ExpectBoxesAndMarkersOnTheCurrentObject(window);
    }
    // The first frame's black corner handles sit on the object's corners in the window.
    void ExpectHandlesDrawnOnTheCorners(const std::string& grabName) {
        const QImage grab = card()->grab().toImage();
        test::SaveGrab(grab, QString::fromStdString(grabName + ".png"));
        test::SaveGrab(window.grab().toImage(), QString::fromStdString(grabName + "-window.png"));
        const QRect r = Bounds(window.FCurrentObject());
        for (const QPoint p : {r.topLeft() + QPoint(2, 2), r.topRight() + QPoint(-2, 2),
                               r.bottomLeft() + QPoint(2, -2), r.bottomRight() + QPoint(-2, -2)}) {
            const QColor c = grab.pixelColor(p);
            EXPECT_LT(c.red() + c.green() + c.blue(), 60) << p.x() << "," << p.y();
        }
    }
};

TEST(RealWindow, ZoomGivesTheFramesAndTheRulerMarkersTheObjectsNewBounds) {
    if (!RealWindows())
        GTEST_SKIP() << "needs a display (run under xvfb-run with LM_REAL_WINDOW=1)";
    Zoomed z;
    ASSERT_TRUE(z.ok);
    QTest::mouseClick(z.card(), Qt::LeftButton, {}, Zoomed::Middle(z.a));
    QTest::mouseClick(z.card(), Qt::LeftButton, Qt::ShiftModifier, Zoomed::Middle(z.b));
    ASSERT_EQ(z.window.selection().Count(), 2);
    for (const int percent : {200, 400, 100, 200}) {
        SCOPED_TRACE(percent);
        ASSERT_TRUE(test::ZoomByMenu(z.window, z.ZoomItem(percent)));
        EXPECT_EQ(z.a->Control().Left(), 40 * percent / 100);
        EXPECT_EQ(z.a->Control().Width(), 40 * percent / 100);
        z.ExpectFramesAndMarkersOnTheObjects();
        z.ExpectHandlesDrawnOnTheCorners("editor-zoom-" + std::to_string(percent));
    }
}

// An input after zooming to 200 % from 100 % with the first shape selected, and the stored
// geometry of the shape it changes.
struct AfterZoom {
    const char* name;
    std::function<void(Zoomed&)> act;
    const char* first;
    const char* second;
};

const char* kUnmoved = "10.00 10.00 10.00 10.00";
const char* kSecondUnmoved = "30.00 20.00 10.00 10.00";

const std::vector<AfterZoom>& AfterZoomCases() {
    static const std::vector<AfterZoom> cases = {
        // 4 pixels are half a millimetre at 200 %, 1 pixel an eighth.
        {"Right", [](Zoomed& z) { z.Key(Qt::Key_Right, {}); }, "10.50 10.00 10.00 10.00",
         kSecondUnmoved},
        {"Shift+Down", [](Zoomed& z) { z.Key(Qt::Key_Down, Qt::ShiftModifier); },
         "10.00 10.13 10.00 10.00", kSecondUnmoved},
        {"Ctrl+Right", [](Zoomed& z) { z.Key(Qt::Key_Right, Qt::ControlModifier); },
         "10.00 10.00 10.50 10.00", kSecondUnmoved},
        {"Ctrl+Shift+Down",
         [](Zoomed& z) { z.Key(Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier); },
         "10.00 10.00 10.00 10.13", kSecondUnmoved},
        // 40 pixels are 5 mm; the grid of 1 mm is 8 pixels.
        {"drag",
         [](Zoomed& z) {
             const QPoint from = Zoomed::Middle(z.a);
             z.Drag(from, from + QPoint(40, 16));
         },
         "15.00 12.00 10.00 10.00", kSecondUnmoved},
        {"bottom-right handle",
         [](Zoomed& z) {
             const QPoint corner = Zoomed::Bounds(z.a).bottomRight() - QPoint(1, 1);
             z.Drag(corner, corner + QPoint(40, 24));
         },
         "10.00 10.00 15.00 13.00", kSecondUnmoved},
        {"Flytta...",
         [](Zoomed& z) {
             z.fake.ExpectModal([](QDialog& dialog) {
                 auto& form = dynamic_cast<TdlgMove&>(dialog);
                 form.Edit1->setText(QStringLiteral("-2.5"));
                 form.Edit2->setText(QStringLiteral("1"));
                 return int(QDialog::Accepted);
             });
             EXPECT_TRUE(test::ChooseFromMenu(*z.window.pmObject, z.window.miMove, [&] {
                 QTest::mouseClick(z.card(), Qt::RightButton, {}, Zoomed::Middle(z.a));
             }));
         },
         "7.50 11.00 10.00 10.00", kSecondUnmoved},
        // The first selected is the reference; the second takes its left.
        {"Justera vänster",
         [](Zoomed& z) {
             QTest::mouseClick(z.card(), Qt::LeftButton, Qt::ShiftModifier, Zoomed::Middle(z.b));
             QToolButton* align = z.window.btAlign;
             // The arrow part of the button opens its menu.
             EXPECT_TRUE(
                 test::ChooseFromMenu(*z.window.pmAlign, z.window.pmAlign->actions()[0], [&] {
                     QTest::mouseClick(align, Qt::LeftButton, {},
                                       QPoint(align->width() - 3, align->height() / 2));
                 }));
         },
         kUnmoved, "10.00 20.00 10.00 10.00"},
    };
    return cases;
}

TEST(RealWindow, MovesAndSizesAfterAZoomStartFromTheObjectsNewBounds) {
    if (!RealWindows())
        GTEST_SKIP() << "needs a display (run under xvfb-run with LM_REAL_WINDOW=1)";
    for (const AfterZoom& c : AfterZoomCases()) {
        SCOPED_TRACE(c.name);
        Zoomed z;
        ASSERT_TRUE(z.ok);
        QTest::mouseClick(z.card(), Qt::LeftButton, {}, Zoomed::Middle(z.a));
        ASSERT_EQ(z.window.FCurrentObject(), z.a);
        ASSERT_TRUE(test::ZoomByMenu(z.window, z.ZoomItem(200)));
        c.act(z);
        EXPECT_EQ(z.Geometry(z.a), c.first);
        EXPECT_EQ(z.Geometry(z.b), c.second);
        // The object stands where its millimetres say at 200 %.
        EXPECT_EQ(z.a->Control().Left(), MmTextToPixels(z.a->StoredValue("lft"), 2.0));
        z.ExpectFramesAndMarkersOnTheObjects();
        z.fake.Verify();
    }
}

} // namespace
} // namespace lm::editor
