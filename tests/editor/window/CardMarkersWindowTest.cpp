// The editor window around its card: the rulers' position and mouse markers, the text editor
// that opens when a new text is placed, and a second click on a text's frame that clicks the
// text button.
#include "editor/card/CardInput.h"
#include "editor/card/Selection.h"
#include "editor/dialogs/dlgEditText.h"
#include "editor/document/ObjectFactory.h"
#include "editor/properties/PropertyBar.h"
#include "editor/window/EditorState.h"
#include "editor/window/RulerPanel.h"
#include "editor/window/TMain.h"
#include "engine/controls/TjuRotateLabel.h"
#include "platform/text/Cp1252.h"
#include "platform/ui/FakeUi.h"
#include "platform/ui/GraphicContainer.h"
#include "tests/editor/window/ShownCard.h"
#include "tests/support/DoubleClick.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <gtest/gtest.h>

namespace lm::editor {
namespace {

// The order of the members matters: the fake and its scope come before the window, so they are in
// place while TMain is built and are still there when it is destroyed.
struct CardMarkersWindow : ::testing::Test {
    ui::FakeUi fake;
    ui::ScopedUi scope{fake};
    TMain window;
    LayoutObject* shape = nullptr;
    void SetUp() override {
        test::ShowCardOfFourPixelsPerMm(window);
        // 40 x 60 pixels at (40, 20).
        shape = CreateLayoutObject(window.document(), "typshp\tlft10.00\ttop5.00\twid10.00\t"
                                                      "hei15.00\tbcl-1\tpcl0\tpsz0.25\tknd0\t");
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use shape
        // without checking it again.
        ASSERT_NE(shape, nullptr);
    }
    void TearDown() override { fake.Verify(); }
    QWidget* card() { return window.pCard; }
    // Gives the place a marker points at, along its ruler. Tip() is an offset inside the marker,
    // so it is added to the marker's left edge on the top ruler and to its top edge on the left
    // one. The tests compare the result with the ruler's Origin() plus a card pixel.
    static int Tip(const RulerMarker& m, bool horizontal) {
        return horizontal ? m.Left() + m.Tip() : m.Top() + m.Tip();
    }
};

TEST_F(CardMarkersWindow, BeforeAnyClickOrMouseMoveNoMarkerIsShown) {
    // The list holds both kinds of marker, the three for an object's edges and middle and the one
    // for the mouse, on each of the two rulers.
    for (RulerMarker* m :
         {window.ImPosLeftTop, window.ImPosMidTop, window.ImPosWidthTop, window.ImPosMouseTop,
          window.ImPosTopLeft, window.ImPosMidLeft, window.ImPosHeightLeft, window.ImPosMouseLeft})
        EXPECT_FALSE(m->Visible());
}

TEST_F(CardMarkersWindow, AClickedObjectsEdgesAndMiddleAreMarkedOnBothRulers) {
    QTest::mouseClick(card(), Qt::LeftButton, {}, QPoint(50, 30));
    ASSERT_EQ(window.FCurrentObject(), shape);
    // The numbers in the panel names run crosswise: Linjalx2Panel is the top ruler and gives the
    // horizontal origin, Linjalx1Panel the left ruler and the vertical one.
    const int h = window.Linjalx2Panel->Origin();
    const int v = window.Linjalx1Panel->Origin();
    struct Case {
        RulerMarker* marker;
        bool horizontal;
        int at;
    };
    // The shape spans x 40 to 80 and y 20 to 80, so the middles are 40 + 20 = 60 and 20 + 30 = 50.
    // The width and height markers stand at the far edge (80), not at the size itself.
    const Case cases[] = {{window.ImPosLeftTop, true, 40},  {window.ImPosMidTop, true, 60},
                          {window.ImPosWidthTop, true, 80}, {window.ImPosTopLeft, false, 20},
                          {window.ImPosMidLeft, false, 50}, {window.ImPosHeightLeft, false, 80}};
    for (const Case& c : cases) {
        EXPECT_TRUE(c.marker->Visible());
        EXPECT_EQ(Tip(*c.marker, c.horizontal), (c.horizontal ? h : v) + c.at);
    }
    // Top-ruler markers hang from the ruler's lower edge, left-ruler markers from its right.
    EXPECT_EQ(window.ImPosLeftTop->Top() + window.ImPosLeftTop->Height(),
              window.Linjalx2Panel->height());
    EXPECT_EQ(window.ImPosTopLeft->Left() + window.ImPosTopLeft->Width(),
              window.Linjalx1Panel->width());
}

TEST_F(CardMarkersWindow, TheMouseIsMarkedAndAClickBesideTheObjectsHidesTheMarkers) {
    QTest::mouseClick(card(), Qt::LeftButton, {}, QPoint(50, 30));
    QTest::mouseMove(card(), QPoint(200, 150));
    EXPECT_TRUE(window.ImPosMouseTop->Visible());
    EXPECT_TRUE(window.ImPosMouseLeft->Visible());
    EXPECT_EQ(Tip(*window.ImPosMouseTop, true), window.Linjalx2Panel->Origin() + 200);
    EXPECT_EQ(Tip(*window.ImPosMouseLeft, false), window.Linjalx1Panel->Origin() + 150);
    // Press and release are sent apart so that the checks run while the button is still down: the
    // markers must go on the press, without waiting for the release.
    QTest::mousePress(card(), Qt::LeftButton, {}, QPoint(300, 250));
    for (RulerMarker* m :
         {window.ImPosLeftTop, window.ImPosMidTop, window.ImPosWidthTop, window.ImPosTopLeft,
          window.ImPosMidLeft, window.ImPosHeightLeft, window.ImPosMouseTop})
        EXPECT_FALSE(m->Visible());
    // Ends the press, so the test does not finish with the button held.
    QTest::mouseRelease(card(), Qt::LeftButton, {}, QPoint(300, 250));
}

TEST_F(CardMarkersWindow, ADoubleClickBesideTheObjectsOpensTheLayoutProperties) {
    bool asked = false;
    // The expectation is set before the double click because the dialog is answered while the
    // click is being handled. If no dialog opens, asked stays false.
    fake.ExpectModal([&](QDialog& d) {
        asked = d.objectName() == "TdlgCardSize";
        return int(QDialog::Rejected);
    });
    lm::test::DoubleClick(card(), Qt::LeftButton, QPoint(300, 250));
    EXPECT_TRUE(asked);
    EXPECT_EQ(window.document().Count(), 1);
    EXPECT_FALSE(window.Save1->isEnabled()); // cancelled: nothing changed
}

TEST_F(CardMarkersWindow, ARightDoubleClickBesideTheObjectsOpensNothing) {
    // No dialog is announced beforehand, unlike in the test with the left button.
    lm::test::DoubleClick(card(), Qt::RightButton, QPoint(300, 250));
    fake.Verify();
}

TEST_F(CardMarkersWindow, APressBesideTheCardDeselectsAndShowsThePageForNoSelection) {
    window.resize(1100, 800);
    QTest::mouseClick(card(), Qt::LeftButton, {}, QPoint(50, 30));
    // The selection and the shape's page are confirmed first, so the checks after the click show a
    // change and not a state that was there from the start.
    ASSERT_TRUE(window.selection().IsSelected(shape));
    ASSERT_EQ(window.propertyBar().Page(), PropertyPage::Shape);
    QWidget* around = window.ScrollBox1->viewport();
    const QPoint beside = card()->mapTo(around, QPoint(card()->width() + 20, 10));
    // The point 20 pixels right of the card has to lie inside the viewport, or the click would
    // miss the area under test. The width given to resize above makes the room for it.
    ASSERT_LT(beside.x(), around->width());
    QTest::mouseClick(around, Qt::LeftButton, {}, beside);
    EXPECT_TRUE(window.selection().Empty());
    EXPECT_EQ(window.propertyBar().Page(), PropertyPage::Nada);
    EXPECT_TRUE(window.ToolButton1->isChecked());
}

TEST_F(CardMarkersWindow, DraggingTheCardWithTheRightButtonShowsTheHandUntilTheRelease) {
    QTest::mousePress(card(), Qt::RightButton, {}, QPoint(300, 250));
    EXPECT_EQ(card()->cursor().shape(), Qt::ClosedHandCursor);
    QTest::mouseMove(card(), QPoint(250, 200));
    QTest::mouseRelease(card(), Qt::RightButton, {}, QPoint(250, 200));
    EXPECT_EQ(card()->cursor().shape(), Qt::ArrowCursor);
    // The arrow alone could also be a cursor set on the card. A cleared WA_SetCursor shows that
    // the card's own cursor was removed and not replaced.
    EXPECT_FALSE(card()->testAttribute(Qt::WA_SetCursor));
}

TEST_F(CardMarkersWindow, DraggingTheCardWithTheRightButtonScrollsItAgainstTheMouse) {
    window.resize(800, 560);
    window.SetCardPixelSize(3000, 2000); // larger than the view: both scroll bars
    // The pending events let the scroll area take in the new card size. Until its bars have their
    // new ranges, setValue would be cut to the old ones.
    QApplication::processEvents();
    QScrollBar* h = window.ScrollBox1->horizontalScrollBar();
    QScrollBar* v = window.ScrollBox1->verticalScrollBar();
    struct Case {
        int dx, dy;
    };
    for (const Case c : {Case{-40, -30}, Case{40, 30}}) {
        // Each round starts from the same scroll position, so the second drag does not build on
        // the first.
        h->setValue(300);
        v->setValue(200);
        QApplication::processEvents();
        const QPoint from(1000, 800);
        QTest::mousePress(card(), Qt::RightButton, {}, from);
        QTest::mouseMove(card(), from + QPoint(c.dx, c.dy));
        QTest::mouseRelease(card(), Qt::RightButton, {}, from + QPoint(c.dx, c.dy));
        // A drag of -40 gives 300 + 40 = 340, a drag of 40 gives 260; vertically -30 gives 230 and
        // 30 gives 170. The bars are read after the release, which therefore must not scroll any
        // further.
        EXPECT_EQ(h->value(), 300 - c.dx) << c.dx;
        EXPECT_EQ(v->value(), 200 - c.dy) << c.dy;
    }
}

TEST_F(CardMarkersWindow, TheMouseIsMarkedOverAnObjectAsBesideIt) {
    QTest::mouseClick(card(), Qt::LeftButton, {}, QPoint(50, 30));
    for (const QPoint at : {QPoint(200, 150), QPoint(45, 25), QPoint(70, 70)}) {
        // The shape covers x 40 to 80 and y 20 to 80, so (45, 25) lies just inside one corner and
        // (70, 70) near the opposite one.
        QTest::mouseMove(card(), at); // beside the shape, then over it twice
        EXPECT_TRUE(window.ImPosMouseTop->Visible());
        EXPECT_EQ(Tip(*window.ImPosMouseTop, true), window.Linjalx2Panel->Origin() + at.x());
        EXPECT_EQ(Tip(*window.ImPosMouseLeft, false), window.Linjalx1Panel->Origin() + at.y());
    }
}

TEST_F(CardMarkersWindow, PlacingANewTextOpensTheTextEditorWithItsTextSelected) {
    window.tbFixedText->click();
    // A point no other test moves to: a move to the last pointer position is not delivered.
    QTest::mouseMove(card(), QPoint(220, 170));
    // The new text exists and is current as soon as the mouse has moved over the card with the
    // tool chosen; no button has been pressed yet.
    LayoutObject* text = window.FCurrentObject();
    ASSERT_NE(text, nullptr);
    ASSERT_NE(text, shape);
    auto* label = text->ControlAs<TjuRotateLabel>();
    ASSERT_NE(label, nullptr);
    // Read before the click, because the dialog's handler below replaces the text.
    const AnsiString before = label->Caption();
    // This runs inside the mouse click further down, when the editor opens. The cast to a
    // reference throws if another kind of dialog comes up, so a wrong dialog cannot pass
    // unnoticed.
    fake.ExpectModal([&](QDialog& dialog) {
        auto& form = dynamic_cast<TdlgEditText&>(dialog);
        EXPECT_EQ(QStringToAnsi(form.re->textCursor().selectedText()), before);
        form.re->selectAll();
        form.re->textCursor().insertText("Hej");
        form.btAutoFontShrink->click();
        return QDialog::Accepted;
    });
    QTest::mouseClick(card(), Qt::LeftButton, {}, QPoint(220, 170));
    EXPECT_EQ(label->Caption(), "Hej");
    EXPECT_EQ(text->StoredValue("afs"), "1"); // what the editor set is kept
    // Placing is over after one object: the tool falls back to the pointer, and the new text is
    // the only thing selected.
    EXPECT_EQ(window.input().FCurrentTool, kPointerTool);
    ASSERT_EQ(window.selection().Count(), 1);
    EXPECT_EQ(window.selection().SelectedObject(0), text);
    // The label can have another width with "Hej" than with its first text, so the frame is
    // compared with the label as it is now.
    EXPECT_EQ(window.selection().SelectionFrame(0)->Width(), label->Width());
    // The next click on the card opens no editor.
    QTest::mouseClick(card(), Qt::LeftButton, {}, QPoint(390, 310));
}

TEST_F(CardMarkersWindow, ASecondClickOnATextsFrameClicksTheTextButton) {
    QStyleHints* hints = QGuiApplication::styleHints();
    // The interval belongs to the whole application and not to this window, so its value is kept
    // here and set again as the last step.
    const int interval = hints->mouseDoubleClickInterval();
    hints->setMouseDoubleClickInterval(60000);
    LayoutObject* text = CreateLayoutObject(
        window.document(), "typftx\tlft50.00\ttop40.00\twid20.00\thei8.00\tang0\tfnmArial\t"
                           "fsz5\tfsp8\tfst0\tcol0\tfxs0\tdatA\t");
    ASSERT_NE(text, nullptr);
    const ui::GraphicControl& c = text->Control();
    // The centre is worked out from the control's actual bounds in pixels, not from the
    // millimetres in the record, so it hits the text whatever size the label has taken.
    const QPoint inside(c.Left() + c.Width() / 2, c.Top() + c.Height() / 2);
    // Only the click itself is looked at here, not the editor it opens.
    QToolButton* button = window.propertyBar().Controls().btWordWrap;
    // Null for receiver and slot removes every connection to the signal. The spy has to be made
    // after this line, or it would be cut off too.
    QObject::disconnect(button, &QToolButton::clicked, nullptr, nullptr);
    QSignalSpy clicked(button, &QToolButton::clicked);
    QTest::mouseClick(card(), Qt::LeftButton, {}, inside);
    ASSERT_EQ(window.FCurrentObject(), text);
    // The first click only makes the text current. The count must go from 0 to exactly 1 with the
    // second click at the same point.
    EXPECT_EQ(clicked.count(), 0);
    QTest::mouseClick(card(), Qt::LeftButton, {}, inside);
    EXPECT_EQ(clicked.count(), 1);
    hints->setMouseDoubleClickInterval(interval);
}

TEST_F(CardMarkersWindow, TheObjectMenusAlignmentNeedsTwoObjects) {
    LayoutObject* other =
        CreateLayoutObject(window.document(), "typshp\tlft60.00\ttop40.00\twid10.00\thei10.00\t"
                                              "bcl-1\tpcl0\tpsz0.25\tknd0\t");
    ASSERT_NE(other, nullptr);
    window.selection().SelectObject(shape);
    // The item's state is worked out when the menu is about to open, so the handler is called
    // again after the selection has grown; selecting alone is not relied on to update it.
    window.pmObjectPopup();
    EXPECT_FALSE(window.miAlign->menuAction()->isEnabled());
    window.selection().SelectObject(other);
    window.pmObjectPopup();
    EXPECT_TRUE(window.miAlign->menuAction()->isEnabled());
}

} // namespace
} // namespace lm::editor
