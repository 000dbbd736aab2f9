// The position boxes (X, Y, B, H) and the rulers' markers on a real display (run by ctest under
// xvfb-run with LM_REAL_WINDOW=1; skipped elsewhere): they follow the current object whatever
// made it current or changed its place and size. The grabbed windows are written to
// $LM_GRAB_DIR when it is set.
#include "editor/dialogs/dlgEditText.h"
#include "editor/dialogs/dlgObjectList.h"
#include "editor/document/ObjectFactory.h"
#include "editor/properties/PropertyBar.h"
#include "platform/text/Locale.h"
#include "tests/editor/window/RealCard.h"

#include <QComboBox>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace lm::editor {
namespace {

using test::RealCard;
using test::RealWindows;

// Drives the editor window with real mouse clicks and keys through a table of actions and checks
// that the position boxes keep up. Boxes builds a window holding two shapes and a text, and the
// table's functions act on that fixture. The test loops over the table with a new fixture per
// case, lets events settle, then compares the boxes' text with the current object's stored values.
// The starting places in these records matter, because the test names two of them as results that
// would mean nothing happened.
const char* kShapeA =
    "typshp\tlft10.00\ttop10.00\twid10.00\thei10.00\tbcl-1\tpcl0\tpsz0.25\tknd0\t";
const char* kShapeB =
    "typshp\tlft60.00\ttop10.00\twid15.00\thei12.00\tbcl-1\tpcl0\tpsz0.25\tknd0\t";
// Starts as one short line in a box 5.00 high, which leaves room for the multi-line text and the
// larger font to change the size.
const char* kText = "typftx\tlft30.00\ttop40.00\twid20.00\thei5.00\tang0\tfnmArial\tfsz2.67\t"
                    "fsp8\tfst0\tcol0\tfxs0\tdatHej\t";

// Adds three known objects to the RealCard window. The base is built first, so the document
// already exists when the constructor body creates objects in it.
struct Boxes : RealCard {
    // Read by the member initializer, before the constructor body sets the point, so it holds the
    // setting that the destructor puts back.
    char separator = DecimalSeparator();
    // A member rather than a local in Picture, so the written file lasts as long as the window
    // that loads it.
    QTemporaryDir dir;
    LayoutObject* a = nullptr;
    LayoutObject* b = nullptr;
    LayoutObject* text = nullptr;
    Boxes() {
        // Stored values use a point, as in 10.00, and the test compares the boxes with them as
        // text. With a comma the strings would differ though the numbers agree.
        SetDecimalSeparator('.');
        a = CreateLayoutObject(window.document(), kShapeA);
        b = CreateLayoutObject(window.document(), kShapeB);
        text = CreateLayoutObject(window.document(), kText);
    }
    ~Boxes() { SetDecimalSeparator(separator); }
    void Click(const LayoutObject* o) {
        QTest::mouseClick(card(), Qt::LeftButton, {}, test::MiddleOf(o));
        Settle();
    }
    // Sends the key to whatever widget has focus, as a user's keyboard would, and falls back to
    // eTrap when no widget has it.
    void Key(int key, Qt::KeyboardModifiers modifiers = {}) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus != nullptr ? focus : window.eTrap, Qt::Key(key), modifiers);
        Settle();
    }
    std::string Picture() const { return test::WritePicture(dir, 80, 40); }
    // Joins left, top, width and height in the same order and with the same single spaces as the
    // string the test builds from stored values.
    std::string Shown() const {
        return (window.eLeft->text() + " " + window.eTop->text() + " " + window.eWidth->text() +
                " " + window.eHeight->text())
            .toStdString();
    }
};

struct Follow {
    const char* name;
    std::function<void(Boxes&)> act;
};

// The table is built once and shared. The functions capture nothing from outside and reach the
// window only through their argument, so no case depends on an earlier one.
const std::vector<Follow>& FollowCases() {
    static const std::vector<Follow> cases = {
        {"text editor OK",
         [](Boxes& w) {
             w.Click(w.text);
             // The answer is queued before the click, because the click is what opens the dialog.
             // The cast to a reference throws if another kind of dialog turns up.
             w.fake.ExpectModal([](QDialog& d) {
                 auto& form = dynamic_cast<TdlgEditText&>(d);
                 form.btMulti->click();
                 form.re->setPlainText(QStringLiteral("Ett\nTva\nTre\nFyra"));
                 return int(QDialog::Accepted);
             });
             QTest::mouseClick(w.window.propertyBar().Controls().btWordWrap, Qt::LeftButton);
         }},
        {"font size",
         [](Boxes& w) {
             w.Click(w.text);
             QComboBox* size = w.window.propertyBar().Controls().cbFontSize;
             QTest::mouseClick(size->lineEdit(), Qt::LeftButton);
             // Without selecting the old size first, the typed digits would be added to it instead
             // of replacing it.
             size->lineEdit()->selectAll();
             QTest::keyClicks(size->lineEdit(), QStringLiteral("28"));
             QTest::keyClick(size->lineEdit(), Qt::Key_Return);
         }},
        {"new picture",
         [](Boxes& w) {
             w.Click(w.a);
             w.fake.ExpectOpenFile(w.Picture());
             QTest::mouseClick(w.window.tbFixedImage, Qt::LeftButton);
         }},
        {"rubber band",
         [](Boxes& w) {
             w.Click(w.a);
             const ui::GraphicControl& c = w.b->Control();
             // The drag starts 8 pixels outside b's upper left corner and ends 8 outside the lower
             // right, so the band encloses b whole and the press does not land on b itself.
             const QPoint from(c.Left() - 8, c.Top() - 8);
             const QPoint to(c.Left() + c.Width() + 8, c.Top() + c.Height() + 8);
             QTest::mousePress(w.card(), Qt::LeftButton, {}, from);
             QTest::mouseMove(w.card(), (from + to) / 2);
             QTest::mouseMove(w.card(), to);
             QTest::mouseRelease(w.card(), Qt::LeftButton, {}, to);
         }},
        {"paste",
         [](Boxes& w) {
             w.Click(w.b);
             w.Key(Qt::Key_C, Qt::ControlModifier);
             // Making a current between copy and paste means that a paste which leaves the
             // selection alone still shows a's values and fails the test.
             w.Click(w.a);
             w.Key(Qt::Key_V, Qt::ControlModifier);
         }},
        {"rotation",
         [](Boxes& w) {
             w.Click(w.text);
             QTest::mouseClick(w.window.btRotLeft, Qt::LeftButton);
         }},
        {"object list",
         [](Boxes& w) {
             w.Click(w.a);
             const LayoutObject::Id wanted = w.b->ObjectId();
             // The id is captured by value and matched against the rows' user data, so the case
             // does not depend on the order of the list.
             w.fake.ExpectModal([wanted](QDialog& d) {
                 d.show();
                 auto* list = d.findChild<QTreeWidget*>(QStringLiteral("lvObjectList"));
                 // The row's rectangle is only worth clicking once the list is on screen.
                 test::RunEventsUntil([&] { return list->isVisible(); });
                 for (int row = 0; row < list->topLevelItemCount(); ++row) {
                     QTreeWidgetItem* item = list->topLevelItem(row);
                     if (item->data(0, Qt::UserRole).toULongLong() == wanted)
                         QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                           list->visualItemRect(item).center());
                 }
                 RealCard::Settle();
                 // The dialog is left with Rejected, so the current object has to follow from the
                 // click on the row, not from accepting the dialog.
                 return int(QDialog::Rejected);
             });
             QTest::mouseClick(w.window.btObjectList, Qt::LeftButton);
         }},
    };
    return cases;
}

TEST(RealWindow, ThePositionBoxesAndTheRulerMarkersFollowTheCurrentObject) {
    if (!RealWindows())
        GTEST_SKIP() << "needs a display (run under xvfb-run with LM_REAL_WINDOW=1)";
    for (const Follow& c : FollowCases()) {
        SCOPED_TRACE(c.name);
        // A fresh window per case; its destructor also restores the decimal separator before the
        // next one reads it.
        Boxes w;
        ASSERT_TRUE(w.ok);
        c.act(w);
        RealCard::Settle();
        w.fake.Verify();
        const LayoutObject* current = w.window.FCurrentObject();
        ASSERT_NE(current, nullptr);
        // The case changed the current object or its place and size ...
        const std::string stored = current->StoredValue("lft") + " " + current->StoredValue("top") +
                                   " " + current->StoredValue("wid") + " " +
                                   current->StoredValue("hei");
        // These are the starting values of a and of the text, the objects the cases leave from.
        // The rubber band, for instance, should end on b with 60.00 10.00 15.00 12.00.
        EXPECT_NE(stored, "10.00 10.00 10.00 10.00");
        EXPECT_NE(stored, "30.00 40.00 20.00 5.00");
        // ... and the boxes and markers show what it is now.
        EXPECT_EQ(w.Shown(), stored);
        test::ExpectBoxesAndMarkersOnTheCurrentObject(w.window);
        // Spaces in the case name become hyphens, so "font size" gives
        // editor-boxes-follow-font-size.png.
        test::SaveGrab(w.window.grab().toImage(),
                       QStringLiteral("editor-boxes-follow-%1.png")
                           .arg(QString::fromLatin1(c.name).replace(' ', '-')));
    }
}

} // namespace
} // namespace lm::editor
