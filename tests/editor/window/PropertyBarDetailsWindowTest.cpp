// The rotation menu, the hover colours of the order buttons, the data box's field menu and the
// sizes that follow the property bar's tool bars, on the editor window.
#include "editor/card/Selection.h"
#include "editor/dialogs/dlgEditField.h"
#include "editor/document/DataFieldBox.h"
#include "editor/document/ObjectFactory.h"
#include "editor/properties/ColorCombo.h"
#include "editor/properties/FontColorMenu.h"
#include "editor/properties/InsertFieldMenu.h"
#include "editor/properties/PropertyBar.h"
#include "editor/window/TMain.h"
#include "engine/common/TabRecords.h"
#include "engine/controls/TjuRotateLabel.h"
#include "platform/text/Cp1252.h"
#include "platform/ui/FakeUi.h"
#include "tests/editor/window/ActiveWindow.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace lm::editor::test {
namespace {

const char* kText = "typftx\tlft40.00\ttop30.00\twid20.00\thei5.00\tang0\tfnmArial\tfsz2.67\t"
                    "fsp8\tfst0\tcol0\tfxs0\tdatA\t";
const char* kField = "typdfl\tlft1.00\ttop1.00\twid25.00\tbcl16777215\tfnmArial\tfsz2.75\tfst0\t"
                     "col0\tdatNamn[DB]";
// The dat value mixes plain text with a field reference in braces; the caret tests count positions
// in this text.
const char* kDataImage = "typpho\tlft1.00\ttop1.00\twid12.00\thei16.00\tkndDB\tdatC:\\{Nr}.jpg\t";

struct Details : ActiveWindow {
    // The context-menu event of a right click (QTest's clicks go to the widget directly, past
    // the window that makes this event).
    static void ContextClick(QWidget* widget, QPoint at) {
        QTest::mouseClick(widget, Qt::RightButton, {}, at);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
        QApplication::sendEvent(widget, &event);
    }
    QColor ShapeColour(QToolButton* shape) {
        return shape->palette().color(shape->backgroundRole());
    }
};

TEST_F(Details, RightClickOnATurnButtonOpensTheRotationMenu) {
    struct Item {
        QAction* action;
        const char* caption;
        int tag;
    };
    // The two relative turns carry a signed tag, left 90 and right -90, while the four fixed
    // angles carry 0 to 270.
    const Item items[] = {{window.miRotateLeft, "Rotera vänster", 90},
                          {window.miRotateRight, "Rotera höger", -90},
                          {window.Ang01, "Rotering 0", 0},
                          {window.Ang901, "Rotering 90", 90},
                          {window.Ang1801, "Rotering 180", 180},
                          {window.Ang2701, "Rotering 270", 270}};
    for (const Item& item : items) {
        ASSERT_NE(item.action, nullptr) << item.caption;
        EXPECT_EQ(item.action->text(), QString::fromUtf8(item.caption));
        EXPECT_EQ(item.action->data().toInt(), item.tag) << item.caption;
        EXPECT_TRUE(window.pmRotPos->actions().contains(item.action)) << item.caption;
    }
    LayoutObject* text = Add(kText);
    window.selection().SelectObject(text);
    ASSERT_TRUE(window.btRotRight->isEnabled());
    ContextClick(window.btRotRight, QPoint(4, 4));
    EXPECT_TRUE(window.pmRotPos->isVisible());
    window.pmRotPos->close();

    window.Ang901->trigger(); // clockwise 90: the text's angle 270
    // The menu counts clockwise and the label's angle the other way, hence 360 - 90 = 270. The
    // left turn that follows adds 90, and 360 wraps to 0.
    EXPECT_EQ(text->ControlAs<TjuRotateLabel>()->Angle(), ang270);
    EXPECT_EQ(window.propertyBar().Page(), PropertyPage::Text);
    window.miRotateLeft->trigger(); // a quarter turn left from 270
    EXPECT_EQ(text->ControlAs<TjuRotateLabel>()->Angle(), ang0);
}

// The captions contain a letter outside ASCII, which would come out wrong if their bytes were
// decoded with the wrong code page. The ASSERT guards front(), which must not be called on an
// empty list.
TEST_F(Details, AlignMenuCaptionsKeepTheirLetters) {
    ASSERT_FALSE(window.pmAlign->actions().isEmpty());
    EXPECT_EQ(window.pmAlign->actions().front()->text(), QString::fromUtf8("Justera vänster"));
    EXPECT_EQ(window.miAlign->actions().front()->text(), QString::fromUtf8("Justera vänster"));
}

// A button has three looks: the face colour while disabled, white while enabled and the highlight
// colour while enabled with the mouse over it.
TEST_F(Details, TheOrderButtonsLightUpUnderTheMouseWhileTheyAreEnabled) {
    const QColor highlight = window.palette().color(QPalette::Highlight);
    const QColor face = window.palette().color(QPalette::Button);
    // Without a selection the buttons are disabled, of the face colour, and stay so.
    ASSERT_FALSE(window.shToBack->isEnabled());
    EXPECT_EQ(ShapeColour(window.shToFront), face);
    QTest::mouseMove(window.shToFront);
    EXPECT_EQ(ShapeColour(window.shToFront), face);
    // Takes the mouse off the button before the selection enables it. Otherwise the white expected
    // next would depend on how hovering is handled when a button becomes enabled.
    QTest::mouseMove(window.ScrollBox1);

    window.selection().SelectObject(Add(kText));
    ASSERT_TRUE(window.shToBack->isEnabled());
    EXPECT_EQ(ShapeColour(window.shToFront), QColor(Qt::white));
    QTest::mouseMove(window.shToFront);
    EXPECT_EQ(ShapeColour(window.shToFront), highlight);
    EXPECT_EQ(ShapeColour(window.shToBack), QColor(Qt::white));
    // Moves straight from one button to the other, so leaving the first and entering the second
    // must both take effect.
    QTest::mouseMove(window.shToBack);
    EXPECT_EQ(ShapeColour(window.shToFront), QColor(Qt::white));
    EXPECT_EQ(ShapeColour(window.shToBack), highlight);
    QTest::mouseMove(window.ScrollBox1);
    EXPECT_EQ(ShapeColour(window.shToBack), QColor(Qt::white));
}

// The menu works on the box it was last opened for and decides its items from the caret: outside a
// reference a field can be inserted, inside one it can be edited or removed. Every change must
// reach both the box and the object's dat value.
TEST_F(Details, TheDataBoxMenuEditsTheReferenceAtTheCaret) {
    window.document().DataFields().fields = {"Nr", "Namn"};
    LayoutObject* photo = Add(kDataImage);
    window.selection().SelectObject(photo);
    QTextEdit* box = C().rePhotoData;
    ASSERT_TRUE(box->isEnabled());
    ASSERT_EQ(box->toPlainText(), QStringLiteral("C:\\{Nr}.jpg"));
    InsertFieldMenu& menu = window.insertFieldMenu();

    // A real right click opens the menu for the box; the caret is at the start.
    ContextClick(box->viewport(), QPoint(5, 5));
    ASSERT_TRUE(window.pmInsertField->isVisible());
    EXPECT_EQ(menu.Box(), box);
    EXPECT_TRUE(menu.Infogadataflt1->isEnabled());
    EXPECT_FALSE(menu.ndradataflt1->isEnabled());
    EXPECT_FALSE(menu.Tabortdataflt1->isEnabled());
    window.pmInsertField->close();

    QTextCursor caret = box->textCursor();
    // In C:\{Nr}.jpg the brace is at index 3, so position 5 lies between N and r.
    caret.setPosition(5); // inside {Nr}
    box->setTextCursor(caret);
    // The enabled items are worked out when the menu opens, so it has to be opened again after the
    // caret has moved.
    window.pmInsertFieldPopup(box);
    EXPECT_FALSE(menu.Infogadataflt1->isEnabled());
    EXPECT_TRUE(menu.ndradataflt1->isEnabled());
    EXPECT_TRUE(menu.Tabortdataflt1->isEnabled());
    // Removes the whole reference and not just a character. The caret is then between the
    // backslash and the point, where the insertion further down puts the new field.
    menu.Tabortdataflt1->trigger();
    EXPECT_EQ(box->toPlainText(), QStringLiteral("C:\\.jpg"));
    EXPECT_EQ(photo->StoredValue("dat"), "C:\\.jpg");

    fake.ExpectModal([](QDialog& dialog) {
        // A cast to a reference throws if a different dialog is opened, so the test cannot go on
        // with the wrong form.
        auto& form = dynamic_cast<TdlgEditField&>(dialog);
        const int item = form.cbFields->findText(QStringLiteral("Namn"), Qt::MatchStartsWith);
        EXPECT_GE(item, 0);
        form.cbFields->setCurrentIndex(item);
        return QDialog::Accepted;
    });
    window.pmInsertFieldPopup(box);
    menu.Infogadataflt1->trigger();
    const AnsiString dat = photo->StoredValue("dat");
    // Checks the start and the end only, because the reference may hold more than the field's name
    // between them. The two parts of the old text must still surround it.
    EXPECT_EQ(dat.substr(0, 8), "C:\\{Namn") << dat;
    EXPECT_EQ(dat.substr(dat.size() - 5), "}.jpg") << dat;
    fake.Verify();
}

TEST_F(Details, TheDataBoxMenuCopiesAndPastesThroughTheClipboard) {
    LayoutObject* photo = Add(kDataImage);
    window.selection().SelectObject(photo);
    QTextEdit* box = C().rePhotoData;
    InsertFieldMenu& menu = window.insertFieldMenu();
    window.pmInsertFieldPopup(box);
    // A clipboard without text pastes nothing.
    ASSERT_EQ(ui::Ui().Clipboard(), nullptr);
    menu.Paste();
    auto picture = std::make_unique<QMimeData>();
    picture->setImageData(QImage(4, 4, QImage::Format_RGB32));
    ui::Ui().SetClipboard(std::move(picture));
    menu.Paste();
    EXPECT_EQ(box->toPlainText(), QStringLiteral("C:\\{Nr}.jpg"));
    menu.miSelectAll->trigger();
    menu.miCopy->trigger();
    ASSERT_NE(ui::Ui().Clipboard(), nullptr);
    EXPECT_EQ(ui::Ui().Clipboard()->text(), QStringLiteral("C:\\{Nr}.jpg"));
    menu.miCut->trigger();
    EXPECT_EQ(box->toPlainText(), QString());
    EXPECT_EQ(photo->StoredValue("dat"), "");

    auto data = std::make_unique<QMimeData>();
    data->setText(QStringLiteral("D:\\\t{Nr}\r\n.bmp"));
    ui::Ui().SetClipboard(std::move(data));
    menu.miPaste->trigger();
    EXPECT_EQ(box->toPlainText(), QStringLiteral("D:\\{Nr}.bmp")); // one record item
    EXPECT_EQ(photo->StoredValue("dat"), "D:\\{Nr}.bmp");
    menu.miUndo->trigger();
    EXPECT_EQ(box->toPlainText(), QString());
    menu.miSelectAll->trigger();
    menu.miDelete->trigger();
    EXPECT_EQ(box->toPlainText(), QString());
}

// The box stores its text at every change, so keys and pastes must leave it one record item.
TEST_F(Details, TheDataBoxKeepsOneRecordItemWhateverIsTypedOrPasted) {
    LayoutObject* photo = Add(kDataImage);
    window.selection().SelectObject(photo);
    QTextEdit* box = C().rePhotoData;
    // Real keyboard focus is needed because the last part checks that Tab moves it away.
    box->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([box] { return box->hasFocus(); }));
    box->moveCursor(QTextCursor::End);
    // Not even the OK button of the editor run as a dialog takes Enter.
    window.MakeEditingDialog();
    bool okClicked = false;
    QObject::connect(window.btOK, &QPushButton::clicked, [&okClicked] { okClicked = true; });
    // Return and the keypad's Enter are separate key codes, and both must be swallowed by the box.
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClick(box, Qt::Key_Enter);
    EXPECT_FALSE(okClicked);
    EXPECT_TRUE(window.isVisible());
    QTest::keyClicks(box, "x");
    EXPECT_EQ(photo->StoredValue("dat"), "C:\\{Nr}.jpgx");

    auto* data = new QMimeData;
    // Offers plain text and HTML together. The result must come from the plain text, without its
    // TAB and line break. Unlike the menu test, this goes through Qt's own clipboard and the paste
    // key.
    data->setText(QStringLiteral("\t{Namn}\r\n.bmp"));
    data->setHtml(QStringLiteral("<b>bold</b>"));
    // The clipboard takes ownership of the data, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(data);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->toPlainText(), QStringLiteral("C:\\{Nr}.jpgx{Namn}.bmp"));
    EXPECT_EQ(photo->StoredValue("dat"), "C:\\{Nr}.jpgx{Namn}.bmp");

    // Tab moves on instead of typing a TAB.
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_FALSE(box->hasFocus());
    EXPECT_EQ(photo->StoredValue("dat"), "C:\\{Nr}.jpgx{Namn}.bmp");
}

TEST_F(Details, TheDataFieldColourButtonsColourTheFieldsTextAndBackground) {
    LayoutObject* field = Add(kField);
    window.selection().SelectObject(field);
    window.selection().SetCurrentObject(field);
    const auto* box = field->ControlAs<DataFieldBox>();
    ASSERT_NE(box, nullptr);
    FontColorMenu& menu = window.fontColorMenu();
    const auto choose = [&](QToolButton* button, int tag) {
        button->click();
        EXPECT_TRUE(menu.pmFontColor->isVisible()) << "the colours open under the button";
        EXPECT_EQ(menu.pmFontColor->pos(), button->mapToGlobal(QPoint(0, button->height())));
        menu.Item(tag)->trigger();
        menu.pmFontColor->close();
    };
    choose(C().btIFFillColor, 9); // red
    EXPECT_EQ(box->Color(), 0x0000FFu);
    EXPECT_EQ(box->Font().Color(), 0u);
    choose(C().btIFFontColor, 12); // blue
    EXPECT_EQ(box->Font().Color(), 0xFF0000u);
    EXPECT_EQ(box->Color(), 0x0000FFu);
    EXPECT_TRUE(window.Save1->isEnabled());

    // The other colour: cancel keeps the colours, OK takes the dialog's.
    fake.ExpectColor(0x00FF00, false);
    choose(C().btIFFillColor, 17);
    EXPECT_EQ(box->Color(), 0x0000FFu);
    // The dialog offers the colour it changes as its custom colour.
    ASSERT_FALSE(fake.colorRequests().back().customColors.empty());
    EXPECT_EQ(fake.colorRequests().back().customColors.front(), CustomColorEntry(0x0000FF));
    fake.ExpectColor(0x00FF00, true);
    choose(C().btIFFontColor, 17);
    ASSERT_FALSE(fake.colorRequests().back().customColors.empty());
    EXPECT_EQ(fake.colorRequests().back().customColors.front(), CustomColorEntry(0xFF0000));
    EXPECT_EQ(box->Font().Color(), 0x00FF00u);
    EXPECT_EQ(box->Color(), 0x0000FFu);
    fake.Verify();
}

TEST_F(Details, ACancelledOtherColourChangesNothing) {
    struct Case {
        const char* what;
        const char* record;
        QToolButton* (*button)(PropertyPageControls&);
    };
    const Case cases[] = {
        {"field fill", kField, [](PropertyPageControls& c) { return c.btIFFillColor; }},
        {"field text", kField, [](PropertyPageControls& c) { return c.btIFFontColor; }},
        {"text", kText, [](PropertyPageControls& c) { return c.btFontColor; }},
    };
    FontColorMenu& menu = window.fontColorMenu();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        window.selection().ClearSelection();
        LayoutObject* object = Add(c.record);
        window.selection().SelectObject(object);
        window.selection().SetCurrentObject(object);
        window.document().SetModified(false); // as after a save
        const bool saveEnabled = window.Save1->isEnabled();
        const AnsiString before = object->StoredText();
        fake.ExpectColor(0x00FF00, false);
        c.button(C())->click();
        menu.Item(17)->trigger();
        menu.pmFontColor->close();
        EXPECT_EQ(object->StoredText(), before);
        EXPECT_FALSE(window.document().Modified());
        EXPECT_EQ(window.Save1->isEnabled(), saveEnabled);
        EXPECT_EQ(window.btSave->isEnabled(), saveEnabled);
        EXPECT_FALSE(window.Undo1->isEnabled());
    }
    fake.Verify();
}

// The notebook is as high as its tallest bar so far plus 4 pixels. It grows when a bar needs more
// but does not shrink for a lower page, because that would move the card below it with every
// change of selection.
TEST_F(Details, TheNotebookFollowsItsToolBarAndTheDisabledEditThePanel) {
    window.resize(1200, 700); // room for the whole image page
    LayoutObject* photo = Add(kDataImage);
    window.selection().SelectObject(photo);
    QApplication::processEvents();
    ASSERT_EQ(window.propertyBar().Page(), PropertyPage::Image);
    const int height = window.nbObjVal->height();
    EXPECT_EQ(height, C().tbImage->height() + 4); // the tallest bar
    QWidget* panel = C().paPhotoData;
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(C().edPhotoData->width(), panel->width());
    // 37 is just a visible change of width; the edit must follow the panel when it is resized, not
    // only when the page is filled.
    panel->resize(panel->width() + 37, panel->height());
    EXPECT_EQ(C().edPhotoData->width(), panel->width());

    // SelectObject adds to the selection, so the photo has to be taken out first for the text to
    // be alone.
    window.selection().ClearSelection();
    window.selection().SelectObject(Add(kText));
    QApplication::processEvents();
    ASSERT_EQ(window.propertyBar().Page(), PropertyPage::Text);
    // The text page's bar is lower; the card stays where it was.
    EXPECT_LT(C().tbLabel->height(), C().tbImage->height());
    EXPECT_EQ(window.nbObjVal->height(), height);
    QToolBar* bar = C().tbLabel;
    // Makes the text bar 10 pixels higher than the whole notebook, which forces it to grow.
    bar->setMinimumHeight(height + 10);
    QApplication::processEvents();
    EXPECT_EQ(window.nbObjVal->height(), bar->height() + 4); // a taller bar makes room
}

} // namespace
} // namespace lm::editor::test
