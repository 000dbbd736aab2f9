// The property boxes used with real clicks and keys on a real display (run by ctest under
// xvfb-run with LM_REAL_WINDOW=1; skipped elsewhere): a text's box after bold and italic, the
// not-print box of a mixed selection.
// The grabbed pictures are written to $LM_GRAB_DIR when it is set.
#include "editor/card/Selection.h"
#include "editor/properties/PropertyBar.h"
#include "engine/controls/TjuRotateLabel.h"
#include "platform/gfx/CanvasRaster.h"
#include "platform/ui/GraphicContainer.h"
#include "tests/editor/window/ShownWindow.h"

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
    QTest::mouseDClick(size, Qt::LeftButton);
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

} // namespace
} // namespace lm::editor
