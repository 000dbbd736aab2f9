#include "editor/dialogs/dlgEditText.h"

#include "editor/dialogs/dlgEditField.h"
#include "engine/controls/TjuRotateLabel.h"
#include "platform/text/Cp1252.h"
#include "platform/ui/FakeUi.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>
#include <gtest/gtest.h>

namespace lm::editor {
namespace {

struct ObjectState {
    bool wordWrap;
    TTextLayout layout;
    // Not set on the label: the test writes it to the record as "afs" plus this text, so
    // MakeLabel() does not use it.
    const char* afs;
};

std::unique_ptr<TjuRotateLabel> MakeLabel(const ObjectState& state, const AnsiString& caption) {
    auto label = std::make_unique<TjuRotateLabel>();
    label->SetWordWrap(state.wordWrap);
    label->SetLayout(state.layout);
    label->SetCaption(caption);
    return label;
}

TEST(dlgEditText, FillObjectSetsTheButtons) {
    struct Case {
        ObjectState state;
        bool multi;
        int align; // 0 top, 1 middle, 2 bottom
        bool shrink;
    };
    // A single line ignores the layout: tlCenter without word wrap still shows the top button.
    // Only "1" turns shrinking on; "0", an empty value and "x" leave it off.
    const Case cases[] = {
        {{false, tlTop, "1"}, false, 0, true},  {{false, tlCenter, "0"}, false, 0, false},
        {{true, tlCenter, ""}, true, 1, false}, {{true, tlBottom, "1"}, true, 2, true},
        {{true, tlTop, "x"}, true, 0, false},
    };
    for (const Case& c : cases) {
        auto label = MakeLabel(c.state, "Hej");
        const AnsiString record = AnsiString("typ101\tafs") + c.state.afs + "\t";
        TdlgEditText dialog;
        dialog.FillObject(*label, record, "Namn[DB]\t", false);
        EXPECT_EQ(dialog.btMulti->isChecked(), c.multi);
        EXPECT_EQ(dialog.btSingle->isChecked(), !c.multi);
        EXPECT_EQ(dialog.WantReturns(), c.multi);
        QToolButton* align[] = {dialog.btTop, dialog.btMiddle, dialog.btBottom};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(align[i]->isChecked(), i == c.align) << i;
            // Alignment belongs to several lines and shrinking to a single one, so the mode
            // decides which of the two can be clicked.
            EXPECT_EQ(align[i]->isEnabled(), c.multi);
        }
        EXPECT_EQ(dialog.btAutoFontShrink->isChecked(), c.shrink);
        EXPECT_EQ(dialog.AutoFontShrinkTag(), c.shrink ? 1 : 0);
        EXPECT_EQ(dialog.btAutoFontShrink->isEnabled(), !c.multi);
        EXPECT_EQ(dialog.height(), c.multi ? 360 : 121);
        EXPECT_EQ(dialog.re->toPlainText(), "Hej");
    }
}

TEST(dlgEditText, ShrinkStateSurvivesSwitchingToSeveralLines) {
    auto label = MakeLabel({false, tlTop, "1"}, "Hej");
    AnsiString record = "typ101\tafs1\t";
    TdlgEditText dialog;
    dialog.FillObject(*label, record, "", false);
    dialog.btMulti->click();
    EXPECT_FALSE(dialog.btAutoFontShrink->isEnabled());
    // The button is disabled but keeps its checked state, and that state is what CopyToObject()
    // writes. The record therefore still says afs1 after a switch to several lines.
    EXPECT_TRUE(dialog.btAutoFontShrink->isChecked());
    dialog.btMiddle->click();
    dialog.CopyToObject(*label, record);
    EXPECT_TRUE(label->WordWrap());
    EXPECT_EQ(label->Layout(), tlCenter);
    EXPECT_EQ(record, "typ101\tafs1\t");
}

TEST(dlgEditText, CopyToObject) {
    struct Case {
        bool multi;
        QToolButton* TdlgEditText::*align;
        bool toggleShrink;
        const char* text;
        bool wordWrap;
        TTextLayout layout;
        const char* record;
        const char* caption;
    };
    const Case cases[] = {
        {true, &TdlgEditText::btMiddle, false, "a\nb", true, tlCenter, "typ101\tafs0\t", "a\r\nb"},
        {true, &TdlgEditText::btBottom, false, "a\n", true, tlBottom, "typ101\tafs0\t", "a"},
        {false, &TdlgEditText::btBottom, true, "a", false, tlTop, "typ101\tafs1\t", "a"},
        // One line break goes, the line before it stays whole.
        {true, &TdlgEditText::btTop, false, "a\n\n", true, tlTop, "typ101\tafs0\t", "a\r\n"},
        {true, &TdlgEditText::btTop, false, "ab\nc", true, tlTop, "typ101\tafs0\t", "ab\r\nc"},
        // A text that is one line break only is empty.
        {true, &TdlgEditText::btTop, false, "\n", true, tlTop, "typ101\tafs0\t", ""},
    };
    for (const Case& c : cases) {
        auto label = MakeLabel({true, tlTop, ""}, "");
        AnsiString record = "typ101\t";
        TdlgEditText dialog;
        dialog.FillObject(*label, record, "", false);
        (dialog.*c.align)->click();
        (c.multi ? dialog.btMulti : dialog.btSingle)->click();
        if (c.toggleShrink)
            dialog.btAutoFontShrink->click();
        dialog.re->setPlainText(c.text);
        dialog.CopyToObject(*label, record);
        EXPECT_EQ(label->WordWrap(), c.wordWrap) << c.text;
        EXPECT_EQ(label->Layout(), c.layout) << c.text;
        EXPECT_EQ(record, c.record) << c.text;
        EXPECT_EQ(label->Caption(), c.caption) << c.text;
    }
}

TEST(EditTextObjectEx, CancelLeavesTheObjectAlone) {
    ui::FakeUi fake;
    ui::ScopedUi scoped(fake);
    auto label = MakeLabel({false, tlTop, ""}, "Gammal");
    AnsiString record = "typ101\tafs1\t";
    fake.ExpectModal([](QDialog& dialog) {
        auto& form = dynamic_cast<TdlgEditText&>(dialog);
        form.btMulti->click();
        form.btBottom->click();
        form.btAutoFontShrink->click();
        form.re->setPlainText("Ny");
        // The clicks and the new text exist only in the dialog so far; a cancel must keep them
        // from the label and the record.
        return QDialog::Rejected;
    });
    EXPECT_FALSE(EditTextObjectEx(*label, record, "", true));
    EXPECT_EQ(label->Caption(), "Gammal");
    EXPECT_FALSE(label->WordWrap());
    EXPECT_EQ(label->Layout(), tlTop);
    EXPECT_EQ(record, "typ101\tafs1\t");

    fake.ExpectModal([](QDialog& dialog) {
        auto& form = dynamic_cast<TdlgEditText&>(dialog);
        // The last argument, true, selects the whole text, so the insertion replaces "Gammal"
        // instead of adding to it.
        EXPECT_EQ(form.re->textCursor().selectedText(), "Gammal");
        form.re->textCursor().insertText("Ny");
        return QDialog::Accepted;
    });
    EXPECT_TRUE(EditTextObjectEx(*label, record, "", true));
    EXPECT_EQ(label->Caption(), "Ny");
    fake.ExpectModal([](QDialog& dialog) {
        auto& form = dynamic_cast<TdlgEditText&>(dialog);
        EXPECT_FALSE(form.re->textCursor().hasSelection());
        return QDialog::Accepted;
    });
    EXPECT_TRUE(EditTextObject(*label, record, ""));
    fake.Verify();
}

TEST(EditTextValue, HidesLinesAndAlignment) {
    ui::FakeUi fake;
    ui::ScopedUi scoped(fake);
    // The text ends with a break, so OK changes it even though nothing is typed: the last "Rad
    // 2\r\n" comes back as "Rad 2".
    AnsiString text = "Rad 1\r\nRad 2\r\n";
    fake.ExpectModal([](QDialog& dialog) {
        auto& form = dynamic_cast<TdlgEditText&>(dialog);
        EXPECT_FALSE(form.ToolBar1->isVisibleTo(&form));
        // The buttons are hidden but still set: the third argument, true, chooses several lines.
        EXPECT_TRUE(form.btMulti->isChecked());
        EXPECT_TRUE(form.btTop->isChecked());
        EXPECT_FALSE(form.btAutoFontShrink->isChecked());
        EXPECT_TRUE(form.WantReturns());
        return QDialog::Accepted;
    });
    EXPECT_TRUE(EditTextValue(text, "", true, false));
    EXPECT_EQ(text, "Rad 1\r\nRad 2");
    fake.ExpectModal([](QDialog& dialog) {
        auto& form = dynamic_cast<TdlgEditText&>(dialog);
        // With false, Return is not taken as text, although the value already holds a line break.
        EXPECT_FALSE(form.WantReturns());
        form.re->setPlainText("x");
        return QDialog::Rejected;
    });
    EXPECT_FALSE(EditTextValue(text, "", false, false));
    EXPECT_EQ(text, "Rad 1\r\nRad 2");
    fake.Verify();
}

TEST(dlgEditText, FieldMenuAndDataFieldButton) {
    ui::FakeUi fake;
    ui::ScopedUi scoped(fake);
    TdlgEditText dialog;
    dialog.FillValue("Hej ", "Nr[DB]\tNamn[DB]\t", false, false);
    const QList<QAction*> items = dialog.pmFields->actions();
    ASSERT_EQ(items.size(), 3);
    // The first item is hidden and remains even when there are no fields, so the fields start at
    // index 1.
    EXPECT_FALSE(items[0]->isVisible());
    EXPECT_EQ(items[2]->text(), "Namn[DB]");
    // textCursor() returns a copy, so the moved caret has to be set back before the menu item
    // inserts there.
    QTextCursor cursor = dialog.re->textCursor();
    cursor.movePosition(QTextCursor::End);
    dialog.re->setTextCursor(cursor);
    items[2]->trigger();
    EXPECT_EQ(dialog.Text(), "Hej {Namn[DB]}");
    // The caret after the reference's "}" is in no reference: a new one is inserted.
    fake.ExpectModal([](QDialog& form) {
        EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Infoga datafält"));
        return QDialog::Rejected;
    });
    dialog.btCombo->click();
    // Rebuilt for every fill; an empty list offers no fields and the button still works.
    dialog.FillValue("", "", false, false);
    EXPECT_EQ(dialog.pmFields->actions().size(), 1);
    fake.ExpectModal([](QDialog& form) {
        // With no field to choose, OK gives no reference and the text stays empty.
        EXPECT_EQ(dynamic_cast<TdlgEditField&>(form).cbFields->count(), 0);
        return QDialog::Accepted;
    });
    dialog.btCombo->click();
    EXPECT_EQ(dialog.Text(), "");
    fake.Verify();
}

TEST(dlgEditText, EnterIsOKOnlyForOneLine) {
    TdlgEditText dialog;
    dialog.FillValue("a", "", false, false);
    int accepted = 0;
    QObject::connect(&dialog, &QDialog::accepted, [&accepted] { ++accepted; });
    // The key goes straight to the editor, because the dialog is not shown in this test.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QCoreApplication::sendEvent(dialog.re, &enter);
    EXPECT_EQ(accepted, 1);
    EXPECT_EQ(dialog.re->toPlainText(), "a");
    TdlgEditText multi;
    multi.FillValue("a", "", true, false);
    QObject::connect(&multi, &QDialog::accepted, [&accepted] { ++accepted; });
    QCoreApplication::sendEvent(multi.re, &enter);
    // Both dialogs count in the same variable, so it stays at 1 only if the second one was not
    // accepted.
    EXPECT_EQ(accepted, 1);
    // The caret is at the start after filling, so the break lands before the "a".
    EXPECT_EQ(multi.re->toPlainText(), "\na");
}

TEST(dlgEditText, FormShape) {
    TdlgEditText dialog;
    EXPECT_EQ(dialog.windowTitle(), "Redigera");
    EXPECT_GE(dialog.minimumWidth(), 472);
    EXPECT_EQ(dialog.btSingle->toolTip(), "Enkel rad");
    EXPECT_EQ(dialog.btMiddle->toolTip(), "Justrera centrerat");
    EXPECT_EQ(dialog.btCombo->toolTip(), QString::fromUtf8("Infoga/ändra datafält"));
    EXPECT_FALSE(dialog.btCombo->icon().isNull());
    EXPECT_EQ(dialog.re->lineWrapMode(), QTextEdit::NoWrap);
    EXPECT_TRUE(dialog.btOK->isDefault());
}

} // namespace
} // namespace lm::editor
