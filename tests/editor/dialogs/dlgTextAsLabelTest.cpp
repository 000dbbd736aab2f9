#include "editor/dialogs/dlgTextAsLabel.h"

#include "platform/text/Cp1252.h"
#include "platform/ui/FakeUi.h"
#include "platform/ui/MessageBoxFlags.h"

#include <QComboBox>
#include <QPushButton>
#include <gtest/gtest.h>

namespace lm::editor {
namespace {

const AnsiString kFields = "Nr[DB]\tNamn[DB]\t";

TEST(dlgTextAsLabel, FillSelectsTheCurrentField) {
    struct Case {
        const char* current;
        int index;
        const char* text;
    };
    // Matching ignores case, so namn[db] selects Namn[DB]. A name that is not in the list selects
    // no item (-1) but stays in the edit line as free text.
    const Case cases[] = {
        {"", 0, "{Ange inte som ledtext"},
        {"namn[db]", 2, "Namn[DB]"},
        {"Ort[DB]", -1, "Ort[DB]"},
    };
    for (const Case& c : cases) {
        TdlgTextAsLabel dialog;
        dialog.Fill(c.current, kFields);
        EXPECT_EQ(dialog.cbFields->count(), 3);
        EXPECT_EQ(dialog.cbFields->currentIndex(), c.index) << c.current;
        EXPECT_EQ(dialog.cbFields->currentText(), c.text) << c.current;
    }
}

TEST(ExecuteTextAsLabel, Results) {
    struct Case {
        int choose; // item to choose, -1 to type
        const char* typed;
        int answer;
        const char* result;
    };
    // An empty string is already the result of the fixed entry, so cancel needs a value of its
    // own.
    const Case cases[] = {
        {0, nullptr, QDialog::Accepted, ""},
        {1, nullptr, QDialog::Accepted, "Nr[DB]"},
        {-1, "Fritt", QDialog::Accepted, "Fritt"},
        // Cancel gives "-1" even when a field was chosen.
        {2, nullptr, QDialog::Rejected, "-1"},
    };
    for (const Case& c : cases) {
        ui::FakeUi fake;
        ui::ScopedUi scoped(fake);
        fake.ExpectModal([&c](QDialog& dialog) {
            auto& form = dynamic_cast<TdlgTextAsLabel&>(dialog);
            EXPECT_EQ(form.windowTitle(), "Ange som ledtext");
            if (c.choose >= 0)
                form.cbFields->setCurrentIndex(c.choose);
            else
                form.cbFields->setEditText(c.typed);
            return c.answer;
        });
        EXPECT_EQ(ExecuteTextAsLabel("Namn[DB]", kFields), c.result);
        fake.Verify();
    }
}

TEST(dlgTextAsLabel, AFieldWithATabIsRefused) {
    ui::FakeUi fake;
    ui::ScopedUi scoped(fake);
    TdlgTextAsLabel dialog;
    dialog.Fill("a\tb", kFields);
    int accepted = 0;
    QObject::connect(&dialog, &QDialog::accepted, [&accepted] { ++accepted; });
    fake.ExpectMessageBox(std::nullopt, std::nullopt, std::nullopt, ui::IDOK);
    dialog.btOK->click();
    EXPECT_EQ(accepted, 0);
    dialog.cbFields->setCurrentIndex(1);
    dialog.btOK->click();
    EXPECT_EQ(accepted, 1);
    fake.Verify();
}

} // namespace
} // namespace lm::editor
