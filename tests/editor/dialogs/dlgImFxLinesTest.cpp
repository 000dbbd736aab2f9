/*
 * Checks the dialog for the line effect, whose settings are "name=value" items in a tab-separated
 * record string. Fill() shows the items or their defaults, and EditLineEffect() runs the dialog
 * and on OK writes four items into the record, leaving the "typ104" item alone. Colours are stored
 * as hex digits in the order red, green, blue.
 */
#include "editor/dialogs/dlgImFxLines.h"

#include "editor/dialogs/UpDownButtons.h"
#include "editor/properties/ColorCombo.h"
#include "platform/text/Cp1252.h"
#include "platform/text/Locale.h"
#include "platform/ui/FakeUi.h"

#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <gtest/gtest.h>

namespace lm::editor {
namespace {

// The expected texts use a decimal comma. That setting outlives a test, so it is set before and
// reset after each one. fake comes before scoped because scoped is built from it.
class ImFxLinesTest : public ::testing::Test {
protected:
    void SetUp() override { SetDecimalSeparator(','); }
    void TearDown() override { ResetLocaleForTests(); }
    ui::FakeUi fake;
    ui::ScopedUi scoped{fake};
};

TEST_F(ImFxLinesTest, FillReadsTheSettingsOrTheirDefaults) {
    struct Case {
        const char* record;
        const char* space;
        int threshold;
        const char* colour;
    };
    // The last row shows that item names match in any case, that an unreadable threshold gives the
    // default 127, and that a colour outside the list is shown as "Välj...".
    const Case cases[] = {
        {"typ104\t", "1,00", 127, "Svart"},
        {"ImFx=Line\tImFxLineSpace=0,5\tImFxLineThreshold=200\tImFxLineColor=FF0000\t", "0,5", 200,
         "Röd"},
        {"imfxlinethreshold=x\timfxlinecolor=123456\t", "1,00", 127, "Välj..."},
    };
    for (const Case& c : cases) {
        TdlgImFxLines dialog;
        dialog.Fill(c.record);
        EXPECT_EQ(dialog.edLineSpace->text(), c.space) << c.record;
        EXPECT_EQ(dialog.tpThreshold->value(), c.threshold) << c.record;
        EXPECT_EQ(dialog.laThreshold->text(), QString::number(c.threshold)) << c.record;
        EXPECT_EQ(QStringToAnsi(dialog.cbColor->currentText()), Utf8ToAnsi(c.colour)) << c.record;
    }
}

TEST_F(ImFxLinesTest, OKWritesEveryItemInOrder) {
    AnsiString record = "typ104\t";
    fake.ExpectModal([](QDialog&) { return QDialog::Accepted; });
    EXPECT_TRUE(EditLineEffect(record));
    // Missing items are added after "typ104" in this order, even though nothing was changed in the
    // dialog.
    EXPECT_EQ(record, "typ104\tImFx=Line\tImFxLineSpace=1,00\tImFxLineThreshold=127\t"
                      "ImFxLineColor=000000\t");
    // Existing items are replaced in place.
    fake.ExpectModal([](QDialog& dialog) {
        auto& form = dynamic_cast<TdlgImFxLines&>(dialog);
        form.edLineSpace->setText("2");
        form.tpThreshold->setValue(64);
        EXPECT_EQ(form.laThreshold->text(), "64");
        form.cbColor->setCurrentIndex(12); // "Blå"
        return QDialog::Accepted;
    });
    EXPECT_TRUE(EditLineEffect(record));
    EXPECT_EQ(record, "typ104\tImFx=Line\tImFxLineSpace=2\tImFxLineThreshold=64\t"
                      "ImFxLineColor=0000FF\t");
    fake.ExpectModal([](QDialog& dialog) {
        dynamic_cast<TdlgImFxLines&>(dialog).edLineSpace->setText("9");
        return QDialog::Rejected;
    });
    EXPECT_FALSE(EditLineEffect(record));
    EXPECT_EQ(record, "typ104\tImFx=Line\tImFxLineSpace=2\tImFxLineThreshold=64\t"
                      "ImFxLineColor=0000FF\t");
    fake.Verify();
}

TEST_F(ImFxLinesTest, CustomColourIsChosenOnOK) {
    AnsiString record = "ImFxLineColor=123456\t";
    fake.ExpectModal([](QDialog&) { return QDialog::Accepted; });
    // The colour value has red in its lowest byte: 0x00332211 is red 11, green 22 and blue 33,
    // written as "112233".
    fake.ExpectColor(0x00332211, true);
    EXPECT_TRUE(EditLineEffect(record));
    EXPECT_NE(record.find("ImFxLineColor=112233\t"), AnsiString::npos) << record;
    fake.ExpectModal([](QDialog&) { return QDialog::Accepted; });
    // Cancelling the colour choice does not cancel the dialog: EditLineEffect() still returns
    // true, and black is written instead of the old 123456.
    fake.ExpectColor(0, false);
    record = "ImFxLineColor=123456\t";
    EXPECT_TRUE(EditLineEffect(record));
    EXPECT_NE(record.find("ImFxLineColor=000000\t"), AnsiString::npos) << record;
    fake.Verify();
}

TEST_F(ImFxLinesTest, UpDownStepsAQuarter) {
    struct Case {
        const char* from;
        UpDownDirection direction;
        const char* to;
    };
    // A step is 0,25 and is refused below zero: 0,20 stays because it would give -0,05, while 0,25
    // may reach 0,00. Both "." and "," are read, but a comma is written. Text that is no number
    // counts as 0, so it can go up to 0,25 but not down.
    const Case cases[] = {
        {"1,00", UpDownDirection::Up, "1,25"},   {"1.00", UpDownDirection::Up, "1,25"},
        {"0,20", UpDownDirection::Down, "0,20"}, {"0,25", UpDownDirection::Down, "0,00"},
        {"abc", UpDownDirection::Up, "0,25"},    {"abc", UpDownDirection::Down, "abc"},
        {"2", UpDownDirection::Down, "1,75"},
    };
    for (const Case& c : cases) {
        TdlgImFxLines dialog;
        dialog.edLineSpace->setText(c.from);
        dialog.udLineChangingEx(c.direction);
        EXPECT_EQ(dialog.edLineSpace->text(), c.to) << c.from;
    }
    TdlgImFxLines dialog;
    dialog.edLineSpace->setText("1,00");
    // Two steps through the control itself, 1,00 to 1,25 to 1,50, show that it is connected to the
    // handler called directly above.
    dialog.udLine->stepBy(2);
    EXPECT_EQ(dialog.edLineSpace->text(), "1,50");
}

TEST_F(ImFxLinesTest, FormShape) {
    TdlgImFxLines dialog;
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("Linjeinställningar"));
    EXPECT_GE(dialog.minimumWidth(), 373);
    EXPECT_GE(dialog.minimumHeight(), 112);
    EXPECT_EQ(dialog.tpThreshold->maximum(), 255);
    EXPECT_EQ(dialog.tpThreshold->tickInterval(), 16);
    EXPECT_EQ(dialog.cbColor->count(), 17);
    EXPECT_EQ(dialog.laThresholdLabel->text(), QString::fromUtf8("Tröskelvärde: "));
}

} // namespace
} // namespace lm::editor
