/*
 * Checks text lookup in which a non-empty default wins over the key, both plain and as a format
 * string. The form test builds a small window, runs the form call on it and compares its texts and
 * the combo's state with what was set before. Narrow strings here hold code page 1252 bytes and
 * are converted where Qt takes them.
 */
#include "engine/common/Translate.h"

#include "platform/text/Cp1252.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace lm {
namespace {

// "Infoga datafält" in code page 1252.
const AnsiString kInsertField = "Infoga dataf\xE4lt";

TEST(Translate, ReturnsTheDefaultOrElseTheKey) {
    struct Case {
        const char* key;
        AnsiString def;
        const char* want;
    } const cases[] = {
        {"Insert field", kInsertField, "Infoga dataf\xE4lt"},
        {"Insert field", "", "Insert field"},
        {"", "Avbryt", "Avbryt"},
        {"", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Translate(c.key, c.def), c.want) << c.key;
}

TEST(Translate, FormatsTheTranslatedText) {
    EXPECT_EQ(TranslateFmt("File %s not found", "Filen %s hittades inte", "a.lmb"),
              "Filen a.lmb hittades inte");
    // The default is empty, so the key itself serves as the format string.
    EXPECT_EQ(TranslateFmt("%d objects", "", 3), "3 objects");
    EXPECT_EQ(TranslateFmtV("Key", "%s/%d", {AnsiString("x"), 2}), "x/2");
    // A text argument for %d must raise an error and not be converted.
    EXPECT_THROW(TranslateFmt("Key", "%d", "not a number"), FormatError);
}

TEST(Translate, FormKeepsItsTexts) {
    QWidget form;
    form.setObjectName("dlgTest");
    form.setWindowTitle(AnsiToQString("Kortstorlek"));
    auto* layout = new QVBoxLayout(&form);
    auto* label = new QLabel(AnsiToQString("Bredd (mm):"), &form);
    auto* button = new QPushButton(AnsiToQString("Avbryt"), &form);
    button->setToolTip(AnsiToQString("St\xE4ng utan att spara"));
    auto* combo = new QComboBox(&form);
    // The literal is split because a hex escape takes in the hex digits that follow it: unsplit,
    // the e of "ende" would join \xE5.
    combo->addItems({AnsiToQString("St\xE5"
                                   "ende"),
                     AnsiToQString("Liggande")});
    combo->setCurrentIndex(1);
    layout->addWidget(label);
    layout->addWidget(button);
    layout->addWidget(combo);

    // The three calls cover a list of names, an empty list with the flag set, and a null form,
    // which must be accepted.
    TranslateForm(&form, "lbWidth;btCancel", false);
    TranslateForm(&form, "", true);
    TranslateForm(nullptr, "", false);

    EXPECT_EQ(form.windowTitle(), "Kortstorlek");
    EXPECT_EQ(label->text(), "Bredd (mm):");
    EXPECT_EQ(button->text(), "Avbryt");
    EXPECT_EQ(button->toolTip(), QString::fromUtf8("St\u00E4ng utan att spara"));
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(0), QString::fromUtf8("St\u00E5ende"));
    EXPECT_EQ(combo->currentIndex(), 1);
}

} // namespace
} // namespace lm
