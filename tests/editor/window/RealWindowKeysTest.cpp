// The editor run as a dialog (as EditLayout runs it, with OK as the default button) on a real
// display, driven by real keys and mouse clicks: what is typed into the layout properties and
// the property bars (run by ctest under xvfb-run with LM_REAL_WINDOW=1; skipped elsewhere).
#include "editor/card/Selection.h"
#include "editor/document/ObjectFactory.h"
#include "editor/history/UndoHistory.h"
#include "editor/properties/PropertyBar.h"
#include "editor/window/TMain.h"
#include "engine/common/TabRecords.h"
#include "platform/text/Locale.h"
#include "platform/ui/EventBarrier.h"
#include "platform/ui/FakeUi.h"
#include "platform/ui/GraphicContainer.h"
#include "platform/ui/MessageBoxFlags.h"
#include "tests/support/PointSeparator.h"
#include "tests/support/RealWindow.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QWindow>
#include <gtest/gtest.h>

namespace lm::editor {
namespace {

using test::RealWindows;
using test::RunEventsUntil;

// Types and clicks in the editor run as a dialog, and checks that keys meant for a box stay with
// that box and do not reach the card or the OK button. EditingWindow shows the editor and waits
// until it can take keys. A test then creates an object from a record, selects it, gives a box the
// focus with Focus and sends keys with Press. Dialogs and messages go to a FakeUi set up before
// the first key or click. The tests also check that no exception escaped and that OK was not
// clicked wherever Enter or a refused value could have led there.
bool Shown(QWidget& w) {
    // windowHandle() is null until the widget has a native window, so it is tested first. Being
    // exposed is not enough, as typed keys need the active window.
    return w.windowHandle() != nullptr && w.windowHandle()->isExposed() && w.isActiveWindow();
}

// The editor as EditLayout shows it, on a card of 85.6 x 54 mm.
struct EditingWindow {
    TMain window;
    // Stays false if the window did not come up in time. Tests assert it first, because Press
    // needs the window's handle.
    bool ok = false;
    bool okClicked = false;

    EditingWindow() {
        window.MakeEditingDialog();
        window.document().SetCardSizeMm("85.60", "54.00");
        // The pixel size is read back from the document, so the size in mm must be set before. At
        // 4 pixels to the mm, 85.6 x 54 mm gives 342 x 216 pixels, the fraction of 342.4 being
        // dropped.
        window.SetCardPixelSize(window.document().CardWidthPixels(),
                                window.document().CardHeightPixels());
        window.ShowCardArea();
        // The lambda holds this without a context object. That works because the window is a
        // member, so the connection ends together with the struct.
        QObject::connect(window.btOK, &QPushButton::clicked, [this] { okClicked = true; });
        window.resize(1100, 700);
        window.show();
        window.activateWindow();
        ok = RunEventsUntil([&] { return Shown(window); });
    }
};

TEST(RealWindow, LayoutPropertiesRefuseAWidthThatIsNoNumberAndTheEditorGoesOn) {
    if (!RealWindows())
        GTEST_SKIP() << "needs a display (run under xvfb-run with LM_REAL_WINDOW=1)";
    EditingWindow e;
    ASSERT_TRUE(e.ok);
    ui::FakeUi fake;
    ui::ScopedUi scope(fake);
    bool stayedOpen = false;
    // The handler runs inside the click on btLayoutProperties further down. It may therefore use
    // the locals of the test by reference.
    fake.ExpectModal([&](QDialog& d) {
        // The handler shows the dialog itself, since clicks and focus need a window that is
        // exposed and active.
        d.show();
        d.activateWindow();
        EXPECT_TRUE(RunEventsUntil([&] { return Shown(d); }));
        auto* size = d.findChild<QComboBox*>("cbSize");
        auto* width = d.findChild<QLineEdit*>("eWidth");
        // "Egen", the last size, makes the size editable.
        QTest::mouseClick(d.findChild<QLineEdit*>("eBG"), Qt::LeftButton);
        size->setFocus();
        // End moves a closed combo box to its last entry without opening the list.
        QTest::keyClick(size, Qt::Key_End);
        EXPECT_EQ(size->currentText(), "Egen");
        EXPECT_TRUE(width->isEnabled());
        QTest::mouseClick(width, Qt::LeftButton);
        // Selecting all first makes the typed letters replace the old text. A box holding 85.60
        // could otherwise end up with a mix of both, and the message must quote exactly 'abc'.
        QTest::keyClick(width, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(width, "abc");
        // Queued before OK is clicked, because the message appears while that click is being
        // handled.
        fake.ExpectMessageBox("'abc' is not a valid floating point value", std::nullopt,
                              std::nullopt, ui::IDOK);
        QTest::mouseClick(d.findChild<QPushButton*>("btOK"), Qt::LeftButton);
        // The condition is never true, so this just lets events run for a while and gives a
        // wrongly accepted dialog time to close.
        RunEventsUntil([] { return false; }, 100);
        // Kept in a local of the test, because the dialog is not at hand once the handler has
        // returned.
        stayedOpen = d.isVisible();
        test::SaveGrab(d.grab().toImage(), "editor-layout-properties-refused.png");
        EXPECT_TRUE(width->hasFocus());
        // Cancelling ends the dialog without accepting it, so the card must keep its 342 x 216
        // pixels below.
        QTest::mouseClick(d.findChild<QPushButton*>("btCancel"), Qt::LeftButton);
        return d.result();
    });
    QTest::mouseClick(e.window.btLayoutProperties, Qt::LeftButton);
    fake.Verify();
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(ui::TakeEscapedExceptions().empty());
    EXPECT_TRUE(e.window.isVisible());
    EXPECT_FALSE(e.okClicked);
    EXPECT_FALSE(e.window.FPropertiesAccepted);
    EXPECT_EQ(e.window.pCard->width(), 342);
    EXPECT_EQ(e.window.pCard->height(), 216);
}

// Six records with six different types. The Enter test selects them in turn, so that nbObjVal
// brings up the page with the boxes of each type.
const char* kText = "typftx\tlft5.00\ttop5.00\twid20.00\thei5.00\tang0\tfnmArial\tfsz2.67\tfsp8\t"
                    "fst0\tcol0\tfxs0\tdatAbc\t";
const char* kShape = "typshp\tlft5.00\ttop20.00\twid20.00\thei10.00\tbcl-1\tpcl0\tpsz0.25\tknd0\t";
const char* kCard = "typcrd\tlft0.00\ttop0.00\twid30.00\thei20.00\tbak1\tprn1\t";
const char* kBarcode = "typbam\tlft5.00\ttop30.00\twid40.00\thei10.00\tbtpCode39\tang0\t"
                       "tdt123\tchk0\tdat123\t";
const char* kField = "typdfl\tlft5.00\ttop40.00\twid25.00\tbcl16777215\tfnmArial\tfsz2.75\tfst0\t"
                     "col0\tdatNamn[DB]\t";
const char* kDataImage = "typpho\tlft40.00\ttop5.00\twid12.00\thei16.00\tkndDB\tdatC:\\{Nr}.jpg\t";

using lm::test::PointSeparator;

bool IsBox(const QWidget* w) {
    // qobject_cast gives null for a null pointer, so a widget without a parent can be passed in
    // and counts as no box.
    return qobject_cast<const QLineEdit*>(w) != nullptr ||
           qobject_cast<const QComboBox*>(w) != nullptr ||
           qobject_cast<const QAbstractSpinBox*>(w) != nullptr;
}

// The boxes the user can reach on the shown page and among the position boxes.
std::vector<QWidget*> ReachableBoxes(TMain& window) {
    std::vector<QWidget*> boxes = {window.eLeft, window.eTop, window.eWidth, window.eHeight};
    // findChildren goes down through all levels and so also returns the line edit inside an
    // editable combo box or a spin box. Its parent is a box itself, which leaves it out and keeps
    // the control from being listed twice.
    for (QWidget* w : window.nbObjVal->currentWidget()->findChildren<QWidget*>())
        if (IsBox(w) && !IsBox(w->parentWidget()) && w->isVisible() && w->isEnabled() &&
            w->focusPolicy() != Qt::NoFocus)
            boxes.push_back(w);
    return boxes;
}

std::string Name(const QWidget* w) {
    return w->objectName().toStdString();
}

// A key as the display sends it: to the window, and from there to the focused control.
void Press(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // The key goes to the native window's handle, which exists once the window has been shown. The
    // short wait after it lets delayed effects arrive before the caller checks anything.
    QTest::keyClick(window.windowHandle(), key, modifiers);
    RunEventsUntil([] { return false; }, 20);
}

bool Focus(QWidget* box) {
    // With the Tab reason a line edit selects its whole text. A test that needs another selection
    // must set it after calling Focus.
    box->setFocus(Qt::TabFocusReason);
    return RunEventsUntil([box] {
        const QWidget* f = QApplication::focusWidget();
        // An editable combo box hands the focus to its inner line edit, so a focused child counts
        // too. The equality is still needed, as a widget is not its own ancestor.
        return f == box || (f != nullptr && box->isAncestorOf(f));
    });
}

TEST(RealWindow, EnterInEveryToolBarBoxReturnsToTheCardAndNeverPressesOk) {
    if (!RealWindows())
        GTEST_SKIP() << "needs a display (run under xvfb-run with LM_REAL_WINDOW=1)";
    // Declared ahead of the window, so it is in place before the window is built and until after
    // it is gone.
    PointSeparator separator;
    EditingWindow e;
    ASSERT_TRUE(e.ok);
    ui::FakeUi fake; // strict: any message or dialog fails the test
    ui::ScopedUi scope(fake);
    int boxes = 0;
    for (const char* record : {kText, kShape, kCard, kBarcode, kField, kDataImage}) {
        LayoutObject* object = CreateLayoutObject(e.window.document(), record);
        ASSERT_NE(object, nullptr) << record;
        // The objects of earlier passes stay in the document; clearing first leaves just the new
        // one selected, and the page follows it.
        e.window.selection().ClearSelection();
        e.window.selection().SelectObject(object);
        RunEventsUntil([] { return false; }, 50);
        for (QWidget* box : ReachableBoxes(e.window)) {
            SCOPED_TRACE(Name(box) + " on page " +
                         std::to_string(e.window.nbObjVal->currentIndex()));
            ASSERT_TRUE(Focus(box));
            const int objects = e.window.document().Count();
            // Del stays in the box: no object is deleted, nothing is asked.
            Press(e.window, Qt::Key_Delete);
            EXPECT_EQ(e.window.document().Count(), objects);
            // In a dialog, an Enter that no control takes presses the default button. The box has
            // to use the key up, which shows in OK not being clicked and the focus moving to
            // eTrap.
            Press(e.window, Qt::Key_Return);
            EXPECT_TRUE(e.window.isVisible());
            EXPECT_FALSE(e.okClicked);
            EXPECT_TRUE(e.window.eTrap->hasFocus());
            EXPECT_TRUE(ui::TakeEscapedExceptions().empty());
            ++boxes;
        }
    }
    EXPECT_GE(boxes, 15);
    fake.Verify();
}

TEST(RealWindow, EnterAppliesTheTypedPositionAndFontSize) {
    if (!RealWindows())
        GTEST_SKIP() << "needs a display (run under xvfb-run with LM_REAL_WINDOW=1)";
    PointSeparator separator;
    EditingWindow e;
    ASSERT_TRUE(e.ok);
    ui::FakeUi fake;
    ui::ScopedUi scope(fake);
    LayoutObject* text = CreateLayoutObject(e.window.document(), kText);
    e.window.selection().SelectObject(text);
    // Taken after the object was created and selected, so the difference later counts the typed
    // change alone.
    const int undoBefore = e.window.history().Count();

    QLineEdit* x = e.window.eLeft;
    ASSERT_TRUE(Focus(x));
    Press(e.window, Qt::Key_A, Qt::ControlModifier);
    for (const Qt::Key k : {Qt::Key_1, Qt::Key_2})
        Press(e.window, k);
    Press(e.window, Qt::Key_Return);
    // The typed 12 is stored with two decimals, and 12 mm at 4 pixels to the mm puts the control
    // at 48.
    EXPECT_EQ(GetTabValue("lft", e.window.document().ObjectRecord(*text)), "12.00");
    EXPECT_EQ(text->Control().Left(), 48);
    EXPECT_EQ(x->text(), "12.00");
    EXPECT_TRUE(e.window.eTrap->hasFocus());
    EXPECT_EQ(e.window.history().Count(), undoBefore + 1); // one step for one change

    QComboBox* size = e.window.propertyBar().Controls().cbFontSize;
    const int height = text->Control().Height();
    ASSERT_TRUE(Focus(size));
    Press(e.window, Qt::Key_A, Qt::ControlModifier);
    for (const Qt::Key k : {Qt::Key_3, Qt::Key_0})
        Press(e.window, k);
    // Key_Enter is the key on the number pad, while Key_Return above is the main one; both must
    // apply the text.
    Press(e.window, Qt::Key_Enter);
    EXPECT_EQ(GetTabValue("fsp", e.window.document().ObjectRecord(*text)), "30");
    // No height was typed: going from size 8 to 30 must make the control taller by itself.
    EXPECT_GT(text->Control().Height(), height);
    EXPECT_TRUE(e.window.eTrap->hasFocus());

    EXPECT_TRUE(e.window.isVisible());
    EXPECT_FALSE(e.okClicked);
    EXPECT_TRUE(ui::TakeEscapedExceptions().empty());
    test::SaveGrab(e.window.grab().toImage(), "editor-enter-in-boxes.png");
    fake.Verify();
}

TEST(RealWindow, DelInABoxDeletesTheSelectedTextOnly) {
    if (!RealWindows())
        GTEST_SKIP() << "needs a display (run under xvfb-run with LM_REAL_WINDOW=1)";
    PointSeparator separator;
    EditingWindow e;
    ASSERT_TRUE(e.ok);
    ui::FakeUi fake; // the deletion question would fail the test
    ui::ScopedUi scope(fake);
    LayoutObject* shape = CreateLayoutObject(e.window.document(), kShape);
    e.window.selection().SelectObject(shape);
    QLineEdit* x = e.window.eLeft;
    x->setText("12.50");
    ASSERT_TRUE(Focus(x));
    // Covers the 12 of 12.50. It has to follow Focus, which selects the whole text, or the first
    // Del would empty the box.
    x->setSelection(0, 2);
    Press(e.window, Qt::Key_Delete);
    EXPECT_EQ(x->text(), ".50");
    Press(e.window, Qt::Key_Delete); // no selection: the next character
    EXPECT_EQ(x->text(), "50");
    EXPECT_EQ(e.window.document().Count(), 1);
    EXPECT_TRUE(ui::TakeEscapedExceptions().empty());
    fake.Verify();
}

TEST(RealWindow, CopyAndPasteKeysInABoxWorkOnItsTextOnly) {
    if (!RealWindows())
        GTEST_SKIP() << "needs a display (run under xvfb-run with LM_REAL_WINDOW=1)";
    PointSeparator separator;
    EditingWindow e;
    ASSERT_TRUE(e.ok);
    ui::FakeUi fake; // a paste of objects would ask which formats: the test would fail
    ui::ScopedUi scope(fake);
    auto onCard = std::make_unique<QMimeData>();
    onCard->setText("on the card");
    // There are two clipboards with different texts: the one of the fake UI, used for objects, and
    // the system's, used by line edits. The text that turns up shows which one a key worked on.
    fake.SetClipboard(std::move(onCard));
    QGuiApplication::clipboard()->setText("7.5");
    LayoutObject* shape = CreateLayoutObject(e.window.document(), kShape);
    e.window.selection().SelectObject(shape);
    QLineEdit* x = e.window.eLeft;
    ASSERT_TRUE(Focus(x));
    Press(e.window, Qt::Key_A, Qt::ControlModifier);
    Press(e.window, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(x->text(), "7.5");
    EXPECT_EQ(e.window.document().Count(), 1);
    x->setText("12.25");
    // setText drops the selection, and Ctrl+C copies nothing without one.
    Press(e.window, Qt::Key_A, Qt::ControlModifier);
    Press(e.window, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "12.25");
    ASSERT_NE(fake.Clipboard(), nullptr);
    EXPECT_EQ(fake.Clipboard()->text(), "on the card"); // no objects were copied
    EXPECT_TRUE(ui::TakeEscapedExceptions().empty());
    fake.Verify();
}

} // namespace
} // namespace lm::editor
