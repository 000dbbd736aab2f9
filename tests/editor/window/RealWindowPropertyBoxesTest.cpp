// The property boxes used with real clicks and keys on a real display (run by ctest under
// xvfb-run with LM_REAL_WINDOW=1; skipped elsewhere): a text's box after bold and italic, the
// not-print box of a mixed selection, the transparent-colour box of a picture.
// The grabbed pictures are written to $LM_GRAB_DIR when it is set.
#include "editor/card/Selection.h"
#include "editor/document/Measures.h"
#include "editor/properties/ColorCombo.h"
#include "editor/properties/PropertyBar.h"
#include "engine/controls/TjuRotateLabel.h"
#include "platform/gfx/CanvasRaster.h"
#include "platform/ui/GraphicContainer.h"
#include "tests/editor/window/LineWidthTyping.h"
#include "tests/editor/window/ShownWindow.h"
#include "tests/support/DoubleClick.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace lm::editor {
namespace {

using test::RealWindows;
using test::RunEventsUntil;

void Settle() {
    RunEventsUntil([] { return false; }, 200);
}

// First and last column of Image inside Area holding a dark pixel; (-1, -1) for none.
std::pair<int, int> InkColumns(const QImage& image, const QRect& area) {
    std::pair<int, int> ink{-1, -1};
    const QRect r = area.intersected(image.rect());
    for (int x = r.left(); x <= r.right(); ++x)
        for (int y = r.top(); y <= r.bottom(); ++y)
            if (qGray(image.pixel(x, y)) < 96) {
                if (ink.first < 0)
                    ink.first = x;
                ink.second = x;
                break;
            }
    return ink;
}

// The ink width of the label's caption drawn whole in its font on a wide white picture.
int WholeInkWidth(const TjuRotateLabel& label) {
    QImage picture(label.Width() * 3 + 100, label.Height() + 20, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        gfx::RasterCanvas canvas(picture);
        canvas.Font() = label.Font();
        canvas.TextOut(20, 10, label.Caption());
    }
    const auto [first, last] = InkColumns(picture, picture.rect());
    return first < 0 ? 0 : last - first + 1;
}

TEST(RealWindow, ATextMadeBoldAndItalicByClicksIsDrawnWhole) {
    if (!RealWindows())
        GTEST_SKIP() << "needs a display (run under xvfb-run with LM_REAL_WINDOW=1)";
    test::ShownWindow s;
    ASSERT_TRUE(s.ok);
    LayoutObject* text = s.Add("typftx\tlft5.00\ttop5.00\twid10.00\thei5.00\tang0\tfnmArial\t"
                               "fsz2.67\tfsp8\tfst0\tcol0\tfxs0\tdatHej v\xE4rlden \xE5\xE4\xF6\t");
    ASSERT_NE(text, nullptr);
    s.window.selection().SelectObject(text);
    s.window.UpdatePropertyPage();
    Settle();
    PropertyPageControls& c = s.window.propertyBar().Controls();
    ASSERT_TRUE(c.cbFontSize->isVisible());
    QLineEdit* size = c.cbFontSize->lineEdit();
    lm::test::DoubleClick(size, Qt::LeftButton);
    size->selectAll();
    QTest::keyClicks(size, QStringLiteral("20"));
    QTest::keyClick(size, Qt::Key_Return);
    Settle();
    ASSERT_EQ(text->StoredValue("fsp"), "20");
    QTest::mouseClick(c.toBold, Qt::LeftButton);
    Settle();
    QTest::mouseClick(c.toItalic, Qt::LeftButton);
    Settle();
    auto* label = text->ControlAs<TjuRotateLabel>();
    ASSERT_TRUE(label->Font().Bold());
    ASSERT_TRUE(label->Font().Italic());

    s.window.selection().ClearSelection();
    s.window.pCard->update();
    Settle();
    const QImage card = s.window.pCard->grab().toImage();
    test::SaveGrab(card, QStringLiteral("editor-bold-italic-text.png"));
    const QRect box(label->Left(), label->Top(), label->Width(), label->Height());
    const auto [first, last] = InkColumns(card, box);
    ASSERT_GE(first, 0);
    // The drawn caption is as wide as the whole caption, and ends inside its box.
    EXPECT_GE(last - first + 1, WholeInkWidth(*label) - 1);
    EXPECT_LE(last, box.right());
}

TEST(RealWindow, ClicksOnTheGreyNotPrintBoxCheckAndUncheckItAndPrnFollows) {
    if (!RealWindows())
        GTEST_SKIP() << "needs a display (run under xvfb-run with LM_REAL_WINDOW=1)";
    test::ShownWindow s;
    ASSERT_TRUE(s.ok);
    const std::string shape = "typshp\tlft5.00\ttop5.00\twid20.00\thei10.00\tbcl-1\tpcl0\t"
                              "psz0.25\tknd0\t";
    LayoutObject* printed = s.Add(shape + "prn1\t");
    LayoutObject* hidden = s.Add(shape + "prn0\t");
    ASSERT_NE(printed, nullptr);
    ASSERT_NE(hidden, nullptr);
    s.window.selection().SelectObject(printed);
    s.window.selection().SelectObject(hidden);
    s.window.UpdatePropertyPage();
    Settle();
    QCheckBox* box = s.window.ckNotPrint;
    ASSERT_TRUE(box->isVisible());
    ASSERT_TRUE(box->isEnabled());
    ASSERT_EQ(box->checkState(), Qt::PartiallyChecked);
    test::SaveGrab(box->grab().toImage(), QStringLiteral("editor-not-print-grey.png"));
    const struct {
        Qt::CheckState shown;
        const char* prn;
    } clicks[] = {{Qt::Checked, "0"}, {Qt::Unchecked, "1"}, {Qt::Checked, "0"}};
    int n = 0;
    for (const auto& click : clicks) {
        SCOPED_TRACE(++n);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->height() / 2, box->height() / 2));
        Settle();
        EXPECT_EQ(box->checkState(), click.shown);
        EXPECT_EQ(printed->StoredValue("prn"), click.prn);
        EXPECT_EQ(hidden->StoredValue("prn"), click.prn);
        test::SaveGrab(box->grab().toImage(),
                       QStringLiteral("editor-not-print-click%1.png").arg(n));
    }
}

bool Near(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) < 8 && std::abs(a.green() - b.green()) < 8 &&
           std::abs(a.blue() - b.blue()) < 8;
}

TEST(RealWindow, TheTransparentColourListShowsThePicturesCornersAndItsNoneImage) {
    if (!RealWindows())
        GTEST_SKIP() << "needs a display (run under xvfb-run with LM_REAL_WINDOW=1)";
    test::ShownWindow s;
    ASSERT_TRUE(s.ok);
    // Four corners of four colours: upper left red, upper right green, lower left blue, lower
    // right yellow.
    const gfx::Color corners[4] = {gfx::RgbColor(255, 0, 0), gfx::RgbColor(0, 255, 0),
                                   gfx::RgbColor(0, 0, 255), gfx::RgbColor(255, 255, 0)};
    gfx::Bitmap quadrants(40, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x)
            quadrants.SetPixel(x, y, corners[(y < 10 ? 0 : 2) + (x < 20 ? 0 : 1)]);
    const std::string file = s.WritePicture(quadrants, "corners.bmp");
    LayoutObject* picture =
        s.Add("typfim\tlft5.00\ttop5.00\twid40.00\thei20.00\ttrp9\tdat" + file + "\t");
    ASSERT_NE(picture, nullptr);
    s.window.timStartTimer();
    s.window.selection().SelectObject(picture);
    s.window.UpdatePropertyPage();
    Settle();
    ColorCombo* box = s.window.propertyBar().Controls().cbTransparentColor;
    ASSERT_TRUE(box->isVisible());
    ASSERT_TRUE(box->isEnabled());
    ASSERT_EQ(box->currentIndex(), 3); // "#9:Uppe till höger"
    test::SaveGrab(box->grab().toImage(), QStringLiteral("editor-transparent-box.png"));
    QTest::mouseClick(box, Qt::LeftButton);
    QAbstractItemView* list = box->view();
    ASSERT_TRUE(RunEventsUntil([&] { return list->isVisible(); }));
    Settle();
    const QImage shown = list->viewport()->grab().toImage();
    test::SaveGrab(shown, QStringLiteral("editor-transparent-list.png"));
    const auto row = [&](int item) { return list->visualRect(box->model()->index(item, 0)); };
    // Items 1 to 4 are the samples 1, 7, 9 and 3: the swatch's corner of the digit shows the
    // picture's pixel there.
    const struct {
        int item;
        int dx, dy;
        gfx::Color colour;
    } samples[] = {
        {1, 4, 9, corners[2]}, {2, 4, 4, corners[0]}, {3, 9, 4, corners[1]}, {4, 9, 9, corners[3]}};
    for (const auto& sample : samples) {
        SCOPED_TRACE(sample.item);
        const QRect r = row(sample.item);
        EXPECT_TRUE(Near(shown.pixelColor(r.left() + sample.dx, r.top() + sample.dy),
                         ToQColor(sample.colour)))
            << shown.pixelColor(r.left() + sample.dx, r.top() + sample.dy).name().toStdString();
    }
    // Item 0 shows its picture instead of a swatch: more than the item's own background.
    const QRect none = row(0);
    const QColor background = shown.pixelColor(none.right() - 2, none.top() + 1);
    int drawn = 0;
    for (int y = none.top(); y < none.top() + 14; ++y)
        for (int x = none.left() + 1; x < none.left() + 15; ++x)
            drawn += !Near(shown.pixelColor(x, y), background);
    EXPECT_GT(drawn, 30);
    box->hidePopup();
}

// The line width typed with real keys into the box of a shape chosen with a real click: only
// widths in the box's range reach the shape on the way, and Enter refuses the rest.
TEST(RealWindow, TheLineWidthBoxTakesOnlyWidthsInItsRangeFromRealKeys) {
    if (!RealWindows())
        GTEST_SKIP() << "needs a display (run under xvfb-run with LM_REAL_WINDOW=1)";
    for (const test::LineWidthCase& c : test::kLineWidthCases) {
        test::ShownWindow s;
        ASSERT_TRUE(s.ok);
        LayoutObject* shape =
            s.Add("typshp\tlft5.00\ttop5.00\twid20.00\thei10.00\tbcl-1\tpcl0\tpsz0.25\tknd0\t");
        ASSERT_NE(shape, nullptr);
        const ui::GraphicControl& control = shape->Control();
        QTest::mouseClick(
            s.window.pCard, Qt::LeftButton, {},
            QPoint(control.Left() + control.Width() / 2, control.Top() + control.Height() / 2));
        Settle();
        ASSERT_EQ(s.window.FCurrentObject(), shape);
        QLineEdit* edit = s.window.propertyBar().Controls().seShapeLine;
        ASSERT_TRUE(edit->isVisible());
        QTest::mouseClick(edit, Qt::LeftButton);
        Settle();
        ASSERT_EQ(QApplication::focusWidget(), edit);
        const int widest = MmToPixels(kMaxLineWidthMm, s.window.document().Zoom());
        test::TypeLineWidth(c, edit, *shape, s.fake, widest, [](QWidget*, Qt::Key key, QChar ch) {
            QWidget* focus = QApplication::focusWidget();
            if (ch.isNull())
                QTest::keyClick(focus, key);
            else
                QTest::keyClicks(focus, QString(ch));
            Settle();
        });
        EXPECT_NE(QApplication::focusWidget(), edit); // Enter left the box
        if (std::string(c.typed) == "1e400")
            test::SaveGrab(s.window.grab().toImage(),
                           QStringLiteral("editor-line-width-refused.png"));
    }
}

} // namespace
} // namespace lm::editor
