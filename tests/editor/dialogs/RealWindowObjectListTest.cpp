// The object list window on a real display (run by ctest under xvfb-run with LM_REAL_WINDOW=1;
// skipped elsewhere): one object of every kind listed with its tool's glyph, nothing cut off.
// The grabbed picture is written to $LM_GRAB_DIR when it is set.
#include "editor/dialogs/dlgObjectList.h"
#include "editor/document/ObjectFactory.h"
#include "editor/window/Glyphs.h"
#include "platform/text/Cp1252.h"
#include "tests/editor/card/CardFixture.h"
#include "tests/support/RealWindow.h"

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QWindow>
#include <cstdlib>
#include <gtest/gtest.h>

namespace lm::editor {
namespace {

using lm::test::RealWindows;
using lm::test::RunEventsUntil;

ObjectListTools EditorTools() {
    const std::pair<const char*, const char*> tools[] = {
        {"text", "Fast text"}, {"datafield", "Data fält"},  {"barcode", "Streckkod"},
        {"shape", "Figur"},    {"fixedimage", "Fast bild"}, {"photo", "Dynamisk bild"},
        {"card", "Kortobjekt"}};
    ObjectListTools list;
    for (std::size_t i = 0; i < list.size(); ++i)
        list[i] = {Utf8ToAnsi(tools[i].second), Glyph(tools[i].first)};
    return list;
}

// Whether Inner lies wholly inside Outer's rectangle (in Outer's coordinates).
bool Inside(const QWidget& inner, const QWidget& outer) {
    return outer.rect().contains(QRect(inner.mapTo(&outer, QPoint(0, 0)), inner.size()));
}

int DarkPixels(const QImage& image, const QRect& area) {
    int n = 0;
    for (int y = std::max(0, area.top()); y <= std::min(image.height() - 1, area.bottom()); ++y)
        for (int x = std::max(0, area.left()); x <= std::min(image.width() - 1, area.right()); ++x)
            n += qGray(image.pixel(x, y)) < 100;
    return n;
}

TEST(RealWindow, ObjectListShowsEveryKindWithNothingCutOff) {
    if (!RealWindows())
        GTEST_SKIP() << "needs a display (run under xvfb-run with LM_REAL_WINDOW=1)";
    test::CardFixture card;
    card.AddText(10, 10, 80, 20);
    for (const char* record : {
             "typdtx\tlft20\ttop10\twid30\thei5\tfnmArial\tfsz4\tdatNamn[DB]\t",
             "typdfl\tlft40\ttop2\twid30\thei6\tfnmArial\tfsp8\tdatNr[DB]\t",
             "typbam\tlft10\ttop20\twid30\thei10\tdat123\tbct0\t",
             "typfim\tlft60\ttop30\twid10\thei10\ttrp0\trat1\tdatlogo.bmp\t",
             "typpho\tlft60\ttop10\twid10\thei10\tdatFoto[DB]\t",
             "typcrd\tlft5\ttop5\twid10\thei10\t",
             "typftx\tlft5\ttop40\twid40\thei8\tfnmArial\tfsz6.67\tfsp20\tdatStor\t",
         })
        ASSERT_NE(CreateLayoutObject(card.doc, record), nullptr) << record;
    card.AddShape(100, 100, 40, 40);
    card.sel.SelectObject(&card.Object(3));
    card.Object(4).Control().SetEnabled(false);

    TdlgObjectList d(card.doc, card.sel, EditorTools(), {});
    d.FillObjectList();
    d.show();
    ASSERT_TRUE(RunEventsUntil(
        [&] { return d.windowHandle() != nullptr && d.windowHandle()->isExposed(); }));
    RunEventsUntil([] { return false; }, 200);
    d.lvObjectListResize(); // as the window's resize does once it has its size
    RunEventsUntil([] { return false; }, 100);
    const QImage image = d.grab().toImage();
    lm::test::SaveGrab(image, QStringLiteral("object-list.png"));
    EXPECT_GE(image.width(), 309);
    EXPECT_GE(image.height(), 425);

    auto* list = d.findChild<QTreeWidget*>("lvObjectList");
    ASSERT_EQ(d.RowCount(), 9);
    // A 20 pt text is shown as 20 pt.
    EXPECT_EQ(list->topLevelItem(7)->text(0).toStdString(), "[ Fast text ] Arial 20 (Stor)");
    // Every row's glyph and text fit in the column, and the column in the list.
    EXPECT_LE(list->columnWidth(0), list->viewport()->width());
    EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
    const QFontMetrics metrics(list->font());
    for (int row = 0; row < d.RowCount(); ++row) {
        QTreeWidgetItem* item = list->topLevelItem(row);
        EXPECT_FALSE(item->icon(0).isNull()) << row;
        const QRect rect = list->visualItemRect(item);
        EXPECT_TRUE(list->viewport()->rect().contains(rect)) << row;
        EXPECT_GE(rect.width(), metrics.horizontalAdvance(item->text(0)) + 2 * 16)
            << item->text(0).toStdString();
    }
    EXPECT_TRUE(list->topLevelItem(3)->isSelected());
    EXPECT_EQ(list->topLevelItem(4)->checkState(0), Qt::Checked);

    // The filter, the order buttons and the hint below the list are whole and drawn.
    for (const char* name :
         {"gbFilter", "cbToolFilter", "gbOrder", "btUp", "btDown", "lvObjectList", "laInfo"}) {
        auto* w = d.findChild<QWidget*>(name);
        ASSERT_NE(w, nullptr) << name;
        EXPECT_TRUE(w->isVisible()) << name;
        EXPECT_TRUE(Inside(*w, d)) << name;
    }
    auto* info = d.findChild<QLabel*>("laInfo");
    EXPECT_GE(info->contentsRect().width(), info->fontMetrics().horizontalAdvance(info->text()));
    auto* filter = d.findChild<QComboBox*>("cbToolFilter");
    const QString shown = filter->currentText();
    EXPECT_GE(filter->width(), filter->fontMetrics().horizontalAdvance(shown) + 16);
    const auto area = [&](QWidget* w) { return QRect(w->mapTo(&d, QPoint(0, 0)), w->size()); };
    EXPECT_GT(DarkPixels(image, area(info)), 50);     // the hint's text
    EXPECT_GT(DarkPixels(image, area(list)), 8 * 20); // the rows' texts
    EXPECT_TRUE(d.findChild<QToolButton*>("btUp")->isEnabled());
    d.reject();
}

} // namespace
} // namespace lm::editor
