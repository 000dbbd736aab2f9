// The delete, copy and paste commands of the editor window: from the card's keys (the editing
// dialog has no main menu) and from the command while a box of the tool bars has the focus.
#include "editor/card/Selection.h"
#include "editor/document/Measures.h"
#include "editor/document/ObjectFactory.h"
#include "editor/history/UndoHistory.h"
#include "editor/properties/PropertyBar.h"
#include "editor/window/TMain.h"
#include "platform/text/Cp1252.h"
#include "platform/ui/FakeUi.h"
#include "platform/ui/GraphicContainer.h"
#include "platform/ui/MessageBoxFlags.h"
#include "tests/editor/window/ActiveWindow.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMimeData>
#include <QScrollArea>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace lm::editor::test {
namespace {

// A record is a run of tab-ended fields, each a three-letter name with its value straight after
// it.
const char* kShape = "typshp\tlft1.00\ttop1.00\twid20.00\thei10.00\tbcl-1\tpcl0\tpsz0.25\tknd0\t";
const char* kText = "typftx\tlft40.00\ttop30.00\twid20.00\thei5.00\tang0\tfnmArial\tfsz2.67\t"
                    "fsp8\tfst0\tcol0\tfxs0\tdatA\t";
// The wording stays plural although the tests here delete one object at a time.
const AnsiString kQuestion = "Vill du ta bort de markerade objekten?";
const char* kPhoto = "typpho\tlft30.00\ttop1.00\twid12.00\thei16.00\tkndDB\tdatC:\\{Nr}.jpg\t";

// SetUp turns the window into the editing dialog before the base's SetUp runs, so the base already
// meets it in that form. Tests then add objects, choose one and send keys either to eTrapKeyDown
// or through Qt.
struct CardCommands : ActiveWindow {
    void SetUp() override {
        window.MakeEditingDialog();
        ActiveWindow::SetUp();
    }
    void TearDown() override { fake.Verify(); }
    // Selection and current object are two separate states, and this sets both. Clearing first
    // leaves o as the only selected object, whatever an earlier step had chosen.
    void Choose(LayoutObject* o) {
        window.selection().ClearSelection();
        window.selection().SelectObject(o);
        window.selection().SetCurrentObject(o);
    }
};

TEST_F(CardCommands, DelOnTheCardDeletesTheCurrentObjectAndUndoBringsItBack) {
    LayoutObject* shape = Add(kShape);
    LayoutObject* other = Add(kShape);
    EXPECT_FALSE(window.eTrapKeyDown(Qt::Key_Delete, {})); // nothing chosen
    EXPECT_EQ(window.document().Count(), 2);

    // The shape stays chosen from here on, so each refusal below comes from the focus or from a
    // held key and not from an empty selection.
    Choose(shape);
    // In a box of the tool bars the key is the box's, also in the edit of a combo box.
    for (QWidget* box : std::initializer_list<QWidget*>{window.eLeft, C().cbFontName->lineEdit()}) {
        box->setFocus();
        EXPECT_FALSE(window.eTrapKeyDown(Qt::Key_Delete, {}));
        EXPECT_EQ(window.document().Count(), 2);
    }
    // Without the focus back on the card, the refusals for held keys would only repeat those of
    // the boxes above.
    window.eTrap->setFocus();
    // With another key held Del is no command.
    for (const Qt::KeyboardModifiers held :
         {Qt::AltModifier, Qt::ShiftModifier, Qt::ControlModifier})
        EXPECT_FALSE(window.eTrapKeyDown(Qt::Key_Delete, held));
    EXPECT_EQ(window.document().Count(), 2);
    // The key counts as handled on either answer: eTrapKeyDown returns true for No as well, and
    // only the object count tells the two apart.
    fake.ExpectMessageBox(kQuestion, std::nullopt, std::nullopt, ui::IDNO);
    EXPECT_TRUE(window.eTrapKeyDown(Qt::Key_Delete, {}));
    EXPECT_EQ(window.document().Count(), 2);
    fake.ExpectMessageBox(kQuestion, std::nullopt, std::nullopt, ui::IDYES);
    EXPECT_TRUE(window.eTrapKeyDown(Qt::Key_Delete, {}));
    ASSERT_EQ(window.document().Count(), 1);
    // Both objects come from the same record, so only the pointer can show that the chosen one
    // went and the other stayed.
    EXPECT_EQ(&window.document().At(0), other);
    EXPECT_TRUE(window.Save1->isEnabled());
    EXPECT_TRUE(window.Undo1->isEnabled());
    window.PerformUndo();
    EXPECT_EQ(window.document().Count(), 2);
}

TEST_F(CardCommands, CtrlCAndCtrlVOnTheCardCopyAndPasteTheCurrentObject) {
    LayoutObject* shape = Add(kShape);
    Choose(shape);
    window.eTrap->setFocus();
    EXPECT_TRUE(window.eTrapKeyDown(Qt::Key_C, Qt::ControlModifier));
    ASSERT_NE(fake.Clipboard(), nullptr);
    EXPECT_NE(QStringToAnsi(fake.Clipboard()->text()).find("typshp\t"), AnsiString::npos);
    EXPECT_EQ(window.document().Count(), 1);
    EXPECT_TRUE(window.eTrapKeyDown(Qt::Key_V, Qt::ControlModifier));
    // The copy goes last in the document, so it is At(1) behind the shape at 0. The ASSERT keeps
    // the lines below from reading a place that does not exist.
    ASSERT_EQ(window.document().Count(), 2);
    EXPECT_DOUBLE_EQ(window.document().At(1).Geometry().left, 3.0); // 2 mm from the copied
    EXPECT_TRUE(window.selection().IsSelected(&window.document().At(1)));
}

TEST_F(CardCommands, AClickOnTheCardOrBesideItGivesTheKeysBackToTheCard) {
    LayoutObject* shape = Add(kShape); // 80 x 40 pixels at (4, 4)
    // The object covers x 4 to 84 and y 4 to 44, so (30, 20) hits it and (300, 250) hits bare
    // card. With a card 400 wide, x 420 lies 20 pixels beyond its right edge.
    window.SetCardPixelSize(400, 320);
    window.resize(1100, 800);
    struct Case {
        const char* what;
        QWidget* widget;
        QPoint at;
    };
    QWidget* around = window.ScrollBox1->viewport();
    const Case cases[] = {
        {"object", window.pCard, QPoint(30, 20)},
        {"card", window.pCard, QPoint(300, 250)},
        {"beside", around, window.pCard->mapTo(around, QPoint(420, 10))},
    };
    for (const Case& c : cases) {
        Choose(shape); // the position boxes take the focus only with an object chosen
        // The box must really hold the focus before the click, or the check after it could pass
        // without the click having moved anything.
        window.eLeft->setFocus();
        ASSERT_TRUE(window.eLeft->hasFocus()) << c.what;
        QTest::mouseClick(c.widget, Qt::LeftButton, {}, c.at);
        EXPECT_TRUE(window.eTrap->hasFocus()) << c.what;
    }
}

TEST_F(CardCommands, DeleteInATextBoxDeletesItsSelectedTextAndInAListBoxNothing) {
    LayoutObject* photo = Add(kPhoto);
    Choose(photo);

    window.eLeft->setFocus();
    window.eLeft->setText("30,00");
    // Selects the two characters "30" of "30,00", which leaves ",00".
    window.eLeft->setSelection(0, 2);
    window.Delete1Click();
    EXPECT_EQ(window.eLeft->text(), ",00");
    window.eLeft->deselect();
    window.Delete1Click(); // nothing selected: the text stays
    EXPECT_EQ(window.eLeft->text(), ",00");

    QTextEdit* data = C().rePhotoData;
    data->setFocus();
    data->setPlainText("C:\\{Nr}.jpg");
    QTextCursor cursor = data->textCursor();
    cursor.setPosition(0);
    cursor.setPosition(3, QTextCursor::KeepAnchor);
    data->setTextCursor(cursor);
    window.Delete1Click();
    EXPECT_EQ(data->toPlainText(), "{Nr}.jpg");

    // No question, nothing deleted.
    LayoutObject* text = Add(kText);
    Choose(text);
    // The text object is chosen, so there is something the command could delete; the unchanged
    // count shows that the focus on the font box holds it back.
    C().cbFontName->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), C().cbFontName);
    window.Delete1Click();
    EXPECT_EQ(window.document().Count(), 2);

    // With the same object still chosen, moving the focus to the card is enough to turn the
    // command into a delete of the object.
    window.eTrap->setFocus();
    fake.ExpectMessageBox(kQuestion, std::nullopt, std::nullopt, ui::IDYES);
    window.Delete1Click();
    EXPECT_EQ(window.document().Count(), 1);
    EXPECT_EQ(&window.document().At(0), photo);
}

TEST_F(CardCommands, CtrlZUndoesAndCtrlAltZRedoes) {
    LayoutObject* shape = Add(kShape);
    Choose(shape);
    window.BeginUndo(1);
    // The top goes from 1 to 5 inside one undo bracket, so one Ctrl+Z must give 1 and one redo 5.
    // The shape pointer is read after both, so they have to change the object in place.
    MmGeometry g = shape->Geometry();
    g.top += 4;
    window.document().SetGeometry(*shape, g);
    window.EndUndo(1);
    window.eTrap->setFocus();
    QTest::keyClick(window.eTrap, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(shape->Geometry().top, 1);
    QTest::keyClick(window.eTrap, Qt::Key_Z, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_DOUBLE_EQ(shape->Geometry().top, 5);
}

} // namespace
} // namespace lm::editor::test
