// Every numeric box of the editor's dialogs given a text that is no number, a number too large
// for a double, an empty text and a negative number, then OK: a value the dialog cannot take is
// refused with the conversion's own message (or the range's) while the dialog stays open, and
// the layout keeps every value; a value it can take is taken. No handler fails on the way.
#include "editor/card/Selection.h"
#include "editor/dialogs/dlgCardSize.h"
#include "editor/dialogs/dlgEditCol.h"
#include "editor/dialogs/dlgEditField.h"
#include "editor/dialogs/dlgImFxLines.h"
#include "editor/document/LayoutSettings.h"
#include "editor/document/ObjectFactory.h"
#include "editor/document/RecordWriter.h"
#include "editor/window/EditorState.h"
#include "editor/window/TMain.h"
#include "platform/text/Cp1252.h"
#include "platform/ui/EventBarrier.h"
#include "platform/ui/FakeUi.h"
#include "platform/ui/GraphicContainer.h"
#include "platform/ui/MessageBoxFlags.h"
#include "tests/support/TestSupport.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace lm::editor {
namespace {

const char* const kInputs[] = {"abc", "1e400", "", "-5"};

// What OK does with an input.
enum class Ok {
    Refuses, // a message, the dialog stays open, nothing changes
    Takes,   // the dialog closes and the value is used
};

struct BoxCase {
    const char* box;
    Ok abc, huge, empty, negative;
    Ok For(const std::string& input) const {
        return input == "abc" ? abc : input == "1e400" ? huge : input.empty() ? empty : negative;
    }
};

constexpr Ok R = Ok::Refuses;
constexpr Ok T = Ok::Takes;

// The conversion's own message for a text that is no number; any text for the others.
std::optional<AnsiString> MessageFor(const std::string& input, const char* box) {
    const std::string name = box;
    if (input == "-5" || name == "eColumns" || name == "eRows")
        return std::nullopt;
    return "'" + input + "' is not a valid floating point value";
}

// Types Input into the named line edit or editable combo box of Dialog with key events.
void Type(QDialog& dialog, const char* box, const std::string& input) {
    QLineEdit* edit = dialog.findChild<QLineEdit*>(box);
    if (edit == nullptr)
        if (auto* combo = dialog.findChild<QComboBox*>(box))
            edit = combo->lineEdit();
    ASSERT_NE(edit, nullptr) << box;
    ASSERT_TRUE(edit->isEnabled()) << box;
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, QString::fromStdString(input));
    ASSERT_EQ(edit->text().toStdString(), input) << box;
}

// Whether Focused is Box or the edit of the combo box Box.
bool InBox(const QWidget* focused, const QWidget* box) {
    return focused != nullptr && box != nullptr &&
           (focused == box || focused->parentWidget() == box);
}

class NumericBoxes : public ::testing::Test {
protected:
    void TearDown() override { ResetLayoutSettings(); }

    // Runs one case: Entry starts the dialog through the fake; Prepare makes the size boxes
    // editable; the fingerprint of what may change is compared when OK refuses.
    void Run(const BoxCase& c, const std::string& input, const std::function<bool()>& entry,
             const std::function<std::string()>& fingerprint,
             const std::function<void(QDialog&)>& prepare = {}) {
        SCOPED_TRACE(std::string(c.box) + " = '" + input + "'");
        ui::FakeUi fake;
        ui::ScopedUi scope(fake);
        const Ok expected = c.For(input);
        const std::string before = fingerprint();
        bool stayedOpen = false;
        fake.ExpectModal([&](QDialog& d) {
            d.show();
            if (prepare)
                prepare(d);
            Type(d, c.box, input);
            if (expected == Ok::Refuses)
                fake.ExpectMessageBox(MessageFor(input, c.box), std::nullopt, std::nullopt,
                                      ui::IDOK);
            auto* ok = d.findChild<QPushButton*>("btOK");
            ok->setFocus(); // as a click on it does
            QTest::mouseClick(ok, Qt::LeftButton);
            stayedOpen = d.isVisible() && d.result() != QDialog::Accepted;
            if (expected == Ok::Refuses) {
                EXPECT_TRUE(InBox(d.focusWidget(), d.findChild<QWidget*>(c.box)))
                    << "the refused box takes the focus";
            }
            return stayedOpen ? int(QDialog::Rejected) : d.result();
        });
        const bool took = entry();
        fake.Verify();
        EXPECT_TRUE(ui::TakeEscapedExceptions().empty());
        if (expected == Ok::Refuses) {
            EXPECT_TRUE(stayedOpen);
            EXPECT_FALSE(took);
            EXPECT_EQ(fingerprint(), before);
        } else {
            EXPECT_FALSE(stayedOpen);
            EXPECT_TRUE(took);
        }
    }
};

std::string Lines(LayoutDocument& doc, const char* ext) {
    std::string all =
        std::to_string(doc.CardWidthPixels()) + "x" + std::to_string(doc.CardHeightPixels()) + "\n";
    for (const AnsiString& line : BuildLayoutLines(doc, ext))
        all += line + "\n";
    return all;
}

TEST_F(NumericBoxes, CardSizeDialog) {
    const BoxCase cases[] = {{"eWidth", R, R, R, R}, {"eHeight", R, R, R, R}};
    for (const BoxCase& c : cases)
        for (const std::string input : kInputs) {
            TMain window;
            window.document().SetCardSizeMm("70.00", "40.00");
            window.SetCardPixelSize(window.document().CardWidthPixels(),
                                    window.document().CardHeightPixels());
            Run(
                c, input, [&] { return window.CardSize1Click(); },
                [&] { return Lines(window.document(), ".lma"); });
            EXPECT_FALSE(window.FPropertiesAccepted);
            EXPECT_EQ(window.pCard->width(), 280);
        }
}

TEST_F(NumericBoxes, LabelSheetDialog) {
    const BoxCase cases[] = {
        {"eWidth", R, R, R, R},  {"eHeight", R, R, R, R}, {"eColumns", R, R, R, R},
        {"eRows", R, R, R, R},   {"eTop", R, R, T, R},    {"eLeft", R, R, T, R},
        {"eBottom", R, R, T, R}, {"eRight", R, R, T, R},
    };
    for (const BoxCase& c : cases)
        for (const std::string input : kInputs) {
            TMain window;
            window.document().Header().IsLabelLayout = true;
            Run(
                c, input, [&] { return window.CardSize1Click(); },
                [&] { return Lines(window.document(), ".lme"); },
                [](QDialog& d) { d.findChild<QRadioButton*>("rbOther")->click(); });
            if (c.For(input) == Ok::Takes) { // an empty margin is 0
                EXPECT_EQ(window.pCard->width(), 840);
            }
            ResetLayoutSettings();
        }
}

TEST_F(NumericBoxes, ListDialog) {
    const BoxCase cases[] = {
        {"eWidth", R, R, R, R},      {"eHeight", R, R, R, R},       {"eTop", R, R, T, R},
        {"eLeft", R, R, T, R},       {"eBottom", R, R, T, R},       {"eRight", R, R, T, R},
        {"cbLinesSize", R, R, T, R}, {"cbColFontSize", R, R, T, R}, {"cbRowFontSize", R, R, T, R},
    };
    for (const BoxCase& c : cases)
        for (const std::string input : kInputs) {
            TMain window;
            {
                // A new list layout's defaults; its dialog is cancelled.
                ui::FakeUi start;
                ui::ScopedUi scope(start);
                start.ExpectModal([](QDialog&) { return int(QDialog::Rejected); });
                window.NyLista1Click();
                window.FNewLayoutPending = false;
            }
            Run(
                c, input, [&] { return window.CardSize1Click(); },
                [&] { return Lines(window.document(), ".lml"); },
                [](QDialog& d) { d.findChild<QRadioButton*>("rbOther")->click(); });
            ResetLayoutSettings();
        }
}

TEST_F(NumericBoxes, ListColumnDialog) {
    const BoxCase c{"Edit1", R, R, R, R};
    for (const std::string input : kInputs) {
        // The column comes back only when OK takes it.
        Run(
            c, input, [] { return !NewListColumnDefault({"Namn"}).empty(); },
            [] { return std::string(); });
    }
}

TEST_F(NumericBoxes, LineEffectDialog) {
    const BoxCase c{"edLineSpace", R, R, R, R};
    for (const std::string input : kInputs) {
        AnsiString record = "ImFx=Line;ImFxLineSpace=2,00;";
        Run(
            c, input, [&] { return EditLineEffect(record); }, [&] { return std::string(record); });
    }
}

// The data field's start and count are spin boxes from 0 to 100: what is no digit is not
// taken in while it is typed, and OK gives numbers in their range; a refused text leaves the
// number as it was.
TEST_F(NumericBoxes, DataFieldDialog) {
    for (const char* box : {"udStart", "udCount"})
        for (const std::string input : kInputs) {
            SCOPED_TRACE(std::string(box) + " = '" + input + "'");
            ui::FakeUi fake;
            ui::ScopedUi scope(fake);
            fake.ExpectModal([&](QDialog& d) {
                d.show();
                QLineEdit* edit = d.findChild<QSpinBox*>(box)->findChild<QLineEdit*>();
                edit->selectAll();
                QTest::keyClick(edit, Qt::Key_Backspace);
                QTest::keyClicks(edit, QString::fromStdString(input));
                QTest::mouseClick(d.findChild<QPushButton*>("btOK"), Qt::LeftButton);
                return d.result();
            });
            const AnsiString result = EditDataField("Data", "Namn[DB]", "2,3", "Namn\tNr");
            fake.Verify();
            EXPECT_TRUE(ui::TakeEscapedExceptions().empty());
            const std::size_t tab = result.find('\t');
            ASSERT_NE(tab, AnsiString::npos) << result;
            const AnsiString format = result.substr(tab + 1);
            const std::size_t comma = format.find(',');
            const int start = comma == AnsiString::npos ? 0 : std::stoi(format.substr(0, comma));
            const int count = std::stoi(format.substr(comma == AnsiString::npos ? 0 : comma + 1));
            for (const int n : {start, count}) {
                EXPECT_GE(n, 0);
                EXPECT_LE(n, 100);
            }
            if (input == "abc" || input.empty()) {
                EXPECT_EQ(format, "2,3");
            }
        }
}

// The move dialog passes its texts on as typed; the move command converts them and refuses
// what is no number: the objects stay where they are.
TEST_F(NumericBoxes, MoveDialog) {
    const BoxCase cases[] = {{"Edit1", R, R, R, T}, {"Edit2", R, R, R, T}};
    for (const BoxCase& c : cases)
        for (const std::string input : kInputs) {
            SCOPED_TRACE(std::string(c.box) + " = '" + input + "'");
            TMain window;
            LayoutObject* shape = CreateLayoutObject(
                window.document(),
                "typshp\tlft10.00\ttop10.00\twid20.00\thei10.00\tbcl-1\tpcl0\tpsz0.25\tknd0\t");
            window.selection().SelectObject(shape);
            const std::string before = WriteObjectRecord(window.document(), *shape);
            ui::FakeUi fake;
            ui::ScopedUi scope(fake);
            fake.ExpectModal([&](QDialog& d) {
                Type(d, c.box, input);
                QTest::mouseClick(d.findChild<QPushButton*>("btOK"), Qt::LeftButton);
                return d.result();
            });
            if (c.For(input) == Ok::Refuses)
                fake.ExpectMessageBox(MessageFor(input, c.box), std::nullopt, std::nullopt,
                                      ui::IDOK);
            window.miMoveClick();
            fake.Verify();
            EXPECT_TRUE(ui::TakeEscapedExceptions().empty());
            const std::string after = WriteObjectRecord(window.document(), *shape);
            if (c.For(input) == Ok::Refuses)
                EXPECT_EQ(after, before);
            else
                EXPECT_NE(after, before);
        }
}

} // namespace
} // namespace lm::editor
