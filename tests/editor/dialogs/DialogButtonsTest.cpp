// Every dialog's Cancel button closes it as cancelled; a plain OK button closes it as accepted,
// and one that checks what the dialog holds does so when that is good (what it refuses is
// tested with each dialog).
#include "editor/dialogs/dlgCardSize.h"
#include "editor/dialogs/dlgDataImageLocation.h"
#include "editor/dialogs/dlgEditCol.h"
#include "editor/dialogs/dlgEditField.h"
#include "editor/dialogs/dlgEditText.h"
#include "editor/dialogs/dlgEtikProp.h"
#include "editor/dialogs/dlgFelSokvag.h"
#include "editor/dialogs/dlgImFxLines.h"
#include "editor/dialogs/dlgListProp.h"
#include "editor/dialogs/dlgMag.h"
#include "editor/dialogs/dlgMove.h"
#include "editor/dialogs/dlgPasteSpec.h"
#include "editor/dialogs/dlgPreViewLayouts.h"
#include "editor/dialogs/dlgTextAsLabel.h"
#include "editor/document/LayoutSettings.h"
#include "platform/ui/FakeUi.h"

#include <QPushButton>
#include <QSignalSpy>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace lm::editor {
namespace {

// One row for each dialog. It holds a factory and not a dialog, because the table is built at
// static initialisation, when no QApplication exists yet and a widget cannot be created.
struct Dialog {
    const char* name;
    std::function<std::unique_ptr<QDialog>()> make;
    // True where btOK accepts a dialog that has just been made and not filled. With false, the
    // first test below checks Cancel alone.
    bool plainOk;
};

// Gives the factories one common type: the unique_ptr to T converts to one to QDialog when the
// lambda returns.
template <class T> std::function<std::unique_ptr<QDialog>()> Make() {
    return [] { return std::make_unique<T>(); };
}

// A new dialog needs a row here to have its Cancel button tested. Set the last value to true only
// if OK closes it without any filling.
const Dialog kDialogs[] = {
    {"TdlgCardSize", Make<TdlgCardSize>(), false},
    {"TdlgDataImageLocation", Make<TdlgDataImageLocation>(), false},
    {"TdlgEditCol", Make<TdlgEditCol>(), false},
    {"TdlgEditField", Make<TdlgEditField>(), true},
    {"TdlgEditText", Make<TdlgEditText>(), true},
    {"TdlgEtikProp", Make<TdlgEtikProp>(), false},
    {"TdlgFelSokvag", Make<TdlgFelSokvag>(), false},
    {"TdlgImFxLines", Make<TdlgImFxLines>(), false},
    {"TdlgListProp", Make<TdlgListProp>(), false},
    {"TdlgMag", Make<TdlgMag>(), false},
    {"TdlgMove", Make<TdlgMove>(), true},
    {"TdlgPasteSpec", Make<TdlgPasteSpec>(), true},
    {"TdlgPreViewLayouts", Make<TdlgPreViewLayouts>(), false}, // OK waits for a choice
    {"TdlgTextAsLabel", Make<TdlgTextAsLabel>(), false},
};

TEST(DialogButtons, CancelClosesEveryDialogAsCancelledAndAPlainOkAsAccepted) {
    ui::FakeUi fake;
    ui::ScopedUi scoped(fake);
    for (const Dialog& d : kDialogs) {
        SCOPED_TRACE(d.name);
        const std::unique_ptr<QDialog> dialog = d.make();
        auto* cancel = dialog->findChild<QPushButton*>("btCancel");
        // ASSERT, because the click below would go through a null pointer; it ends the whole test
        // and not just this row.
        ASSERT_NE(cancel, nullptr);
        // The spies must exist before the click, since they count just the signals sent after they
        // were connected.
        QSignalSpy rejected(dialog.get(), &QDialog::rejected);
        QSignalSpy accepted(dialog.get(), &QDialog::accepted);
        cancel->click();
        EXPECT_EQ(rejected.count(), 1);
        EXPECT_EQ(accepted.count(), 0);
        if (!d.plainOk)
            continue;
        auto* ok = dialog->findChild<QPushButton*>("btOK");
        ASSERT_NE(ok, nullptr);
        // The same dialog is used again after its cancel. The accepted spy still stood at 0, so
        // exactly one signal is expected from this click.
        ok->click();
        EXPECT_EQ(accepted.count(), 1);
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
    }
    fake.Verify();
}

TEST(DialogButtons, AnOkThatChecksClosesTheDialogWhenWhatItHoldsIsGood) {
    ui::FakeUi fake;
    ui::ScopedUi scoped(fake);
    struct Checked {
        const char* name;
        std::function<std::unique_ptr<QDialog>()> make;
    };
    // Each factory fills its dialog with just enough valid content for its OK check to pass. These
    // five are all marked false in the table above.
    const Checked dialogs[] = {
        {"TdlgCardSize",
         [] {
             auto d = std::make_unique<TdlgCardSize>();
             // Written with a decimal point, unlike the comma used for most sizes in the card size
             // tests; OK has to accept it as a number.
             d->SetCardSizeEdits("85.6", "54");
             return std::unique_ptr<QDialog>(std::move(d));
         }},
        {"TdlgDataImageLocation",
         [] {
             auto d = std::make_unique<TdlgDataImageLocation>();
             d->Fill("C:\\Bilder\\{Nr[DB]}.jpg", "Nr[DB]\t");
             return std::unique_ptr<QDialog>(std::move(d));
         }},
        {"TdlgImFxLines",
         [] {
             auto d = std::make_unique<TdlgImFxLines>();
             d->Fill("");
             return std::unique_ptr<QDialog>(std::move(d));
         }},
        {"TdlgMag",
         [] {
             auto d = std::make_unique<TdlgMag>();
             d->Fill("Nr[DB]\t");
             return std::unique_ptr<QDialog>(std::move(d));
         }},
        {"TdlgListProp",
         [] {
             auto d = std::make_unique<TdlgListProp>();
             // Default settings with both lists empty are enough here, so OK must not insist on an
             // entry in either.
             d->Fill(DefaultListSettings(), {}, {});
             return std::unique_ptr<QDialog>(std::move(d));
         }},
    };
    for (const Checked& d : dialogs) {
        SCOPED_TRACE(d.name);
        const std::unique_ptr<QDialog> dialog = d.make();
        QSignalSpy accepted(dialog.get(), &QDialog::accepted);
        dialog->findChild<QPushButton*>("btOK")->click();
        // One signal means that the check passed and the dialog closed itself; a refusal would
        // leave the count at 0.
        EXPECT_EQ(accepted.count(), 1);
    }
    fake.Verify();
}

} // namespace
} // namespace lm::editor
