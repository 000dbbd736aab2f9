/*
 * Checks the handling of data field references written as {…} in a text, from finding them to
 * editing them through a dialog. The first tests work on plain strings with 0-based positions and
 * ranges of start and length; the later ones act on the caret and selection of a QTextEdit.
 * Between braces and dialog a reference travels without its braces and with a tab before its
 * format, as in "Namn[DB]\t5". The tests that open a dialog queue its answer on a FakeUi before
 * the call.
 */
#include "editor/dialogs/DataFieldEditing.h"

#include "editor/dialogs/DataFieldHighlighter.h"
#include "editor/dialogs/dlgEditField.h"
#include "platform/text/Cp1252.h"
#include "platform/ui/FakeUi.h"
#include "platform/ui/MessageBoxFlags.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <gtest/gtest.h>

namespace lm::editor {
namespace {

// A negative anchor means a bare caret. Otherwise the anchor is placed first and the caret is
// moved away from it, so the caret ends at position whichever of the two is larger.
void SetCaret(QTextEdit& edit, int position, int anchor = -1) {
    QTextCursor cursor = edit.textCursor();
    cursor.setPosition(anchor < 0 ? position : anchor);
    if (anchor >= 0)
        cursor.setPosition(position, QTextCursor::KeepAnchor);
    edit.setTextCursor(cursor);
}

// Indices of the characters drawn blue, over all lines.
std::vector<int> BlueCharacters(const QTextEdit& edit) {
    std::vector<int> blue;
    for (QTextBlock block = edit.document()->begin(); block.isValid(); block = block.next()) {
        // A syntax highlighter leaves its colours in the layout of each block and not in the
        // document's character formats. The starts are relative to the block, hence the added
        // block position.
        for (const QTextLayout::FormatRange& range : block.layout()->formats()) {
            if (range.format.foreground().color() != QColor(0, 0, 255))
                continue;
            for (int i = 0; i < range.length; ++i)
                blue.push_back(block.position() + range.start + i);
        }
    }
    return blue;
}

TEST(DataFieldRanges, BracesPairFromTheLastOpenMark) {
    struct Case {
        const char* text;
        std::vector<TextRange> ranges;
    };
    // A later "{" replaces one still open: in "{a {b}" the mark at 3 wins and gives {3, 3}. A "}"
    // with nothing open is skipped, and a line break does not end a reference. In "Hej
    // {Namn[DB]}!" the mark is at 4 and the reference has 10 characters, braces included.
    const Case cases[] = {
        {"", {}},
        {"Hej {Namn[DB]}!", {{4, 10}}},
        {"{a}{b}", {{0, 3}, {3, 3}}},
        {"{a {b}", {{3, 3}}},
        {"} {a}", {{2, 3}}},
        {"{a}} b}", {{0, 3}}}, // a closing brace pairs once
        {"{open", {}},
        {"{a\nb}", {{0, 5}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DataFieldRanges(QString::fromUtf8(c.text)), c.ranges) << c.text;
}

TEST(FindDataFieldAround, CaretInsideAReferenceOnly) {
    const QString text = "ab{Namn[DB]}cd{x}";
    struct Case {
        int caret;
        std::optional<TextRange> range;
    };
    // The caret has to be strictly between the braces. The first reference starts at 2 and is 10
    // long, so 3 to 11 are inside, while 2 and 12 are outside.
    const Case cases[] = {
        {0, std::nullopt},      {2, std::nullopt},                         // before the "{"
        {3, TextRange{2, 10}},  {8, TextRange{2, 10}}, {12, std::nullopt}, // just after "}"
        {15, TextRange{14, 3}}, {17, std::nullopt},                        // end of the text
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindDataFieldAround(text, c.caret), c.range) << c.caret;
    // A reference that ends the text is not found with the caret after its "}".
    EXPECT_EQ(FindDataFieldAround("{Namn}", 6), std::nullopt);
    EXPECT_EQ(FindDataFieldAround("{Namn}", 1), (TextRange{0, 6}));
    EXPECT_EQ(FindDataFieldAround("{a", 1), std::nullopt);
}

TEST(FindDataFieldAround, ABraceOnTheWrongSideOfTheCaretMeansNone) {
    struct Case {
        const char* text;
        int caret;
    };
    // From the caret, the nearest brace to the left must be "{" and the nearest to the right "}".
    // A caret outside the text gives no reference and must not read beyond it.
    const Case cases[] = {
        {"ab}", 1},    // a "}" after the caret but no "{" before it
        {"{a}b}", 4},  // a "}" between the "{" and the caret
        {"{a{b}", 2},  // a "{" between the caret and the "}"
        {"{ab}", 100}, // beyond the text
        {"{ab}", -2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindDataFieldAround(c.text, c.caret), std::nullopt) << c.text << " " << c.caret;
    // The reference after the moved mark is found.
    EXPECT_EQ(FindDataFieldAround("{a{b}", 4), (TextRange{2, 3}));
}

TEST(DataFieldEditResultOf, ColonOnlyWithoutBracket) {
    // A bracket decides first: the tab goes in after "]" even when nothing follows, and colons in
    // the format, as in "hh:mm", stay. Without a bracket the first colon turns into the tab. With
    // neither, the text is unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"Namn[DB]5", "Namn[DB]\t5"},
        {"Namn[DB]", "Namn[DB]\t"},
        {"Namn:5", "Namn\t5"},
        {"Namn", "Namn"},
        {"Tid[DB]date|hh:mm", "Tid[DB]\tdate|hh:mm"},
        {"Tid:date|hh:mm", "Tid\tdate|hh:mm"},
    };
    for (const auto& [inner, result] : cases)
        EXPECT_EQ(DataFieldEditResultOf(inner), result) << inner;
}

TEST(HighlightDataFields, ColoursReferencesWithoutChangingTextOrSignalling) {
    QTextEdit edit;
    edit.setPlainText("a{b}c{d");
    SetCaret(edit, 2, 1);
    int changed = 0;
    QObject::connect(&edit, &QTextEdit::textChanged, [&changed] { ++changed; });
    HighlightDataFields(edit);
    EXPECT_EQ(changed, 0);
    // "{b}" takes up 1 to 3. The "{" at 5 has no partner yet, so it stays uncoloured.
    EXPECT_EQ(BlueCharacters(edit), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(edit.textCursor().selectionStart(), 1);
    EXPECT_EQ(edit.textCursor().selectionEnd(), 2);
    // Later changes are coloured at once, across lines too; one text change, one signal.
    QTextCursor cursor(edit.document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText("\n}");
    EXPECT_EQ(changed, 1);
    // The new "}" at 8 closes the mark at 5. Position 7 is the line break, which belongs to no
    // line's formats.
    EXPECT_EQ(BlueCharacters(edit), (std::vector<int>{1, 2, 3, 5, 6, 8}));
    EXPECT_EQ(edit.toPlainText(), "a{b}c{d\n}");
    // Attached once.
    HighlightDataFields(edit);
    EXPECT_EQ(edit.document()->findChildren<DataFieldHighlighter*>().size(), 1);
}

TEST(HighlightDataFields, AHighlighterKnowsTheReferencesOfTheTextItFinds) {
    QTextDocument document(QStringLiteral("a{b}c{d}"));
    // The document becomes the highlighter's parent and deletes it, so there is no delete here.
    // Its ranges have to be ready straight after construction, before any event loop has run.
    const auto* highlighter = new DataFieldHighlighter(&document);
    EXPECT_EQ(highlighter->Ranges(), (std::vector<TextRange>{{1, 3}, {5, 3}}));
    EXPECT_EQ(DataFieldHighlighter::Of(&document), highlighter);
}

TEST(GetDataFieldAtCaret, CaretAndSelectionRules) {
    QTextEdit edit;
    edit.setPlainText("x {Namn[DB]5} y {Datum[DB]date|hh:mm}");
    SetCaret(edit, 3);
    EXPECT_EQ(GetDataFieldAtCaret(edit), "Namn[DB]\t5");
    SetCaret(edit, 13);
    // Position 13 is just behind the first "}", and therefore outside.
    EXPECT_EQ(GetDataFieldAtCaret(edit), "");
    // A selected reference, caret before its "{", counts as the one at the caret.
    SetCaret(edit, 13, 2);
    // The selection covers 2 to 13, exactly the first reference with its braces. The same caret
    // without a selection found nothing above.
    EXPECT_EQ(GetDataFieldAtCaret(edit), "Namn[DB]\t5");
    // A selection over two references does not.
    SetCaret(edit, 20, 2);
    EXPECT_EQ(GetDataFieldAtCaret(edit), "");
    SetCaret(edit, 20);
    EXPECT_EQ(GetDataFieldAtCaret(edit), "Datum[DB]\tdate|hh:mm");
    edit.setPlainText("");
    EXPECT_EQ(GetDataFieldAtCaret(edit), "");
}

TEST(ReplaceDataFieldAtCaret, ReplacesInsertsAndRemoves) {
    struct Case {
        const char* text;
        int anchor;
        int caret;
        const char* reference;
        const char* result;
        int caretAfter;
    };
    // The function adds the braces itself and leaves the caret behind them: "{Nr[DB]}" has 8
    // characters and starts at 2, so the caret is at 10. An empty reference removes the old one
    // but leaves the blanks on both sides.
    const Case cases[] = {
        {"a {Namn} b", 4, 4, "Nr[DB]", "a {Nr[DB]} b", 10},
        {"a {Namn} b", 4, 4, "", "a  b", 2},
        {"ab", 1, 1, "X[DB]", "a{X[DB]}b", 8},
        {"abcd", 1, 3, "X", "a{X}d", 4},
        // No reference at the caret and an empty text: the selection goes.
        {"abcd", 1, 3, "", "ad", 1},
    };
    for (const Case& c : cases) {
        QTextEdit edit;
        edit.setPlainText(c.text);
        SetCaret(edit, c.caret, c.anchor);
        ReplaceDataFieldAtCaret(c.reference, edit);
        EXPECT_EQ(QStringToAnsi(edit.toPlainText()), c.result) << c.text;
        EXPECT_EQ(edit.textCursor().position(), c.caretAfter) << c.text;
        EXPECT_FALSE(edit.textCursor().hasSelection());
    }
}

TEST(InsertOrEditDataField, EditsTheReferenceAtTheCaret) {
    ui::FakeUi fake;
    ui::ScopedUi scoped(fake);
    QTextEdit edit;
    edit.setPlainText("Hej {Namn:5}!");
    SetCaret(edit, 6);
    fake.ExpectModal([](QDialog& dialog) {
        // The cast to a reference throws if some other dialog is opened, so a wrong form cannot
        // pass unnoticed.
        auto& form = dynamic_cast<TdlgEditField&>(dialog);
        EXPECT_EQ(QStringToAnsi(form.windowTitle()), Utf8ToAnsi("Ändra datafält"));
        // The text holds the colon form "Namn:5", and the dialog matches "Namn" to the list entry
        // "Namn[DB]". Accepting therefore rewrites the reference in the bracket form, with the 5
        // kept.
        EXPECT_EQ(form.cbFields->currentText(), "Namn[DB]");
        return QDialog::Accepted;
    });
    EXPECT_TRUE(InsertOrEditDataField("Nr[DB]\tNamn[DB]\t", edit));
    EXPECT_EQ(edit.toPlainText(), "Hej {Namn[DB]5}!");
    fake.Verify();
}

TEST(InsertOrEditDataField, InsertsAtTheCaretAndCancelChangesNothing) {
    ui::FakeUi fake;
    ui::ScopedUi scoped(fake);
    QTextEdit edit;
    edit.setPlainText("Hej !");
    SetCaret(edit, 4);
    fake.ExpectModal([](QDialog& dialog) {
        auto& form = dynamic_cast<TdlgEditField&>(dialog);
        EXPECT_EQ(QStringToAnsi(form.windowTitle()), Utf8ToAnsi("Infoga datafält"));
        // Entry 1 of the tab-separated field list is "Namn[DB]"; it is the text expected between
        // the braces.
        form.cbFields->setCurrentIndex(1);
        return QDialog::Accepted;
    });
    EXPECT_TRUE(InsertOrEditDataField("Nr[DB]\tNamn[DB]\t", edit));
    EXPECT_EQ(edit.toPlainText(), "Hej {Namn[DB]}!");
    fake.ExpectModal([](QDialog&) { return QDialog::Rejected; });
    EXPECT_FALSE(InsertOrEditDataField("Nr[DB]\t", edit));
    EXPECT_EQ(edit.toPlainText(), "Hej {Namn[DB]}!");
    fake.Verify();
}

TEST(InsertOrEditDataField, TheFieldGoesInWithTheFocusBackInItsEdit) {
    ui::FakeUi fake;
    ui::ScopedUi scoped(fake);
    QWidget window;
    auto* other = new QLineEdit(&window);
    auto* edit = new QTextEdit(&window);
    edit->setPlainText("Hej !");
    SetCaret(*edit, 4);
    other->setFocus(); // the dot button or the menu was used
    // Accepted without a choice, so the first field of the list is the one inserted.
    fake.ExpectModal([](QDialog&) { return QDialog::Accepted; });
    EXPECT_TRUE(InsertOrEditDataField("Nr[DB]\t", *edit));
    EXPECT_EQ(edit->toPlainText(), "Hej {Nr[DB]}!");
    // The window is never shown, so the test asks for the focus widget the window remembers and
    // not for real keyboard focus.
    EXPECT_EQ(window.focusWidget(), edit);
    fake.Verify();
}

TEST(StorableItemText, TabsAndLineBreaksAreRefusedWithAMessage) {
    EXPECT_TRUE(IsStorableItemText("C:\\Bilder\\{Nr[DB]}"));
    // Tabs and line breaks separate items and lines in stored text, so a text holding one could
    // not be read back whole.
    for (const char* bad : {"a\tb", "a\rb", "a\nb"})
        EXPECT_FALSE(IsStorableItemText(bad)) << bad;
    ui::FakeUi fake;
    ui::ScopedUi scoped(fake);
    // One box is queued for two calls: the refused text uses it, and the storable one must pass
    // without a message.
    fake.ExpectMessageBox(std::nullopt, std::nullopt, std::nullopt, ui::IDOK);
    EXPECT_FALSE(CheckStorableItemText("a\tb", "Spår 1"));
    EXPECT_TRUE(CheckStorableItemText("ab", "Spår 1"));
    fake.Verify();
}

TEST(RecordText, LineBreaksAtTheQtBoundary) {
    // Records end lines with "\r\n" and Qt's edits with "\n". The "å" checks that the code page is
    // converted along the way.
    EXPECT_EQ(RecordTextToEditText(Utf8ToAnsi("Rad 1\r\nRåd 2")),
              QString::fromUtf8("Rad 1\nRåd 2"));
    EXPECT_EQ(EditTextToRecordText(QString::fromUtf8("Rad 1\nRåd 2")),
              Utf8ToAnsi("Rad 1\r\nRåd 2"));
}

} // namespace
} // namespace lm::editor
