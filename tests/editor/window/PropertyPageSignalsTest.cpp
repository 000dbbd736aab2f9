// The property pages' controls apply through the window: user input on a control writes the
// selected objects and leaves one undo entry; filling the pages writes nothing.
#include "editor/card/Selection.h"
#include "editor/dialogs/dlgEditText.h"
#include "editor/document/DataFieldBox.h"
#include "editor/document/ObjectFactory.h"
#include "editor/history/UndoHistory.h"
#include "editor/properties/ColorCombo.h"
#include "editor/properties/FontColorMenu.h"
#include "editor/properties/PropertyBar.h"
#include "editor/window/TMain.h"
#include "engine/common/TabRecords.h"
#include "engine/controls/TExShape.h"
#include "engine/controls/TjuRotateLabel.h"
#include "platform/text/Locale.h"
#include "platform/ui/FakeUi.h"
#include "platform/ui/GraphicContainer.h"
#include "tests/editor/window/BoxInput.h"
#include "tests/support/PointSeparator.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace lm::editor::test {
namespace {

// A record is a run of fields ended by tabs, each a three-letter key directly followed by its
// value: fsp8 is key fsp with value 8. The tests below depend on these starting values, such as
// fst1 for a text that is already bold.
const char* kText = "typftx\tlft1.00\ttop1.00\twid20.00\thei5.00\tang0\tfnmArial\tfsz2.67\tfsp8\t"
                    "fst1\tcol0\tfxs0\tdatA\t";
const char* kShape = "typshp\tlft1.00\ttop10.00\twid20.00\thei10.00\tbcl-1\tpcl0\tpsz0.25\tknd0\t";
const char* kCard = "typcrd\tlft0.00\ttop0.00\twid100.00\thei82.00\tbak1\tprn1\t";
const char* kBarcode = "typbam\tlft5.00\ttop20.00\twid50.00\thei10.00\tbtpCode39\tang0\t"
                       "tdt123\tchk0\tdat123\t";
const char* kField = "typdfl\tlft1.00\ttop1.00\twid25.00\tbcl16777215\tfnmArial\tfsz2.75\tfst0\t"
                     "col0\tdatNamn[DB]\t";

using lm::test::PointSeparator;

// Members are built in the order they are declared and destroyed in reverse. The separator
// therefore comes before the window and outlives it, and c can bind to controls that already
// exist. Keep this order when adding members.
struct Window : ::testing::Test {
    PointSeparator separator;
    TMain window;
    PropertyPageControls& c = window.propertyBar().Controls();

    // Two objects of the record, both selected (the first is current).
    std::pair<LayoutObject*, LayoutObject*> TwoSelected(const char* record) {
        LayoutObject* a = CreateLayoutObject(window.document(), record);
        LayoutObject* b = CreateLayoutObject(window.document(), record);
        // The fatal gtest assertions can only be used in functions returning void, so a missing
        // object is reported by an exception, which ends the test.
        if (a == nullptr || b == nullptr)
            throw std::logic_error("no object");
        // Selecting adds to what is already selected, so a test that calls this again must clear
        // the selection first or the old objects take part too.
        window.selection().SelectObject(a);
        window.selection().SelectObject(b);
        return {a, b};
    }
    // Reads the value from the record the document writes for the object, while StoredValue asks
    // the object itself.
    std::string Saved(LayoutObject* o, const char* key) {
        return GetTabValue(key, window.document().ObjectRecord(*o));
    }
    static void TypeInto(QLineEdit* edit, const char* text) { lm::test::TypeInto(edit, text); }
    static void Choose(QComboBox* box, int index) { lm::test::Choose(box, index); }
    // Undoes the one entry and checks both objects are back.
    void ExpectOneUndoableEntry(LayoutObject* a, LayoutObject* b, const std::string& beforeA,
                                const std::string& beforeB) {
        // The count covers everything since the window was built, so this helper fits only after
        // the first undoable change of a test. A failed ASSERT here leaves the helper, not the
        // calling test.
        ASSERT_EQ(window.history().Count(), 1);
        window.PerformUndo();
        EXPECT_EQ(window.document().ObjectRecord(*a), beforeA);
        EXPECT_EQ(window.document().ObjectRecord(*b), beforeB);
    }
};

TEST_F(Window, FillingThePagesAppliesNothing) {
    const char* records[] = {kText, kShape, kCard, kBarcode, kField};
    for (const char* record : records) {
        auto [a, b] = TwoSelected(record);
        // One record is enough for the comparison, because a and b are made from the same text;
        // the history and Save1 cover the document as a whole.
        const std::string before = window.document().ObjectRecord(*a);
        window.UpdatePropertyPage();
        window.ShowObjectProperties();
        EXPECT_EQ(window.document().ObjectRecord(*a), before) << record;
        // The objects were also created and selected by now, so neither step may leave an undo
        // entry or enable saving.
        EXPECT_EQ(window.history().Count(), 0) << record;
        EXPECT_FALSE(window.Save1->isEnabled()) << record;
        window.selection().ClearSelection();
    }
}

TEST_F(Window, TextPageSizeBoldAndAlignmentReachEverySelectedText) {
    auto [a, b] = TwoSelected(kText);
    const std::string beforeA = window.document().ObjectRecord(*a);
    const std::string beforeB = window.document().ObjectRecord(*b);
    // Typing goes through the line edit inside the combo box, the path a user's keys take. Both
    // texts start at 8, so 14 in b shows that the change reached more than the current object.
    TypeInto(c.cbFontSize->lineEdit(), "14");
    EXPECT_EQ(Saved(a, "fsp"), "14");
    EXPECT_EQ(Saved(b, "fsp"), "14");
    EXPECT_TRUE(window.Save1->isEnabled());
    ExpectOneUndoableEntry(a, b, beforeA, beforeB);

    // The current text is bold: one click makes both plain.
    c.toBold->click();
    // The undo above restored fst1, so the click turns bold off. The button must follow, or the
    // next click would start from the wrong state.
    EXPECT_FALSE(a->ControlAs<TjuRotateLabel>()->Font().Bold());
    EXPECT_FALSE(b->ControlAs<TjuRotateLabel>()->Font().Bold());
    EXPECT_FALSE(c.toBold->isChecked());
    c.toJustifyRight->click();
    EXPECT_EQ(b->ControlAs<TjuRotateLabel>()->Alignment(), taRightJustify);
    // The spacing buttons step the edit, whose change applies.
    c.btTillRiktUp->click();
    c.btTillRiktUp->click();
    EXPECT_EQ(c.edExtraSpace->text(), QStringLiteral("2"));
    EXPECT_EQ(b->ControlAs<TjuRotateLabel>()->ExtraSpace(), 2);
}

// The font boxes apply what the user chose or typed, never a text put there by the window or
// anything while the page is being filled.
TEST_F(Window, TheTextPageFontBoxesApplyOnlyTheUsersInput) {
    auto [a, b] = TwoSelected(kText);
    struct Box {
        QComboBox* box;
        const char* text;
    };
    const Box boxes[] = {{c.cbFontName, "Courier New"}, {c.cbFontSize, "13"}};
    struct Input {
        const char* what;
        // True when the input is given while a PropertyBar::Updating guard is alive.
        bool filling;
        std::function<void(const Box&)> give;
    };
    const Input inputs[] = {
        {"left with a text not typed", false,
         [](const Box& x) {
             // setEditText does not emit textEdited, so the line edit holds a text nobody typed.
             // Emitting editingFinished by hand then stands for leaving the box.
             x.box->setEditText(QString::fromLatin1(x.text));
             emit x.box->lineEdit()->editingFinished();
         }},
        {"typed while filled", true, [](const Box& x) { TypeInto(x.box->lineEdit(), x.text); }},
        {"chosen while filled", true, [](const Box& x) { Choose(x.box, x.box->count() - 1); }},
    };
    for (const Box& box : boxes)
        for (const Input& input : inputs) {
            SCOPED_TRACE(std::string(box.text) + ", " + input.what);
            // Fills the boxes from the objects again, so a text left by the previous case does not
            // carry over into this one.
            window.ShowObjectProperties();
            const std::string before = window.document().ObjectRecord(*b);
            const int entries = window.history().Count();
            // The flag is cleared for each case, so that Modified() below can only have been set
            // by this input.
            window.document().SetModified(false);
            {
                // The optional lets the guard exist in just the filling cases, and the enclosing
                // block ends it before the results are checked.
                std::optional<PropertyBar::Updating> filling;
                if (input.filling)
                    filling.emplace(window.propertyBar());
                input.give(box);
            }
            EXPECT_EQ(window.document().ObjectRecord(*b), before);
            EXPECT_EQ(window.history().Count(), entries);
            EXPECT_FALSE(window.document().Modified());
        }
}

TEST_F(Window, AClickedGroupedTextAloneTakesTheSizeAndItsGroupIsLaidOutAgain) {
    window.ShowCardArea();
    std::vector<LayoutObject*> texts;
    for (const char* left : {"10.00", "20.00", "30.00"}) {
        const std::string record = std::string("typftx\tlft") + left +
                                   "\ttop1.00\twid10.00\thei5.00\tang0\tfnmArial\tfsz2.67\t"
                                   "fsp8\tfst0\tcol0\tfxs0\tgrp2\tdatAb";
        texts.push_back(CreateLayoutObject(window.document(), record));
        ASSERT_NE(texts.back(), nullptr);
    }
    // A click on the middle text selects its whole group.
    QTest::mouseClick(window.pCard, Qt::LeftButton, {}, QPoint(100, 12));
    ASSERT_EQ(window.FCurrentObject(), texts[1]);
    ASSERT_EQ(window.selection().Count(), 3);
    std::vector<std::string> before;
    for (LayoutObject* o : texts)
        before.push_back(window.document().ObjectRecord(*o));

    // All three texts are selected, yet only the clicked one may take the size: selection by group
    // is treated differently from the separately selected texts of the tests above.
    TypeInto(c.cbFontSize->lineEdit(), "20");
    EXPECT_EQ(Saved(texts[0], "fsp"), "8");
    EXPECT_EQ(Saved(texts[1], "fsp"), "20");
    EXPECT_EQ(Saved(texts[2], "fsp"), "8");
    // The right edge in pixels, where the next text of the group is expected to begin.
    const auto right = [](const LayoutObject* o) {
        return o->Control().Left() + o->Control().Width();
    };
    // The first text keeps its place, 10 mm at 4 pixels per mm, and the others follow edge to edge
    // although the middle one has changed width.
    EXPECT_EQ(texts[0]->Control().Left(), 40);
    EXPECT_EQ(texts[1]->Control().Left(), right(texts[0]));
    EXPECT_EQ(texts[2]->Control().Left(), right(texts[1]));
    // Top grows downwards, so the 8 point text begins lower than the 20 point text beside it.
    EXPECT_GT(texts[0]->Control().Top(), texts[1]->Control().Top());
    // The new size and the moves it causes in the group share one entry, so a single undo must
    // bring back all three records.
    ASSERT_EQ(window.history().Count(), 1);
    window.PerformUndo();
    for (std::size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(window.document().ObjectRecord(*texts[i]), before[i]) << i;
}

TEST_F(Window, FontColourMenuColoursTheTextsAndItsCancelledDialogNothing) {
    auto [a, b] = TwoSelected(kText);
    window.fontColorMenu().Item(9)->trigger(); // "Red"
    // Red is the low byte of a colour value, so pure red is 0x0000FF and not 0xFF0000.
    EXPECT_EQ(a->ControlAs<TjuRotateLabel>()->Font().Color(), 0x0000FFu);
    EXPECT_EQ(b->ControlAs<TjuRotateLabel>()->Font().Color(), 0x0000FFu);
    const std::string before = window.document().ObjectRecord(*b);
    ui::FakeUi fake;
    ui::ScopedUi scoped(fake);
    // The false makes the dialog end as cancelled. Its green differs from the red set above, so
    // applying it anyway would change the record.
    fake.ExpectColor(0x00FF00, false);
    window.fontColorMenu().Item(kFontColorOtherTag)->trigger();
    EXPECT_EQ(window.document().ObjectRecord(*b), before);
    // Nothing pending means the dialog was really asked for; without this check the unchanged
    // record would prove little.
    EXPECT_EQ(fake.pending(), 0u);
    // The dialog offers the current text's colour as its custom colour.
    ASSERT_EQ(fake.colorRequests().size(), 1u);
    // This has to be fatal, since front() on an empty vector is undefined.
    ASSERT_FALSE(fake.colorRequests()[0].customColors.empty());
    EXPECT_EQ(fake.colorRequests()[0].customColors.front(), CustomColorEntry(0x0000FF));
}

TEST_F(Window, ShapePageLineWidthTypeAndOneColourDialog) {
    auto [a, b] = TwoSelected(kShape);
    const std::string beforeA = window.document().ObjectRecord(*a);
    const std::string beforeB = window.document().ObjectRecord(*b);
    // Here a text set by code does apply, unlike in the font boxes: the edit acts on any change of
    // its text, which is also how the arrows below take effect.
    c.seShapeLine->setText(QStringLiteral("1,5"));
    // The text is stored as entered, comma included, and still read as 1.5 mm: at 4 pixels per mm
    // the pen is 6 pixels wide.
    EXPECT_EQ(a->StoredValue("psz"), "1,5");
    EXPECT_EQ(b->StoredValue("psz"), "1,5");
    EXPECT_EQ(b->ControlAs<TExShape>()->Pen().Width(), 6); // 1.5 mm at 100 %
    ExpectOneUndoableEntry(a, b, beforeA, beforeB);

    // The up arrow steps the edit by 0.05 mm.
    c.seShapeLine->setText(QStringLiteral("0.25"));
    c.udShapeLine->stepUp();
    EXPECT_EQ(c.seShapeLine->text(), QStringLiteral("0.30"));
    EXPECT_EQ(Saved(b, "psz"), "0.30");
    // The spin control goes back to 0 after the step, so the width is held by the edit alone and
    // the arrows merely tell the direction.
    EXPECT_EQ(c.udShapeLine->value(), 0);

    c.tShapeEllips->click();
    EXPECT_EQ(b->ControlAs<TExShape>()->Shape(), stEllipse);

    // "Välj...": one dialog for the change; cancel keeps every shape.
    const int custom = c.cbShapePenColor->count() - 1;
    const std::string kept = window.document().ObjectRecord(*b);
    {
        ui::FakeUi fake;
        ui::ScopedUi scoped(fake);
        fake.ExpectColor(0x123456, false);
        Choose(c.cbShapePenColor, custom);
        EXPECT_EQ(fake.pending(), 0u);
    }
    EXPECT_EQ(window.document().ObjectRecord(*b), kept);
    {
        ui::FakeUi fake;
        ui::ScopedUi scoped(fake);
        // One answer is queued for two selected shapes, and both must end up with its colour.
        fake.ExpectColor(0x123456, true);
        Choose(c.cbShapePenColor, custom);
        EXPECT_EQ(fake.pending(), 0u);
    }
    EXPECT_EQ(a->ControlAs<TExShape>()->Pen().Color(), 0x123456u);
    EXPECT_EQ(b->ControlAs<TExShape>()->Pen().Color(), 0x123456u);
    {
        // A palette colour runs no dialog.
        ui::FakeUi fake;
        ui::ScopedUi scoped(fake);
        // The entry is looked up by colour, so the test does not depend on the order of the
        // palette.
        Choose(c.cbShapeBrushColor, ColorComboIndexOf(0x0000FF, *c.cbShapeBrushColor));
        EXPECT_TRUE(fake.colorRequests().empty());
    }
    EXPECT_EQ(b->ControlAs<TExShape>()->Brush().Color(), 0x0000FFu);
    Choose(c.cbShapeBrushColor, 0); // "(Ingen)"
    // The first entry is not a colour: it clears the brush, which leaves the shape without a fill.
    EXPECT_EQ(b->ControlAs<TExShape>()->Brush().Style(), gfx::BrushStyle::Clear);
}

TEST_F(Window, ALineWidthSteppedDownToZeroShowsWhatTheShapeSaves) {
    LayoutObject* shape = CreateLayoutObject(
        window.document(),
        "typshp\tlft1.00\ttop10.00\twid20.00\thei10.00\tbcl-1\tpcl0\tpsz0.15\tknd0\t");
    ASSERT_NE(shape, nullptr);
    window.selection().SelectObject(shape);
    ASSERT_EQ(c.seShapeLine->text(), QStringLiteral("0.15"));
    // Three steps of 0.05 lead from 0.15 to 0.00, and the fourth must stay there instead of going
    // negative.
    for (const char* shown : {"0.10", "0.05", "0.00", "0.00"}) {
        c.udShapeLine->stepDown();
        EXPECT_EQ(c.seShapeLine->text().toStdString(), shown);
        EXPECT_EQ(Saved(shape, "psz"), shown);
        // Filling the page again from the object must give the same text, otherwise the edit would
        // show a width that the shape does not have.
        window.ShowObjectProperties();
        EXPECT_EQ(c.seShapeLine->text().toStdString(), shown);
    }
    EXPECT_EQ(shape->ControlAs<TExShape>()->Pen().Width(), 0);
}

TEST_F(Window, CardAndBarcodePagesWriteTheirKeys) {
    auto [a, b] = TwoSelected(kCard);
    const std::string beforeA = window.document().ObjectRecord(*a);
    const std::string beforeB = window.document().ObjectRecord(*b);
    // The record starts with bak1, so one click on the button turns it to 0 in both cards.
    c.btCardFram->click();
    EXPECT_EQ(Saved(a, "bak"), "0");
    EXPECT_EQ(Saved(b, "bak"), "0");
    ExpectOneUndoableEntry(a, b, beforeA, beforeB);
    // The direction buttons serve a single card object.
    window.selection().ClearSelection();
    window.selection().SelectObject(b);
    c.btCardLeft->click();
    EXPECT_EQ(b->StoredValue("ang"), "270");
    // The card has to leave the selection before TwoSelected adds the barcodes, or the page would
    // face objects of different types.
    window.selection().ClearSelection();

    auto [x, y] = TwoSelected(kBarcode);
    window.ShowObjectProperties();
    c.ckBarCheck->click();
    // chk holds both the switch and the type: 0 is off, ticking the box stores 1, and the entry
    // with index 1 stores 2.
    EXPECT_EQ(Saved(y, "chk"), "1");
    EXPECT_TRUE(c.cbBarCheckType->isEnabled());
    Choose(c.cbBarCheckType, 1);
    EXPECT_EQ(Saved(x, "chk"), "2");
    EXPECT_EQ(Saved(y, "chk"), "2");
    c.ckBarCheck->click();
    // Unticking writes 0 over the 2, so the chosen type is not kept in the object.
    EXPECT_EQ(y->StoredValue("chk"), "0");
    Choose(c.cbBarType, 3);
    EXPECT_EQ(Saved(x, "btp"), "Code128");
    EXPECT_EQ(Saved(y, "btp"), "Code128");
}

TEST_F(Window, TheBarcodeTextButtonEditsTheDataInTheTextEditor) {
    ui::FakeUi fake;
    ui::ScopedUi scoped(fake);
    struct Case {
        const char* type;
        bool severalLines;
        int answer;
        const char* dat;
    };
    // The record says dat123, but a cancelled dialog is expected to leave {123}. The text the
    // dialog should show is therefore read from the object further down and not taken from the
    // record.
    const Case cases[] = {
        {"Code39", false, QDialog::Rejected, "{123}"},
        {"Code39", false, QDialog::Accepted, "456"},
        {"DataMatrix", true, QDialog::Accepted, "456"},
    };
    for (const Case& c0 : cases) {
        SCOPED_TRACE(c0.type);
        window.selection().ClearSelection();
        AnsiString record = kBarcode;
        // The 6 is the length of "Code39", which occurs once in the record; the new name may be
        // longer.
        record.replace(record.find("Code39"), 6, c0.type);
        LayoutObject* bar = CreateLayoutObject(window.document(), record);
        ASSERT_NE(bar, nullptr);
        window.selection().SelectObject(bar);
        window.selection().SetCurrentObject(bar);
        const QString before = QString::fromLatin1(bar->StoredValue("dat").c_str());
        // The callback runs inside the click below, while the captured c0 and before still exist,
        // and what it returns becomes the result of the dialog. The cast to a reference throws if
        // some other dialog opens.
        fake.ExpectModal([&c0, &before](QDialog& dialog) {
            auto& form = dynamic_cast<TdlgEditText&>(dialog);
            EXPECT_EQ(form.re->toPlainText(), before);
            EXPECT_EQ(form.WantReturns(), c0.severalLines);
            // The text is replaced in the cancelled case too, so that case shows that the edit is
            // dropped.
            form.re->setPlainText("456");
            return c0.answer;
        });
        c.btBarcodeText->click();
        fake.Verify();
        EXPECT_EQ(bar->StoredValue("dat"), c0.dat);
    }
}

// Data field changes must enable saving but leave the history empty, so each result is read from
// the objects and none is undone.
TEST_F(Window, DataFieldPageMarksChangedWithoutUndo) {
    auto [a, b] = TwoSelected(kField);
    c.ckIFFreeHeight->click();
    EXPECT_EQ(Saved(a, "mul"), "1");
    EXPECT_EQ(Saved(b, "mul"), "1");
    TypeInto(c.cbIFFontSize->lineEdit(), "14");
    // 14 * 96 / 72 is 18.67, rounded to 19; the minus sign marks a character height.
    EXPECT_EQ(b->ControlAs<DataFieldBox>()->Font().Height(), -19); // 14 pt at 96 dpi
    // Leaving the box with a text the user did not type applies nothing.
    c.cbIFFontSize->setEditText("13");
    emit c.cbIFFontSize->lineEdit()->editingFinished();
    // Applying the 13 would have given 13 * 96 / 72 = 17.33, that is -17.
    EXPECT_EQ(a->ControlAs<DataFieldBox>()->Font().Height(), -19);
    // The bold and italic buttons toggle and apply the state they then show.
    const struct {
        QToolButton* button;
        // Expected fst after the click: bold counts 1 and italic 2, so the four clicks lead from 0
        // through 1, 3 and 2 back to 0.
        const char* style;
    } styles[] = {{c.btIFBold, "1"}, {c.btIFItalic, "3"}, {c.btIFBold, "2"}, {c.btIFItalic, "0"}};
    for (const auto& step : styles) {
        step.button->click();
        EXPECT_EQ(Saved(a, "fst"), step.style);
        EXPECT_EQ(Saved(b, "fst"), step.style);
    }
    EXPECT_TRUE(window.Save1->isEnabled());
    // Checked after all the font and height changes, so none of them may have added an entry.
    EXPECT_EQ(window.history().Count(), 0);
    // The caption and its text serve a single data field.
    window.selection().ClearSelection();
    window.selection().SelectObject(b);
    c.ckIFLabel->click();
    EXPECT_EQ(Saved(b, "lon"), "1");
    // The keys are sent without leaving the field afterwards, so the caption text must be applied
    // while it is being typed.
    QTest::keyClicks(c.edIFFixedText, QStringLiteral("Nr"));
    EXPECT_EQ(Saved(b, "lfx"), "Nr");
    // a is no longer selected and must not receive the text.
    EXPECT_EQ(Saved(a, "lfx"), "");
}

} // namespace
} // namespace lm::editor::test
