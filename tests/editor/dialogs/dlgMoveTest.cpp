/*
 * Runs ExecuteMove against a fake UI: a handler plays the user, filling the two edits and the copy
 * box and returning an answer, and the string that comes back is compared with the one expected.
 */
#include "editor/dialogs/dlgMove.h"

#include "platform/ui/FakeUi.h"

#include <QCheckBox>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace lm::editor {
namespace {

TEST(ExecuteMove, ResultIsXTabYTabAndTheCopyFlag) {
    struct Case {
        const char* x;
        const char* y;
        bool copy;
        int answer;
        const char* result;
    };
    const Case cases[] = {
        {nullptr, nullptr, false, QDialog::Accepted, "0\t0\t"},
        {"X", "Y", false, QDialog::Accepted, "X\tY\t"},
        {"1,5", "-2.25", true, QDialog::Accepted, "1,5\t-2.25\t1"},
        {"abc", "", false, QDialog::Accepted, "abc\t\t"},
        {"1", "2", true, QDialog::Rejected, ""},
    };
    for (const Case& c : cases) {
        ui::FakeUi fake;
        ui::ScopedUi scoped(fake);
        fake.ExpectModal([&c](QDialog& dialog) {
            auto& form = dynamic_cast<TdlgMove&>(dialog);
            EXPECT_EQ(form.windowTitle(), "Flytta objekt");
            // A null x leaves both edits as the dialog set them, so the first case checks the 0
            // they start with; y is read only when x is set.
            if (c.x) {
                form.Edit1->setText(c.x);
                form.Edit2->setText(c.y);
            }
            form.ckCopy->setChecked(c.copy);
            return c.answer;
        });
        EXPECT_EQ(ExecuteMove(), c.result);
        fake.Verify();
    }
}

} // namespace
} // namespace lm::editor
