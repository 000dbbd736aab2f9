// Every dialog's Cancel button closes it as cancelled; the plain OK buttons close it as
// accepted (the others check and copy back first and are tested with their dialogs).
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
#include "platform/ui/FakeUi.h"

#include <QPushButton>
#include <QSignalSpy>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace lm::editor {
namespace {

struct Dialog {
    const char* name;
    std::function<std::unique_ptr<QDialog>()> make;
    bool plainOk;
};

template <class T> std::function<std::unique_ptr<QDialog>()> Make() {
    return [] { return std::make_unique<T>(); };
}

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
        ASSERT_NE(cancel, nullptr);
        QSignalSpy rejected(dialog.get(), &QDialog::rejected);
        QSignalSpy accepted(dialog.get(), &QDialog::accepted);
        cancel->click();
        EXPECT_EQ(rejected.count(), 1);
        EXPECT_EQ(accepted.count(), 0);
        if (!d.plainOk)
            continue;
        auto* ok = dialog->findChild<QPushButton*>("btOK");
        ASSERT_NE(ok, nullptr);
        ok->click();
        EXPECT_EQ(accepted.count(), 1);
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
    }
    fake.Verify();
}

} // namespace
} // namespace lm::editor
