#include "editor/dialogs/dlgObjectList.h"
#include "editor/document/ObjectAppearance.h"
#include "editor/document/ObjectFactory.h"
#include "platform/gfx/BmpCodec.h"
#include "platform/text/Cp1252.h"
#include "platform/ui/FakeUi.h"
#include "tests/editor/card/CardFixture.h"
#include "tests/support/TestSupport.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace lm::editor {
namespace {

// sendEvent delivers the event before it returns, so the handler has finished when the caller
// checks the result, and the event can live on the stack.
void PressKey(QWidget* target, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
}

// The order of the hints matters: tool i becomes filter entry i + 1, because entry 0 shows
// everything. "Streckkod" at index 2 is therefore entry 3, the one the filter tests choose.
ObjectListTools Tools() {
    ObjectListTools tools;
    const char* hints[] = {"Fast text", "Data fält",     "Streckkod", "Figur",
                           "Fast bild", "Dynamisk bild", "Kortobjekt"};
    // The loop runs over the size of the tools, so the hints must have at least as many entries.
    for (std::size_t i = 0; i < tools.size(); ++i)
        tools[i].hint = Utf8ToAnsi(hints[i]);
    return tools;
}

// A card holding a text, a barcode, a shape, a second barcode and a card object, back to front.
class ObjectListTest : public ::testing::Test, public test::CardFixture {
protected:
    // The tests address these objects by index: 0 the text, 1 the barcode with 123, 2 the shape, 3
    // the barcode with 456, 4 the card object. Adding or moving one here shifts the numbers in
    // nearly all the tests.
    void SetUp() override {
        AddText(10, 10, 80, 20);
        AddRecord("typbam\tlft10\ttop20\twid30\thei10\tdat123\tbct0\t");
        AddShape(100, 100, 40, 40);
        AddRecord("typbam\tlft40\ttop20\twid30\thei10\tdat456\tbct0\t");
        AddRecord("typcrd\tlft5\ttop5\twid10\thei10\t");
    }
    void AddRecord(const std::string& record) {
        // A record that gives no object would shift the later indexes, so it stops the test here
        // with the record's text instead of failing somewhere less clear.
        if (CreateLayoutObject(doc, record) == nullptr)
            throw std::logic_error("no object from " + record);
    }
    QTreeWidget* List(TdlgObjectList& d) { return d.findChild<QTreeWidget*>("lvObjectList"); }
    QToolButton* Button(TdlgObjectList& d, const char* name) {
        return d.findChild<QToolButton*>(name);
    }
    // Qt emits activated for a user's choice but not for setCurrentIndex, so the signal is sent by
    // hand after the index is set.
    void Filter(TdlgObjectList& d, int entry) {
        auto* combo = d.findChild<QComboBox*>("cbToolFilter");
        combo->setCurrentIndex(entry);
        emit combo->activated(entry);
    }
    ObjectListCommands commands;
};

TEST_F(ObjectListTest, FilterEntriesAndTheKindsTheyLetThrough) {
    TdlgObjectList d(doc, sel, Tools(), commands);
    auto* combo = d.findChild<QComboBox*>("cbToolFilter");
    // Seven tools and the entry that shows everything make 8, and all of them fit in the opened
    // combo without scrolling.
    ASSERT_EQ(combo->count(), 8);
    EXPECT_EQ(combo->itemText(0), "{Visa allt}");
    EXPECT_EQ(combo->itemText(3), "Streckkod");
    EXPECT_EQ(combo->maxVisibleItems(), 8);
    struct Case {
        int entry;
        ObjectKind kind;
        bool passes;
    };
    // One entry can cover several kinds: entry 1 lets fixed, data and plain text through. It can
    // also be narrower than its hint suggests: entry 3 passes BarcodeImage but not Barcode2of5.
    const Case cases[] = {{0, ObjectKind::ListObject, true},   {1, ObjectKind::FixedText, true},
                          {1, ObjectKind::DataText, true},     {1, ObjectKind::Text, true},
                          {1, ObjectKind::Shape, false},       {2, ObjectKind::DataField, true},
                          {3, ObjectKind::BarcodeImage, true}, {3, ObjectKind::Barcode2of5, false},
                          {4, ObjectKind::Shape, true},        {5, ObjectKind::FixedImage, true},
                          {6, ObjectKind::DynamicImage, true}, {7, ObjectKind::CardObject, true},
                          {7, ObjectKind::FixedImage, false}};
    for (const Case& c : cases)
        EXPECT_EQ(TdlgObjectList::FilterPasses(c.entry, c.kind), c.passes)
            << c.entry << " " << int(c.kind);
}

TEST_F(ObjectListTest, FillListsTheObjectsBackToFrontWithTheirSelectionAndLocks) {
    sel.SelectObject(&Object(2));
    Object(4).Control().SetEnabled(false);
    TdlgObjectList d(doc, sel, Tools(), commands);
    d.FillObjectList();
    ASSERT_EQ(d.RowCount(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(d.RowObject(i), &Object(i));
    EXPECT_TRUE(List(d)->topLevelItem(2)->isSelected());
    EXPECT_FALSE(List(d)->topLevelItem(0)->isSelected());
    EXPECT_EQ(List(d)->topLevelItem(4)->checkState(0), Qt::Checked);
    EXPECT_EQ(List(d)->topLevelItem(0)->checkState(0), Qt::Unchecked);
    EXPECT_TRUE(List(d)->topLevelItem(1)->text(0).contains("123"))
        << List(d)->topLevelItem(1)->text(0).toStdString();
    // A row names its object and then, in brackets, what it shows.
    EXPECT_EQ(List(d)->topLevelItem(0)->text(0),
              AnsiToQString(GetObjectDescription(doc, Object(0)) + " (A)"));
    EXPECT_TRUE(Button(d, "btUp")->isEnabled());
}

TEST_F(ObjectListTest, AFixedPicturesRowIsItsDescriptionWithoutData) {
    lm::test::TempFolder folder;
    const std::vector<std::uint8_t> bytes = gfx::WriteBmp(gfx::Bitmap(4, 4));
    const auto bmp = folder.write("logo.bmp", std::string(bytes.begin(), bytes.end()));
    AddRecord("typfim\tlft50\ttop5\twid10\thei10\tdat" + bmp.string() + "\t");
    TdlgObjectList d(doc, sel, Tools(), commands);
    d.FillObjectList();
    ASSERT_EQ(d.RowCount(), 6);
    EXPECT_EQ(List(d)->topLevelItem(5)->text(0),
              AnsiToQString(GetObjectDescription(doc, Object(5))));
}

// A text's row gives its point size as the record holds it.
TEST(ObjectListSizes, TextRowsShowThePointSizeOfTheRecord) {
    test::CardFixture card;
    const std::pair<const char*, const char*> cases[] = {
        {"typftx\tlft1\ttop1\twid30\thei8\tfnmArial\tfsz6.67\tfsp20\tdatA\t", "Arial 20"},
        {"typftx\tlft1\ttop1\twid30\thei8\tfnmArial\tfsp20\tdatA\t", "Arial 20"},
        {"typftx\tlft1\ttop1\twid30\thei8\tfnmArial\tfsz4\tdatA\t", "Arial 12"},
        {"typdtx\tlft1\ttop1\twid30\thei8\tfnmArial\tfsz3.53\tfsp10\tdatA\t", "Arial 10"},
    };
    for (const auto& [record, size] : cases) {
        LayoutObject* object = CreateLayoutObject(card.doc, record);
        ASSERT_NE(object, nullptr) << record;
        EXPECT_EQ(GetObjectDescription(card.doc, *object), "[ Fast text ] " + AnsiString(size))
            << record;
    }
}

TEST(ObjectListDescriptions, ACardObjectTellsWhetherItIsTheBackSide) {
    test::CardFixture card;
    LayoutObject* back = CreateLayoutObject(card.doc, "typcrd\tlft5\ttop5\twid10\thei10\tbak1\t");
    LayoutObject* front = CreateLayoutObject(card.doc, "typcrd\tlft5\ttop5\twid10\thei10\tbak0\t");
    ASSERT_TRUE(back && front);
    EXPECT_EQ(GetObjectDescription(card.doc, *back), "[ Kortobjekt ] Baksida");
    EXPECT_EQ(GetObjectDescription(card.doc, *front), "[ Kortobjekt ] ");
}

TEST_F(ObjectListTest, SelectingFilteredRowsLeavesUnlistedObjectsAsTheyWere) {
    sel.SelectObject(&Object(0)); // a text, not listed under "Streckkod"
    sel.SelectObject(&Object(3));
    TdlgObjectList d(doc, sel, Tools(), commands);
    d.FillObjectList();
    Filter(d, 3);
    ASSERT_EQ(d.RowCount(), 2);
    EXPECT_EQ(d.RowObject(0), &Object(1));
    EXPECT_TRUE(List(d)->topLevelItem(1)->isSelected());
    // After this line no row is selected until the next one selects row 0. The net effect is that
    // object 1 joins the selection and object 3 leaves it, while object 0, which has no row under
    // this filter, stays selected.
    List(d)->topLevelItem(1)->setSelected(false);
    List(d)->topLevelItem(0)->setSelected(true);
    EXPECT_TRUE(sel.IsSelected(&Object(1)));
    EXPECT_FALSE(sel.IsSelected(&Object(3)));
    EXPECT_TRUE(sel.IsSelected(&Object(0)));

    // No row selected: the card keeps its selection, the order buttons are off.
    List(d)->clearSelection();
    EXPECT_TRUE(sel.IsSelected(&Object(1)));
    EXPECT_FALSE(Button(d, "btUp")->isEnabled());
    EXPECT_FALSE(Button(d, "btDown")->isEnabled());
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        paints += int(event->type() == QEvent::Paint);
        return false;
    }
};

TEST_F(ObjectListTest, TheCardShowsTheNewSelectionBeforeThePropertyPageIsRefreshed) {
    card.resize(300, 200);
    card.show();
    QCoreApplication::processEvents();
    PaintCounter counter;
    card.installEventFilter(&counter);
    int paintsAtRefresh = -1;
    commands.updateStatusInfo = [&] { paintsAtRefresh = counter.paints; };
    TdlgObjectList d(doc, sel, Tools(), commands);
    d.FillObjectList();
    List(d)->topLevelItem(2)->setSelected(true);
    ASSERT_TRUE(sel.IsSelected(&Object(2)));
    EXPECT_GT(paintsAtRefresh, 0);
    card.removeEventFilter(&counter);
}

TEST_F(ObjectListTest, CheckingARowLocksItsObjectWhicheverWayTheBoxChanges) {
    TdlgObjectList d(doc, sel, Tools(), commands);
    d.FillObjectList();
    QTreeWidgetItem* row = List(d)->topLevelItem(2);
    // The state is set on the item itself, without a mouse click, so the lock has to follow the
    // item's change and not the click.
    row->setCheckState(0, Qt::Checked); // as the keyboard's space bar does
    EXPECT_FALSE(Object(2).Control().Enabled());
    d.FillObjectList();
    EXPECT_EQ(List(d)->topLevelItem(2)->checkState(0), Qt::Checked);
    // The row is looked up again after the fill, since a fill may replace the items and leave the
    // earlier pointer invalid.
    List(d)->topLevelItem(2)->setCheckState(0, Qt::Unchecked);
    EXPECT_TRUE(Object(2).Control().Enabled());
    // Filling the list changes no lock.
    Object(1).Control().SetEnabled(false);
    // Row 1 was unchecked before this fill. If the fill wrote row states back to the card, object
    // 1 would be unlocked again.
    d.FillObjectList();
    EXPECT_FALSE(Object(1).Control().Enabled());
}

TEST_F(ObjectListTest, OrderStepsMoveTheSelectionAndKeepItsRows) {
    TdlgObjectList d(doc, sel, Tools(), commands);
    LayoutObject* shape = &Object(2);
    sel.SelectObject(shape);
    d.FillObjectList();
    // Up in the list is towards the back of the card, as the rows run back to front: the shape
    // goes from index 2 to 1.
    Button(d, "btUp")->click();
    EXPECT_EQ(doc.IndexOf(shape), 1);
    EXPECT_EQ(d.RowObject(1), shape);
    EXPECT_TRUE(List(d)->topLevelItem(1)->isSelected());
    Button(d, "btDown")->click();
    // The second click works only if the first one kept the moved row selected. The shape passes
    // index 2 and ends at 3.
    Button(d, "btDown")->click();
    EXPECT_EQ(doc.IndexOf(shape), 3);
    EXPECT_TRUE(List(d)->topLevelItem(3)->isSelected());

    int forward = 0;
    // The command only counts its calls. The shape staying at index 3 thus shows that the dialog
    // leaves the move to the command when one is set.
    commands.bringSelectionForward = [&] { ++forward; };
    TdlgObjectList e(doc, sel, Tools(), commands);
    e.FillObjectList();
    Button(e, "btDown")->click();
    EXPECT_EQ(forward, 1); // the editor's own command when it has one
    EXPECT_EQ(doc.IndexOf(shape), 3);
}

TEST_F(ObjectListTest, OrderStepsMoveEachSelectedBlockOnePlaceAndStopAtTheEnds) {
    struct Case {
        std::vector<int> selected;
        bool forward;
        std::vector<int> order; // the objects' first places, back to front
    };
    const Case cases[] = {
        {{2}, true, {0, 1, 3, 2, 4}},     {{1}, false, {1, 0, 2, 3, 4}},
        {{0, 1}, true, {2, 0, 1, 3, 4}},  {{3, 4}, true, {0, 1, 2, 3, 4}},
        {{0, 1}, false, {0, 1, 2, 3, 4}}, {{4}, true, {0, 1, 2, 3, 4}},
        {{2, 4}, false, {0, 2, 1, 4, 3}}, {{1, 3}, true, {0, 2, 1, 4, 3}},
    };
    std::vector<LayoutObject*> objects;
    for (int i = 0; i < doc.Count(); ++i)
        objects.push_back(&Object(i));
    for (const Case& c : cases) {
        for (int i = 0; i < int(objects.size()); ++i)
            doc.Restack(objects[i], i);
        sel.ClearSelection();
        for (const int i : c.selected)
            sel.SelectObject(objects[i]);
        TdlgObjectList d(doc, sel, Tools(), commands);
        d.FillObjectList();
        Button(d, c.forward ? "btDown" : "btUp")->click();
        std::vector<int> order;
        for (int i = 0; i < doc.Count(); ++i)
            order.push_back(
                int(std::find(objects.begin(), objects.end(), &doc.At(i)) - objects.begin()));
        EXPECT_EQ(order, c.order) << c.selected.front() << (c.forward ? " forward" : " back");
    }
}

TEST_F(ObjectListTest, DeleteAsksOnceAndRemovesExactlyTheSelectedRows) {
    int asked = 0;
    bool answer = false;
    // Stands in for the editor's delete command: it counts the questions and deletes only on a
    // yes. Its return value tells the dialog whether anything was removed.
    commands.deleteSelection = [&] {
        ++asked;
        if (answer)
            for (LayoutObject* o : sel.SelectedObjects())
                doc.Delete(o);
        return answer;
    };
    TdlgObjectList d(doc, sel, Tools(), commands);
    d.FillObjectList();
    for (int row : {0, 2, 4})
        List(d)->topLevelItem(row)->setSelected(true);
    PressKey(List(d), Qt::Key_Delete);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(d.RowCount(), 5);
    answer = true;
    // The rows are not selected again, so this press also relies on the refused delete having left
    // the selection alone.
    PressKey(List(d), Qt::Key_Delete);
    EXPECT_EQ(asked, 2);
    ASSERT_EQ(d.RowCount(), 2);
    EXPECT_EQ(doc.Count(), 2);
    // The two barcodes remain. They were objects 1 and 3 and have moved down to indexes 0 and 1.
    EXPECT_EQ(d.RowObject(0), &Object(0));
    EXPECT_EQ(d.RowObject(1), &Object(1));
}

TEST_F(ObjectListTest, KeysOtherThanTheFormsOwnMoveThroughTheList) {
    TdlgObjectList d(doc, sel, Tools(), commands);
    d.FillObjectList();
    QTreeWidget* list = List(d);
    list->setCurrentItem(list->topLevelItem(0));
    PressKey(list, Qt::Key_Down);
    EXPECT_EQ(list->currentItem(), list->topLevelItem(1));
    PressKey(list, Qt::Key_End);
    EXPECT_EQ(list->currentItem(), list->topLevelItem(4));
    EXPECT_EQ(d.RowCount(), 5);
}

TEST_F(ObjectListTest, DoubleClickMakesTheFirstSelectedObjectCurrent) {
    LayoutObject* synced = nullptr;
    commands.syncCurrentObject = [&](LayoutObject* o) { synced = o; };
    TdlgObjectList d(doc, sel, Tools(), commands);
    d.FillObjectList();
    List(d)->topLevelItem(3)->setSelected(true);
    List(d)->topLevelItem(1)->setSelected(true);
    d.lvObjectListDblClick();
    EXPECT_EQ(synced, &Object(1));
    // The list's double click itself.
    synced = nullptr;
    emit List(d)->itemDoubleClicked(List(d)->topLevelItem(3), 0);
    EXPECT_EQ(synced, &Object(1));
}

TEST_F(ObjectListTest, DoubleClickWithoutASelectedRowChangesNothing) {
    int synced = 0;
    commands.syncCurrentObject = [&](LayoutObject*) { ++synced; };
    TdlgObjectList d(doc, sel, Tools(), commands);
    d.FillObjectList();
    const QString text = List(d)->topLevelItem(0)->text(0);
    ASSERT_TRUE(List(d)->selectedItems().isEmpty());
    d.lvObjectListDblClick();
    Filter(d, 2); // no data fields: an empty list
    ASSERT_EQ(d.RowCount(), 0);
    d.lvObjectListDblClick();
    EXPECT_EQ(synced, 0);
    EXPECT_EQ(sel.CurrentObject(), nullptr);
    Filter(d, 0);
    EXPECT_EQ(List(d)->topLevelItem(0)->text(0), text);
}

TEST_F(ObjectListTest, ADoubleClickedRowOfADeletedObjectSyncsNoObjectAndKeepsItsText) {
    std::vector<LayoutObject*> synced;
    commands.syncCurrentObject = [&](LayoutObject* o) { synced.push_back(o); };
    TdlgObjectList d(doc, sel, Tools(), commands);
    d.FillObjectList();
    List(d)->topLevelItem(1)->setSelected(true);
    List(d)->topLevelItem(3)->setSelected(true);
    const QString text = List(d)->topLevelItem(1)->text(0);
    doc.Delete(&Object(1)); // gone from the layout while the window shows its row
    d.lvObjectListDblClick();
    EXPECT_EQ(synced, std::vector<LayoutObject*>{nullptr});
    EXPECT_EQ(List(d)->topLevelItem(1)->text(0), text);
}

TEST_F(ObjectListTest, RowsOutsideTheListOrOfADeletedObjectHaveNoObject) {
    TdlgObjectList d(doc, sel, Tools(), commands);
    EXPECT_EQ(d.RowObject(0), nullptr); // not filled yet
    d.FillObjectList();
    ASSERT_EQ(d.RowCount(), 5);
    for (const int row : {-1, 5, 100})
        EXPECT_EQ(d.RowObject(row), nullptr) << row;
    LayoutObject* last = &Object(4);
    doc.Delete(&Object(2));
    EXPECT_EQ(d.RowObject(2), nullptr);
    EXPECT_EQ(d.RowObject(4), last);
    // Selecting rows passes over the deleted object's row.
    List(d)->topLevelItem(2)->setSelected(true);
    List(d)->topLevelItem(4)->setSelected(true);
    EXPECT_EQ(sel.SelectedObjects(), std::vector<LayoutObject*>{last});
}

TEST_F(ObjectListTest, AfterClosingRowsNoLongerChangeTheCardsSelection) {
    int refreshed = 0;
    commands.updateStatusInfo = [&] { ++refreshed; };
    sel.SelectObject(&Object(1));
    TdlgObjectList d(doc, sel, Tools(), commands);
    d.FillObjectList();
    d.show();
    d.reject();
    ASSERT_TRUE(Button(d, "btUp")->isEnabled());
    List(d)->clearSelection();
    List(d)->topLevelItem(3)->setSelected(true);
    d.ApplyObjectListSelection();
    EXPECT_EQ(sel.SelectedObjects(), std::vector<LayoutObject*>{&Object(1)});
    EXPECT_EQ(refreshed, 0);
    List(d)->clearSelection();
    EXPECT_TRUE(Button(d, "btUp")->isEnabled());
    EXPECT_TRUE(Button(d, "btDown")->isEnabled());
}

TEST_F(ObjectListTest, TheLockBoxOfADeletedObjectsRowChangesNothing) {
    TdlgObjectList d(doc, sel, Tools(), commands);
    d.FillObjectList();
    doc.Delete(&Object(2));
    List(d)->topLevelItem(2)->setCheckState(0, Qt::Checked);
    for (int i = 0; i < doc.Count(); ++i)
        EXPECT_TRUE(Object(i).Control().Enabled()) << i;
}

TEST_F(ObjectListTest, ApplyingWithoutASelectedRowKeepsTheCardsSelection) {
    int refreshed = 0;
    commands.updateStatusInfo = [&] { ++refreshed; };
    sel.SelectObject(&Object(1));
    sel.SelectObject(&Object(3));
    TdlgObjectList d(doc, sel, Tools(), commands);
    d.FillObjectList();
    List(d)->clearSelection();
    ASSERT_EQ(refreshed, 0);
    d.ApplyObjectListSelection();
    EXPECT_EQ(sel.SelectedObjects(), (std::vector<LayoutObject*>{&Object(1), &Object(3)}));
    EXPECT_EQ(refreshed, 0);
}

TEST_F(ObjectListTest, EnterAndEscapeCloseAndTheCommandClearsTheCurrentObject) {
    lm::ui::FakeUi fake;
    lm::ui::ScopedUi scoped(fake);
    sel.SetCurrentObject(&Object(0));
    int rows = 0;
    // The callback takes the place of the user in the modal dialog. It reads the row count there,
    // which proves that ExecuteObjectList fills the list before it opens the dialog.
    fake.ExpectModal([&](QDialog& dialog) {
        auto& d = static_cast<TdlgObjectList&>(dialog);
        rows = d.RowCount();
        EXPECT_EQ(d.windowTitle(), "Objekt Lista");
        return int(QDialog::Rejected);
    });
    ExecuteObjectList(doc, sel, Tools(), commands, nullptr);
    fake.Verify();
    EXPECT_EQ(rows, 5);
    // The current object is cleared even though the dialog ended with Rejected.
    EXPECT_EQ(sel.CurrentObject(), nullptr);

    TdlgObjectList d(doc, sel, Tools(), commands);
    d.FillObjectList();
    d.show();
    // The key goes to the list, where the focus would be, and must still close the dialog around
    // it.
    PressKey(List(d), Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Rejected);
}

TEST_F(ObjectListTest, TheWindowWidensToItsLongestRowAndNeverNarrows) {
    TdlgObjectList d(doc, sel, Tools(), commands);
    d.resize(309, 425);
    d.show();
    d.FillObjectList();
    EXPECT_EQ(d.width(), 309);
    AddRecord("typbam\tlft40\ttop20\twid30\thei10\tdat" + std::string(40, '8') + "\tbct0\t");
    d.FillObjectList();
    const int wide = d.width();
    EXPECT_GT(wide, 309);
    const QFontMetrics metrics(List(d)->font());
    EXPECT_GE(List(d)->columnWidth(0),
              metrics.horizontalAdvance(List(d)->topLevelItem(5)->text(0)));
    Filter(d, 3); // the short rows alone
    EXPECT_EQ(d.width(), wide);
}

TEST_F(ObjectListTest, ColumnIsNarrowerWhenTheRowsDoNotFit) {
    for (int i = 0; i < 40; ++i)
        AddShape(10, 10, 10, 10);
    TdlgObjectList d(doc, sel, Tools(), commands);
    // A fixed size keeps the result independent of the size hint: 45 rows cannot fit in this
    // height.
    d.resize(309, 425);
    d.show();
    d.FillObjectList();
    // The column gives up 20 pixels when the rows need a scroll bar and 4 when they fit, so
    // filtering down to two rows widens it by 16.
    EXPECT_EQ(List(d)->columnWidth(0), List(d)->width() - 20);
    Filter(d, 3); // two barcodes fit
    EXPECT_EQ(List(d)->columnWidth(0), List(d)->width() - 4);
}

} // namespace
} // namespace lm::editor
