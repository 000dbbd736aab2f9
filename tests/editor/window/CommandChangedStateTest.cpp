// Every command of the editor window, run on a freshly opened layout: the layout counts as
// changed (Save1, btSave, the document's mark) exactly when the saved lines changed, and an
// undoable command's undo gives the saved lines back, its redo the changed ones again.
#include "editor/card/Selection.h"
#include "editor/dialogs/dlgCardSize.h"
#include "editor/dialogs/dlgEditText.h"
#include "editor/dialogs/dlgMove.h"
#include "editor/document/RecordWriter.h"
#include "editor/history/UndoHistory.h"
#include "editor/properties/ColorCombo.h"
#include "editor/properties/PropertyBar.h"
#include "editor/window/TMain.h"
#include "platform/gfx/BmpCodec.h"
#include "platform/sys/PathMapping.h"
#include "platform/text/Locale.h"
#include "platform/ui/FakeUi.h"
#include "platform/ui/GraphicContainer.h"
#include "platform/ui/MessageBoxFlags.h"
#include "tests/editor/window/BoxInput.h"
#include "tests/support/PointSeparator.h"
#include "tests/support/TestSupport.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace lm::editor::test {
namespace {

using lm::test::PointSeparator;
using lm::test::TempFolder;

// The objects of the layout, by their place in it.
enum Index {
    // The values are places in the document, counted from 0, and follow the order of the object
    // lines in LayoutFile. The first line there describes the card itself and is no object, so
    // kShape = 0 is the second line. A line added or moved there needs the same change here.
    kShape,
    kText,
    kText2,
    kBarcode,
    kCard,
    kField,
    kPicture,
    kPhoto,
    kDataPhoto,
    // This text and the next share group 7 in their records; the row that dissolves a group needs
    // both.
    kGrouped,
    kGrouped2,
    // The last object is also the front one, which the row that brings the front object to the
    // front relies on.
    kMatrix
};

// Builds the text of a layout file with one object for each Index value. The picture's path is
// known only at run time, so its line is a null entry in the table that the loop below fills in.
std::string LayoutFile(const std::string& picture) {
    const char* lines[] = {
        "typcsz\tver4.12\twid85.60\thei53.98\t",
        "typshp\tlft10.00\ttop10.00\twid20.00\thei10.00\tbcl-1\tpcl0\tpsz0.25\tknd0\t",
        "typftx\tlft40.00\ttop30.00\twid20.00\thei5.00\tang0\tfnmArial\tfsz2.67\tfsp8\tfst0\t"
        "col0\tfxs0\tdatA\t",
        "typftx\tlft40.00\ttop40.00\twid20.00\thei5.00\tang0\tfnmArial\tfsz2.67\tfsp8\tfst0\t"
        "col0\tfxs0\tdatB\t",
        "typbam\tlft5.00\ttop25.00\twid50.00\thei10.00\tbtpCode39\tang0\ttdt123\tchk0\tdat123\t",
        "typcrd\tlft60.00\ttop2.00\twid20.00\thei12.00\tbak1\tprn1\t",
        "typdfl\tlft1.00\ttop40.00\twid25.00\tbcl16777215\tfnmArial\tfsz2.75\tfst0\tcol0\t"
        "lon1\tlfxNamn:\tdatNamn[DB]\t",
        nullptr, // the fixed picture
        "typpho\tlft70.00\ttop20.00\twid12.00\thei16.00\tknd34\t",
        "typpho\tlft45.00\ttop2.00\twid8.00\thei10.00\tkndDB\tang0\tdatF\t",
        "typftx\tlft5.00\ttop45.00\twid10.00\thei4.00\tang0\tfnmArial\tfsz2.67\tfsp8\tfst0\t"
        "col0\tfxs0\tgrp7\tdatC\t",
        "typftx\tlft20.00\ttop45.00\twid10.00\thei4.00\tang0\tfnmArial\tfsz2.67\tfsp8\tfst0\t"
        "col0\tfxs0\tgrp7\tdatD\t",
        "typbam\tlft60.00\ttop40.00\twid10.00\thei10.00\tbtpDataMatrix\tang0\ttdtAB\tchk0\t"
        "datAB\t",
    };
    std::string text;
    // Each record ends in a tab before its line break. The null entry becomes the record of the
    // fixed picture, in the same place, so the index kPicture = 6 holds.
    for (const char* line : lines)
        text +=
            (line != nullptr ? std::string(line)
                             : "typfim\tlft30.00\ttop2.00\twid20.00\thei10.00\trat1\tang0\tdat" +
                                   picture + "\t") +
            "\r\n";
    return text;
}

// Left half red, right half blue.
std::string PictureBytes() {
    gfx::Bitmap b(8, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            b.SetPixel(x, y, x < 4 ? 0x0000FF : 0xFF0000);
    const std::vector<std::uint8_t> bytes = gfx::WriteBmp(b);
    // The string is made from the range of bytes and not from a C string, so zero bytes in the
    // bitmap do not cut it short.
    return {bytes.begin(), bytes.end()};
}

// A window with the layout freshly opened, built anew for each row by Check. The order of the
// members counts: the folder and the fake must exist before the window and outlive it, and c
// refers to controls of the window, so it comes last.
struct Editor {
    PointSeparator separator;
    TempFolder folder;
    ui::FakeUi fake;
    ui::ScopedUi scope{fake};
    TMain window;
    PropertyPageControls& c = window.propertyBar().Controls();

    Editor() {
        // The picture is written first because the layout's text contains its full path.
        const auto picture = folder.write("bild.bmp", PictureBytes());
        const auto file = folder.write("kort.lma", LayoutFile(picture.string()));
        // A constructor cannot use gtest's ASSERT macros, which return from the function, so a
        // failed opening is thrown. Check builds the Editor outside its try block, so this ends
        // the whole test and not just one row.
        if (!window.OpenLayout(sys::FromNativePath(file)))
            throw std::logic_error("the layout did not open");
    }
    LayoutObject* At(int index) { return &window.document().At(index); }
    // An empty list leaves nothing selected. Only the selection is set here; no object is
    // explicitly made current.
    void Select(const std::vector<int>& indexes) {
        window.selection().ClearSelection();
        for (int i : indexes)
            window.selection().SelectObject(At(i));
    }
    // Every line of the layout as it would be saved.
    std::string Lines() {
        // The lines are built from the document in memory, so comparing states needs no file and
        // does not touch the saved one.
        std::string text;
        for (const AnsiString& line : BuildLayoutLines(window.document(), ".lma"))
            text += line + "\n";
        return text;
    }
    bool Marked() { return window.Save1->isEnabled(); }

    // The full qualification is needed here and in Choose: inside the class the plain name would
    // find the member itself and call it without end.
    static void TypeInto(QLineEdit* edit, const char* text) { lm::test::TypeInto(edit, text); }
    static void Choose(QComboBox* box, int index) { lm::test::Choose(box, index); }
    // Looks only at the menu's own items, not into its submenus. A missing name throws, which
    // Check reports as a failure of the row, so callers can use the result without a null test.
    static QAction* Item(QMenu* menu, const char* name) {
        for (QAction* a : menu->actions())
            if (a->objectName() == QLatin1String(name))
                return a;
        throw std::logic_error(std::string("no item ") + name);
    }
    // Searches the dialog's children at all depths, by type as well as by name, and throws when
    // there is none, as Item does.
    template <class T> static T* Child(QDialog& d, const char* name) {
        T* child = d.findChild<T*>(QLatin1String(name));
        if (child == nullptr)
            throw std::logic_error(std::string("no child ") + name);
        return child;
    }
};

// What a command leaves.
enum class Saved { Same, Changed };
// SaveOnly: Save1 and btSave are enabled though the document holds no change.
enum class Mark { None, Changed, SaveOnly };

// One command and what it must leave behind. Saved and mark are given separately because they can
// differ: a command can make saving possible while the lines stay the same.
struct Row {
    // A name that begins with '!' allows the command to show a message box; with any other name a
    // box fails the row. The name is also the trace shown with a failure.
    const char* command;
    // Index values; Check selects them before the command runs.
    std::vector<int> selected;
    std::function<void(Editor&)> run;
    Saved saved;
    Mark mark;
    // The undo entry's words after "Ångra "; nullptr: the command leaves no undo entry.
    const char* undo;
};

// The lines of After that Before does not hold, for the failure messages.
std::string NewLines(const std::string& before, const std::string& after) {
    // Lines are compared by content and not by place, so a command that only reorders objects
    // yields nothing here although the saved text differs. The text must end each line with a
    // newline, as Editor::Lines does: the loop counts on find succeeding.
    std::string added;
    std::size_t from = 0;
    while (from < after.size()) {
        const std::size_t end = after.find('\n', from);
        const std::string line = after.substr(from, end - from + 1);
        if (before.find(line) == std::string::npos)
            added += line;
        from = end + 1;
    }
    return added;
}

// Runs one row on its own Editor: confirm that the layout starts unchanged, run the command,
// compare the saved lines and the three marks, then, if an undo entry is expected, undo and redo
// it. Rows share nothing, so their order does not matter.
void Check(const Row& row) {
    SCOPED_TRACE(row.command);
    Editor e;
    e.Select(row.selected);
    // Opening and selecting must leave all three marks off; otherwise a mark found later could not
    // be put down to the command.
    ASSERT_FALSE(e.Marked());
    ASSERT_FALSE(e.window.btSave->isEnabled());
    ASSERT_FALSE(e.window.document().Modified());
    const std::string before = e.Lines();
    // The entries are counted relative to this number, so the checks hold even if the history is
    // not empty after opening.
    const int entries = e.window.history().Count();
    try {
        row.run(e);
        // Verified inside the try block, so that an expectation reported by an exception also
        // becomes a failure of this row and the next rows still run.
        e.fake.Verify();
    } catch (const std::exception& error) {
        ADD_FAILURE() << "threw: " << error.what();
        // After an exception the command may be half done, so its marks and lines say nothing and
        // are not looked at.
        return;
    }
    EXPECT_TRUE(e.fake.shown().empty() || row.command[0] == '!')
        << "box: " << (e.fake.shown().empty() ? "" : e.fake.shown().front().text);
    const std::string after = e.Lines();
    // The comparison works both ways: a command that changes nothing must leave the text equal,
    // down to the order of the lines. The swapped arguments of NewLines list first what was lost,
    // then what was added.
    EXPECT_EQ(after != before, row.saved == Saved::Changed) << "was:\n"
                                                            << NewLines(after, before) << "is:\n"
                                                            << NewLines(before, after);
    const bool marked = row.mark != Mark::None;
    EXPECT_EQ(e.Marked(), marked) << "Save1";
    EXPECT_EQ(e.window.btSave->isEnabled(), marked) << "btSave";
    // Here SaveOnly parts from Changed: both enable Save1 and btSave, but only Changed expects the
    // document itself to be modified.
    EXPECT_EQ(e.window.document().Modified(), row.mark == Mark::Changed) << "document";
    if (row.undo == nullptr) {
        EXPECT_EQ(e.window.history().Count(), entries) << "undo entry";
        return;
    }
    // Without exactly one new entry, PerformUndo would undo something other than this command, so
    // the row stops here.
    ASSERT_EQ(e.window.history().Count(), entries + 1) << "undo entry";
    // \xC5 is the letter Å in code page 1252. A hex escape runs on over hex digits, and it ends
    // here because n is none; the same holds for \xE4 in the rows.
    EXPECT_EQ(e.window.history().UndoCaption(), std::string("\xC5ngra ") + row.undo);
    // The whole saved text is compared after the undo and again after the redo, so a side effect
    // on another object would show as well.
    e.window.PerformUndo();
    EXPECT_EQ(e.Lines(), before) << "undone";
    e.window.PerformRedo();
    EXPECT_EQ(e.Lines(), after) << "redone";
}

// Answers the next dialog with Result after Fill has filled it.
void Answer(Editor& e, int result, std::function<void(QDialog&)> fill = {}) {
    // Result and fill are captured by value because the handler runs only when the dialog opens,
    // after Answer has returned. With no fill the dialog is answered as it came up.
    e.fake.ExpectModal([result, fill](QDialog& d) {
        if (fill)
            fill(d);
        return result;
    });
}

void TypeText(QDialog& d) {
    // Fits every command that opens the text editor, whether for a text or for a barcode; any
    // other dialog makes the cast throw.
    dynamic_cast<TdlgEditText&>(d).re->setPlainText("Hej");
}

// The card size dialog as shown, with a size of its own typed when Width is given.
void CardSize(QDialog& d, const char* width) {
    auto& form = dynamic_cast<TdlgCardSize&>(d);
    // The handlers are called directly, here and after the choice of size. The width is typed
    // last, so nothing the size handler sets can replace it.
    form.FormShow();
    if (width == nullptr)
        return;
    Editor::Child<QComboBox>(d, "cbSize")->setCurrentIndex(3);
    form.cbSizeChange();
    Editor::Child<QLineEdit>(d, "eWidth")->setText(QLatin1String(width));
}

// Chooses the tool and places its new object with a click at At (the mouse first brings it).
void Place(Editor& e, QToolButton* tool, QPoint at, Qt::KeyboardModifiers keys = {}) {
    // The move creates the new object at the mouse and the click puts it down. The keys are held
    // only for the click. Each row that places something uses a point of its own, because a move
    // to the last pointer position is not delivered.
    e.window.show();
    tool->click();
    QTest::mouseMove(e.window.pCard, at);
    QTest::mouseClick(e.window.pCard, Qt::LeftButton, keys, at);
}

constexpr int kOK = QDialog::Accepted;
constexpr int kCancel = QDialog::Rejected;

// The undo column is checked both ways: a caption demands exactly one new entry with those words,
// nullptr demands that the history keeps its length. A cancelled dialog fills in a value first
// where it can, so that there is something to discard.
const Row kRows[] = {
    // --- Edit ---
    {"Copy1",
     {kShape},
     [](Editor& e) { e.window.Copy1->trigger(); },
     Saved::Same,
     Mark::None,
     nullptr},
    {"!Delete1 Yes",
     {kShape, kText},
     [](Editor& e) {
         // The three nullopts leave the box's details open, as this row is about the answer. With
         // two objects of different kinds the undo words name no kind.
         e.fake.ExpectMessageBox(std::nullopt, std::nullopt, std::nullopt, ui::IDYES);
         e.window.Delete1->trigger();
     },
     Saved::Changed,
     Mark::Changed,
     "ta bort"},
    {"!Delete1 No",
     {kShape},
     [](Editor& e) {
         // The box appears for No as well, hence the '!', but neither the lines nor the marks may
         // change.
         e.fake.ExpectMessageBox(std::nullopt, std::nullopt, std::nullopt, ui::IDNO);
         e.window.Delete1->trigger();
     },
     Saved::Same,
     Mark::None,
     nullptr},
    {"!Del key Yes",
     {kBarcode},
     [](Editor& e) {
         // With a single object the undo words name its kind, unlike in the row that deletes two.
         e.fake.ExpectMessageBox(std::nullopt, std::nullopt, std::nullopt, ui::IDYES);
         e.window.eTrapKeyDown(Qt::Key_Delete, {});
     },
     Saved::Changed,
     Mark::Changed,
     "ta bort streckkod"},
    {"Ctrl+C",
     {kShape},
     [](Editor& e) { e.window.eTrapKeyDown(Qt::Key_C, Qt::ControlModifier); },
     Saved::Same,
     Mark::None,
     nullptr},
    {"Paste1",
     {kShape},
     [](Editor& e) {
         // The copy supplies what is pasted. The Copy1 row shows that copying alone marks nothing,
         // so the change and the one undo entry here come from the paste.
         e.window.Copy1->trigger();
         e.window.Paste1->trigger();
     },
     Saved::Changed,
     Mark::Changed,
     "klistra in figur"},
    {"select all of a kind (right button)",
     {},
     [](Editor& e) { e.window.tbFixedTextMouseDown(e.window.tbFixedText, Qt::RightButton); },
     Saved::Same,
     Mark::None,
     nullptr},
    {"clear the selection (right button)",
     {kShape},
     [](Editor& e) { e.window.ToolButton1MouseDown(Qt::RightButton); },
     Saved::Same,
     Mark::None,
     nullptr},
    {"MoveDirect1",
     {kShape},
     [](Editor& e) { e.window.MoveDirect1->trigger(); },
     Saved::Same,
     Mark::None,
     nullptr},
    // --- Object tools ---
    {"btShape placed on the card",
     {},
     [](Editor& e) { Place(e, e.window.btShape, QPoint(261, 153)); },
     Saved::Changed,
     Mark::Changed,
     nullptr},
    {"tbFixedText placed on the card",
     {},
     [](Editor& e) {
         // The answer has to be waiting before Place runs, since the click that puts the text down
         // opens the editor at once.
         Answer(e, kOK, TypeText);
         Place(e, e.window.tbFixedText, QPoint(263, 157));
     },
     Saved::Changed,
     Mark::Changed,
     nullptr},
    {"btShape placed off the object",
     {},
     [](Editor& e) { Place(e, e.window.btShape, QPoint(265, 161), Qt::ControlModifier); },
     Saved::Changed,
     Mark::Changed,
     nullptr},
    // --- Zoom ---
    {"N2001",
     {kShape},
     [](Editor& e) { e.window.N2001->trigger(); },
     Saved::Same,
     Mark::None,
     nullptr},
    {"N4001 and back to N1001",
     {},
     [](Editor& e) {
         // Both steps change only the view; neither the zoom nor the way back may count as a
         // change of the layout.
         e.window.N4001->trigger();
         e.window.N1001->trigger();
     },
     Saved::Same,
     Mark::None,
     nullptr},
    {"btZoom", {}, [](Editor& e) { e.window.btZoom->click(); }, Saved::Same, Mark::None, nullptr},
    // --- Arrange ---
    {"miAlignRight",
     {kShape, kText},
     [](Editor& e) { Editor::Item(e.window.pmAlign, "miAlignRight")->trigger(); },
     Saved::Changed,
     Mark::Changed,
     "justera"},
    {"btAlign",
     {kShape, kText},
     [](Editor& e) { e.window.ToolButton8Click(); },
     Saved::Changed,
     Mark::Changed,
     "justera"},
    {"miToFront",
     {kShape},
     [](Editor& e) { e.window.miToFront->trigger(); },
     Saved::Changed,
     Mark::Changed,
     nullptr},
    {"miToFront of the front object",
     {kMatrix},
     [](Editor& e) { e.window.miToFront->trigger(); },
     Saved::Same,
     Mark::SaveOnly,
     nullptr},
    {"miToBack",
     {kPhoto},
     [](Editor& e) { e.window.miToBack->trigger(); },
     Saved::Changed,
     Mark::Changed,
     nullptr},
    {"miToBackStep",
     {kText},
     [](Editor& e) { e.window.miToBackStep->trigger(); },
     Saved::Changed,
     Mark::Changed,
     nullptr},
    {"shToFront",
     {kShape},
     [](Editor& e) { QTest::mouseClick(e.window.shToFront, Qt::LeftButton); },
     Saved::Changed,
     Mark::Changed,
     nullptr},
    {"miAlignGroup",
     {kText, kText2},
     [](Editor& e) { e.window.miAlignGroup->trigger(); },
     Saved::Changed,
     Mark::Changed,
     nullptr},
    {"Tabortgruppering2",
     {kGrouped, kGrouped2},
     [](Editor& e) { e.window.Tabortgruppering2->trigger(); },
     Saved::Changed,
     Mark::Changed,
     nullptr},
    {"Tabortgruppering2 of ungrouped texts",
     {kText},
     [](Editor& e) { e.window.Tabortgruppering2->trigger(); },
     Saved::Same,
     Mark::None,
     nullptr},
    {"btRotLeft",
     {kShape},
     [](Editor& e) { e.window.btRotLeft->click(); },
     Saved::Changed,
     Mark::Changed,
     nullptr},
    {"btRotRight of two",
     {kShape, kPicture},
     [](Editor& e) { e.window.btRotRight->click(); },
     Saved::Changed,
     Mark::Changed,
     nullptr},
    {"Ang901",
     {kText},
     [](Editor& e) { e.window.Ang901->trigger(); },
     Saved::Changed,
     Mark::Changed,
     nullptr},
    {"Ang01 at the angle it has",
     {kText},
     [](Editor& e) { e.window.Ang01->trigger(); },
     Saved::Same,
     Mark::None,
     nullptr},
    {"miMove OK",
     {kShape},
     [](Editor& e) {
         // Moving through the dialog changes the lines but leaves no undo entry, whereas the arrow
         // key, which also moves the shape, leaves one.
         Answer(e, kOK, [](QDialog& d) {
             dynamic_cast<TdlgMove&>(d).Edit1->setText("5");
             dynamic_cast<TdlgMove&>(d).Edit2->setText("2");
         });
         e.window.miMove->trigger();
     },
     Saved::Changed,
     Mark::Changed,
     nullptr},
    {"miMove Cancel",
     {kShape},
     [](Editor& e) {
         // A value is typed before the cancel, so the row shows that it is dropped and not just
         // that an untouched dialog does nothing.
         Answer(e, kCancel, [](QDialog& d) { dynamic_cast<TdlgMove&>(d).Edit1->setText("5"); });
         e.window.miMove->trigger();
     },
     Saved::Same,
     Mark::None,
     nullptr},
    // --- Keys and position boxes ---
    {"arrow key",
     {kShape},
     [](Editor& e) { e.window.eTrapKeyDown(Qt::Key_Right, {}); },
     Saved::Changed,
     Mark::Changed,
     "flytta figur"},
    {"Ctrl+arrow key",
     {kShape},
     [](Editor& e) { e.window.eTrapKeyDown(Qt::Key_Down, Qt::ControlModifier); },
     Saved::Changed,
     Mark::Changed,
     "storlek figur"},
    {"eLeft",
     {kShape},
     [](Editor& e) {
         // setText alone does not leave the box, so the exit handler is called by hand. It takes
         // the box as its argument and serves the others too, such as eWidth in the next row. The
         // shape's left goes from 10 to 12.
         e.window.eLeft->setText("12");
         e.window.eLeftExit(e.window.eLeft);
     },
     Saved::Changed,
     Mark::Changed,
     "flytta figur"},
    // Leaving a box makes saving possible, whatever it held.
    {"eWidth as it is",
     {kShape},
     [](Editor& e) { e.window.eLeftExit(e.window.eWidth); },
     Saved::Same,
     Mark::SaveOnly,
     nullptr},
    // --- Text page ---
    {"cbFontSize",
     {kText, kText2},
     [](Editor& e) { Editor::TypeInto(e.c.cbFontSize->lineEdit(), "14"); },
     Saved::Changed,
     Mark::Changed,
     "\xE4ndra texter storlek"},
    {"toBold",
     {kText},
     [](Editor& e) { e.c.toBold->click(); },
     Saved::Changed,
     Mark::Changed,
     "\xE4ndra text fetstil"},
    {"toJustifyRight",
     {kText},
     [](Editor& e) { e.c.toJustifyRight->click(); },
     Saved::Changed,
     Mark::Changed,
     "\xE4ndra text justering"},
    {"btTillRiktUp",
     {kText},
     [](Editor& e) { e.c.btTillRiktUp->click(); },
     Saved::Changed,
     Mark::Changed,
     "\xE4ndra text tillriktning"},
    {"btWordWrap OK",
     {kText},
     [](Editor& e) {
         // The text goes from A to "Hej" as one undoable step, unlike the same edit on a barcode
         // further down.
         Answer(e, kOK, TypeText);
         e.c.btWordWrap->click();
     },
     Saved::Changed,
     Mark::Changed,
     "\xE4ndra text text"},
    // The text page's handler marks the layout on either answer.
    {"btWordWrap Cancel",
     {kText},
     [](Editor& e) {
         // The typed text must not reach the lines and no undo entry may appear, even though the
         // marks come on.
         Answer(e, kCancel, TypeText);
         e.c.btWordWrap->click();
     },
     Saved::Same,
     Mark::Changed,
     nullptr},
    {"pCardDblClick Cancel",
     {},
     [](Editor& e) {
         // A width of 60 differs from the layout's 85.60, so it would show in the saved lines if
         // the cancel let it through.
         Answer(e, kCancel, [](QDialog& d) { CardSize(d, "60"); });
         e.window.pCardDblClick();
     },
     Saved::Same,
     Mark::None,
     nullptr},
    {"miLabelText OK",
     {kText},
     [](Editor& e) {
         // The field is added to the list by the row itself, so it does not depend on what the
         // dialog offers. A new item goes last, which makes count() - 1 its index.
         Answer(e, kOK, [](QDialog& d) {
             auto* box = Editor::Child<QComboBox>(d, "cbFields");
             box->addItem("Namn");
             box->setCurrentIndex(box->count() - 1);
         });
         e.window.miLabelText->trigger();
     },
     Saved::Changed,
     Mark::Changed,
     nullptr},
    {"miLabelText Cancel",
     {kText},
     [](Editor& e) {
         // No field is picked here; the dialog is cancelled just as it opened.
         Answer(e, kCancel);
         e.window.miLabelText->trigger();
     },
     Saved::Same,
     Mark::None,
     nullptr},
    // --- Shape page ---
    {"seShapeLine",
     {kShape},
     [](Editor& e) { Editor::TypeInto(e.c.seShapeLine, "1"); },
     Saved::Changed,
     Mark::Changed,
     "\xE4ndra figur linjebredd"},
    {"tShapeEllips",
     {kShape},
     [](Editor& e) { e.c.tShapeEllips->click(); },
     Saved::Changed,
     Mark::Changed,
     "\xE4ndra figur typ"},
    {"cbShapePenColor",
     {kShape},
     [](Editor& e) { Editor::Choose(e.c.cbShapePenColor, 2); },
     Saved::Changed,
     Mark::Changed,
     "\xE4ndra figur linjef\xE4rg"},
    // --- Card page ---
    {"btCardFram",
     {kCard},
     [](Editor& e) { e.c.btCardFram->click(); },
     Saved::Changed,
     Mark::Changed,
     "\xE4ndra kortobjekt baksida framsida"},
    {"btCardRight",
     {kCard},
     [](Editor& e) { e.c.btCardRight->click(); },
     Saved::Changed,
     Mark::Changed,
     "\xE4ndra kortobjekt"},
    {"cbCardType",
     {kCard},
     [](Editor& e) { Editor::Choose(e.c.cbCardType, 2); },
     Saved::Changed,
     Mark::Changed,
     "\xE4ndra kortobjekt storlek"},
    // --- Barcode page ---
    {"cbBarType",
     {kBarcode},
     [](Editor& e) { Editor::Choose(e.c.cbBarType, 3); },
     Saved::Changed,
     Mark::Changed,
     "\xE4ndra streckkod typ"},
    {"ckBarCheck",
     {kBarcode},
     [](Editor& e) { e.c.ckBarCheck->click(); },
     Saved::Changed,
     Mark::Changed,
     "\xE4ndra streckkod checksiffra"},
    {"cbBarCodeDatamatrixType",
     {kMatrix},
     [](Editor& e) { Editor::Choose(e.c.cbBarCodeDatamatrixType, 2); },
     Saved::Changed,
     Mark::Changed,
     nullptr},
    {"cbBarCodeDatamatrixSize",
     {kMatrix},
     [](Editor& e) { Editor::Choose(e.c.cbBarCodeDatamatrixSize, 3); },
     Saved::Changed,
     Mark::Changed,
     nullptr},
    {"btBarcodeText OK",
     {kBarcode},
     [](Editor& e) {
         // The barcode's text is changed in the same editor as a text object's, but this command
         // leaves no undo entry.
         Answer(e, kOK, TypeText);
         e.c.btBarcodeText->click();
     },
     Saved::Changed,
     Mark::Changed,
     nullptr},
    {"btBarcodeText Cancel",
     {kBarcode},
     [](Editor& e) {
         // Unlike a cancelled btWordWrap, this leaves all the marks off.
         Answer(e, kCancel, TypeText);
         e.c.btBarcodeText->click();
     },
     Saved::Same,
     Mark::None,
     nullptr},
    // --- Data-field page ---
    {"cbIFFontSize",
     {kField},
     [](Editor& e) { Editor::TypeInto(e.c.cbIFFontSize->lineEdit(), "9"); },
     Saved::Changed,
     Mark::Changed,
     nullptr},
    {"cbIFDatafield",
     {kField},
     [](Editor& e) { Editor::TypeInto(e.c.cbIFDatafield->lineEdit(), "Nr"); },
     Saved::Changed,
     Mark::Changed,
     nullptr},
    {"btIFBold",
     {kField},
     [](Editor& e) { e.c.btIFBold->click(); },
     Saved::Changed,
     Mark::Changed,
     nullptr},
    {"ckIFLabel",
     {kField},
     [](Editor& e) { e.c.ckIFLabel->click(); },
     Saved::Changed,
     Mark::Changed,
     nullptr},
    {"edIFFixedText",
     {kField},
     [](Editor& e) { Editor::TypeInto(e.c.edIFFixedText, "X"); },
     Saved::Changed,
     Mark::Changed,
     nullptr},
    // --- Not printed ---
    {"ckNotPrint",
     {kShape},
     [](Editor& e) {
         // click() does not move the focus as a real mouse click can, so the box is given it
         // first.
         e.window.ckNotPrint->setFocus();
         e.window.ckNotPrint->click();
     },
     Saved::Changed,
     Mark::Changed,
     nullptr},
    // --- Pictures ---
    {"miImFxGrayscale",
     {kPicture},
     [](Editor& e) { e.window.miImFxGrayscale->trigger(); },
     Saved::Changed,
     Mark::Changed,
     "\xE4ndra bild"},
    {"miImFxNone without effects",
     {kPicture},
     [](Editor& e) { e.window.miImFxNone->trigger(); },
     Saved::Same,
     Mark::None,
     nullptr},
    {"btRatio",
     {kPicture},
     [](Editor& e) { e.c.btRatio->click(); },
     Saved::Changed,
     Mark::Changed,
     "\xE4ndra bild"},
    {"miDbImageData",
     {kPhoto},
     [](Editor& e) { e.window.miDbImagePhotoClick(e.window.miDbImageData); },
     Saved::Changed,
     Mark::Changed,
     "\xE4ndra bild typ"},
    {"miImFxLines OK",
     {kPicture},
     [](Editor& e) {
         // One handler serves the effect items and learns from its argument which was chosen. This
         // effect asks in a dialog first, and accepting it with its values as they stand already
         // changes the lines.
         Answer(e, kOK);
         e.window.miImFxNoneClick(e.window.miImFxLines);
     },
     Saved::Changed,
     Mark::Changed,
     "\xE4ndra bild"},
    {"miImFxLines Cancel",
     {kPicture},
     [](Editor& e) {
         // The same call as in the row above; only the answer differs, so the change there comes
         // from accepting the dialog and not from choosing the item.
         Answer(e, kCancel);
         e.window.miImFxNoneClick(e.window.miImFxLines);
     },
     Saved::Same,
     Mark::None,
     nullptr},
    {"btOpacity slider",
     {kPicture},
     [](Editor& e) {
         // The slider passes three values between opening and leaving, yet Check wants exactly one
         // new undo entry. That one undo must lead back to the lines from before 90, and the redo
         // to those for 40.
         e.window.btOpacityClick();
         for (int value : {90, 70, 40})
             e.window.tbFloating->setValue(value);
         e.window.tbFloatingExit();
     },
     Saved::Changed,
     Mark::Changed,
     "\xE4ndra bild"},
    {"miExportImage Cancel",
     {kPicture},
     [](Editor& e) {
         // An empty file name stands for a cancelled file dialog; the same goes for opening a file
         // below.
         e.fake.ExpectSaveFile("");
         e.window.miExportImage->trigger();
     },
     Saved::Same,
     Mark::None,
     nullptr},
    {"miExportImage",
     {kPicture},
     [](Editor& e) {
         // The picture is written into the row's temporary folder. Exporting only reads the
         // layout, so it must stay unmarked.
         e.fake.ExpectSaveFile(sys::FromNativePath(e.folder / "ut.bmp"));
         e.window.miExportImage->trigger();
     },
     Saved::Same,
     Mark::None,
     nullptr},
    {"btnOpenFile Cancel",
     {kPicture},
     [](Editor& e) {
         // The picture keeps its old path, and a cancelled choice must leave no undo entry either.
         e.fake.ExpectOpenFile("");
         e.c.btnOpenFile->click();
     },
     Saved::Same,
     Mark::None,
     nullptr},
    {"btnOpenFile",
     {kPicture},
     [](Editor& e) {
         // The new file has the same bytes as bild.bmp, so the difference in the saved lines comes
         // from its path and not from the image.
         const auto other = e.folder.write("annan.bmp", PictureBytes());
         e.fake.ExpectOpenFile(sys::FromNativePath(other));
         e.c.btnOpenFile->click();
     },
     Saved::Changed,
     Mark::Changed,
     "\xE4ndra bild data"},
    {"photo position",
     {kPhoto},
     [](Editor& e) { e.window.pmDbImageAdjust->actions().at(2)->trigger(); },
     Saved::Changed,
     Mark::Changed,
     "\xE4ndra bild"},
    {"rePhotoData",
     {kDataPhoto},
     [](Editor& e) { e.c.rePhotoData->setPlainText("Foto"); },
     Saved::Changed,
     Mark::Changed,
     "\xE4ndra bild data"},
    // --- Layout ---
    {"btMag Cancel",
     {},
     [](Editor& e) {
         // Accepting this dialog with a text in it, as the next row does, marks the layout;
         // opening and cancelling it must not.
         Answer(e, kCancel);
         e.window.btMag->click();
     },
     Saved::Same,
     Mark::None,
     nullptr},
    {"btMag OK",
     {},
     [](Editor& e) {
         // The text is put into the edit found by its name, and a missing one would throw and fail
         // the row.
         Answer(e, kOK,
                [](QDialog& d) { Editor::Child<QTextEdit>(d, "edTr1")->setPlainText("1"); });
         e.window.btMag->click();
     },
     Saved::Changed,
     Mark::Changed,
     nullptr},
    {"btLayoutProperties Cancel",
     {},
     [](Editor& e) {
         // The same filling as in the OK row below, so the two differ only in the answer.
         Answer(e, kCancel, [](QDialog& d) { CardSize(d, "60"); });
         e.window.btLayoutProperties->click();
     },
     Saved::Same,
     Mark::None,
     nullptr},
    {"btLayoutProperties OK",
     {},
     [](Editor& e) {
         // The width goes from 85.60 to 60, which changes the card's own line and no object. There
         // is no undo entry for it.
         Answer(e, kOK, [](QDialog& d) { CardSize(d, "60"); });
         e.window.btLayoutProperties->click();
     },
     Saved::Changed,
     Mark::Changed,
     nullptr},
    {"Layoutegenskaper1 Cancel",
     {},
     [](Editor& e) {
         // The menu item is tried besides the button, since each way to the dialog has to keep a
         // cancel free of marks.
         Answer(e, kCancel, [](QDialog& d) { CardSize(d, "60"); });
         e.window.Layoutegenskaper1->trigger();
     },
     Saved::Same,
     Mark::None,
     nullptr},
    {"btObjectList Cancel",
     {},
     [](Editor& e) {
         // Opening the list must not mark the layout by itself, so it is cancelled without being
         // touched.
         Answer(e, kCancel);
         e.window.btObjectList->click();
     },
     Saved::Same,
     Mark::None,
     nullptr},
};

TEST(CommandChangedState, EveryCommandMarksTheLayoutExactlyWhenItChangesWhatIsSaved) {
    // A failed ASSERT in Check returns from Check only, so the rows after it still run and one run
    // can report several commands.
    for (const Row& row : kRows)
        Check(row);
}

} // namespace
} // namespace lm::editor::test
