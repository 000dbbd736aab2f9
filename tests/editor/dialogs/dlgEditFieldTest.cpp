/*
 * Checks how the data-field dialog turns a field name and a format into control values, and those
 * values back into a reference. Fill() reads the format into either the text controls or the date
 * box. Result() gives the name, followed by a tab and the format if there is one: the original
 * format while the controls are untouched, and one written from the controls after a change. The
 * remaining tests cover the choice of field, the modal EditDataField() answered by a fake UI, and
 * the menu that puts date codes into the format box.
 */
#include "editor/dialogs/dlgEditField.h"

#include "platform/text/Cp1252.h"
#include "platform/text/DateTime.h"
#include "platform/ui/FakeUi.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace lm::editor {
namespace {

// Each name ends with a tab, the last one too. The field most tests use is not the first, so a
// dialog that merely kept the first item would fail.
const AnsiString kFields = "Nr[DB]\tNamn[DB]\tDatum[DB]\t";

// A format and the controls it should give. Direction 1 is "Slutet", and a dateIndex of -1 means
// that dateText is no item of the box but stands in its edit.
struct FormatCase {
    const char* format;
    bool date;
    int direction;
    int start;
    int count;
    int dateIndex;
    const char* dateText;
};

TEST(dlgEditField, FormatsSetTheControls) {
    // One number is the count and two are start and count: "7" gives 0 and 7, "-2,-4" gives
    // direction 1 with 2 and 4. A "*" reads as 0 and keeps the other part, while other unreadable
    // text, as in "1,x", sets everything to 0, as does a number too large for an int. What follows
    // "&" does not reach the controls. Only the first bar divides a date format, so "date|hh|mm"
    // leaves "hh|mm".
    const FormatCase cases[] = {
        {"", false, 0, 0, 0, 0, "Standard"},
        {"3,5", false, 0, 3, 5, 0, "Standard"},
        {"7", false, 0, 0, 7, 0, "Standard"},
        {"-4", false, 1, 0, 4, 0, "Standard"},
        {"-2,-4", false, 1, 2, 4, 0, "Standard"},
        // One negative part is enough for "Slutet"; parts are read as their sizes.
        {"2,-4", false, 1, 2, 4, 0, "Standard"},
        {"-2,4", false, 1, 2, 4, 0, "Standard"},
        {"0,0", false, 0, 0, 0, 0, "Standard"},
        {"5,-5", false, 0, 0, 0, 0, "Standard"},
        {"2,3&7,1", false, 0, 2, 3, 0, "Standard"},
        {"*,4", false, 0, 0, 4, 0, "Standard"},
        {"3,*", false, 0, 3, 0, 0, "Standard"},
        {"abc", false, 0, 0, 0, 0, "Standard"},
        {"1,x", false, 0, 0, 0, 0, "Standard"},
        {"+", false, 0, 0, 0, 0, "Standard"},
        {"99999999999", false, 0, 0, 0, 0, "Standard"},
        {"$10", false, 0, 0, 0, 0, "Standard"},
        {"date|long", true, 0, 0, 0, 1, "Långt datum"},
        {"DATE|Long", true, 0, 0, 0, 1, "Långt datum"},
        {"date|", true, 0, 0, 0, 0, "Standard"},
        {"date|YYYY-MM-DD", true, 0, 0, 0, -1, "YYYY-MM-DD"},
        {"date|hh|mm", true, 0, 0, 0, -1, "hh|mm"},
    };
    for (const FormatCase& c : cases) {
        TdlgEditField dialog;
        dialog.Fill("Datafält", "Namn[DB]", c.format, kFields);
        EXPECT_EQ(dialog.rbDate->isChecked(), c.date) << c.format;
        EXPECT_EQ(dialog.rbText->isChecked(), !c.date) << c.format;
        EXPECT_EQ(dialog.cbDirection->currentIndex(), c.direction) << c.format;
        EXPECT_EQ(dialog.udStart->value(), c.start) << c.format;
        EXPECT_EQ(dialog.udCount->value(), c.count) << c.format;
        EXPECT_EQ(dialog.cbDateFormat->currentIndex(), c.dateIndex) << c.format;
        EXPECT_EQ(dialog.cbDateFormat->currentText(), QString::fromUtf8(c.dateText)) << c.format;
        EXPECT_EQ(dialog.udStart->isEnabled(), !c.date) << c.format;
        EXPECT_EQ(dialog.cbDateFormat->isEnabled(), c.date) << c.format;
        // OK without touching the format gives the reference back as it was.
        const AnsiString expected = *c.format ? AnsiString("Namn[DB]\t") + c.format : "Namn[DB]";
        // This holds even for formats the controls cannot express: "abc" shows as zeros and
        // "2,3&7,1" as 2 and 3, yet both come back whole.
        EXPECT_EQ(dialog.Result(), expected) << c.format;
        EXPECT_FALSE(dialog.FormatTouched());
    }
}

struct ControlsCase {
    bool date;
    int direction;
    int start;
    int count;
    const char* dateText;
    const char* result;
};

TEST(dlgEditField, ChangedControlsWriteTheirFormat) {
    // Zeros write no format, and a start of 0 leaves the count alone. In date mode start and count
    // are ignored, so the row with 3 and 5 and "Standard" gives the bare name. "Långt datum" is
    // written as "long"; other text follows "date|" as typed.
    const ControlsCase cases[] = {
        {false, 0, 0, 0, "", "Namn[DB]"},
        {false, 0, 0, 5, "", "Namn[DB]\t5"},
        {false, 0, 3, 5, "", "Namn[DB]\t3,5"},
        {false, 1, 0, 4, "", "Namn[DB]\t-4"},
        {false, 1, 2, 4, "", "Namn[DB]\t-2,-4"},
        {true, 0, 3, 5, "Standard", "Namn[DB]"},
        {true, 0, 0, 0, "Långt datum", "Namn[DB]\tdate|long"},
        {true, 0, 0, 0, "YY-MM-DD", "Namn[DB]\tdate|YY-MM-DD"},
        {true, 0, 0, 0, "d/m", "Namn[DB]\tdate|d/m"},
    };
    for (const ControlsCase& c : cases) {
        TdlgEditField dialog;
        // Every row differs from this starting format in at least one control, so each counts as
        // touched. The "&7,1" must not turn up in any result.
        dialog.Fill("Datafält", "Namn[DB]", "2,3&7,1", kFields);
        (c.date ? dialog.rbDate : dialog.rbText)->click();
        dialog.cbDirection->setCurrentIndex(c.direction);
        dialog.udStart->setValue(c.start);
        dialog.udCount->setValue(c.count);
        if (c.date)
            dialog.cbDateFormat->setEditText(QString::fromUtf8(c.dateText));
        EXPECT_TRUE(dialog.FormatTouched());
        EXPECT_EQ(dialog.Result(), c.result) << c.result;
    }
}

TEST(dlgEditField, TouchedTextFormatDropsTheReplacementPart) {
    TdlgEditField dialog;
    dialog.Fill("Datafält", "Namn[DB]", "2,3&7,1", kFields);
    // Setting 3 at once would change nothing, since the box already holds 3 and sends no signal.
    // The way through 4 marks the format as touched, and it stays so although the old value is
    // back.
    dialog.udCount->setValue(4);
    dialog.udCount->setValue(3);
    EXPECT_EQ(dialog.Result(), "Namn[DB]\t2,3");
}

TEST(dlgEditField, FieldSelection) {
    struct Case {
        const char* field;
        const char* list;
        const char* selected;
        int count;
    };
    // Names are compared without regard to case or to the bracketed end, so "Namn[X]" finds
    // "Namn". Of "Kund=Namn[DB]" only the part after the equals sign is listed. An empty field
    // takes the first item, and an empty list stays empty even when a field is given.
    const Case cases[] = {
        {"namn[db]", "Nr[DB]\tNamn[DB]\t", "Namn[DB]", 2},
        {"Namn", "Nr[DB]\tNamn[DB]\t", "Namn[DB]", 2},
        {"Namn[X]", "Nr[DB]\tNamn\t", "Namn", 2},
        {"", "Nr[DB]\tNamn[DB]\t", "Nr[DB]", 2},
        {"Namn[DB]", "Nr[DB]\tKund=Namn[DB]\t", "Namn[DB]", 2},
        // A field that the list lacks is kept, not replaced by the first field.
        {"Ort[DB]", "Nr[DB]\tNamn[DB]\t", "Ort[DB]", 3},
        {"Namn", "", "", 0},
    };
    for (const Case& c : cases) {
        TdlgEditField dialog;
        dialog.Fill("x", c.field, "", c.list);
        EXPECT_EQ(QStringToAnsi(dialog.cbFields->currentText()), c.selected) << c.field;
        EXPECT_EQ(dialog.cbFields->count(), c.count) << c.field;
    }
}

TEST(dlgEditField, BareNamesGetDBOnlyWithAFormat) {
    TdlgEditField dialog;
    dialog.Fill("x", "Ort", "", "Ort\t");
    EXPECT_EQ(dialog.Result(), "Ort");
    // The count makes a format necessary, and only then does the bare name get its "[DB]". A name
    // with a colon, as in the second dialog, is left as it is.
    dialog.udCount->setValue(2);
    EXPECT_EQ(dialog.Result(), "Ort[DB]\t2");
    TdlgEditField colon;
    colon.Fill("x", "Ort:x", "", "Ort:x\t");
    colon.udCount->setValue(2);
    EXPECT_EQ(colon.Result(), "Ort:x\t2");
}

TEST(EditDataField, CancelAndEmptyListGiveNothing) {
    ui::FakeUi fake;
    ui::ScopedUi scoped(fake);
    // The handler stands in for the user and its return value is the dialog's answer. The count is
    // changed first, to show that a cancel drops the change.
    fake.ExpectModal([](QDialog& dialog) {
        dynamic_cast<TdlgEditField&>(dialog).udCount->setValue(3);
        return QDialog::Rejected;
    });
    EXPECT_EQ(EditDataField("x", "Namn[DB]", "", kFields), "");
    // An empty list with a format: nothing to refer to, so OK is a cancel.
    fake.ExpectModal([](QDialog&) { return QDialog::Accepted; });
    EXPECT_EQ(EditDataField("x", "Namn[DB]", "5", ""), "");
    fake.ExpectModal([](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Mitt datafält");
        return QDialog::Accepted;
    });
    EXPECT_EQ(EditDataField(Utf8ToAnsi("Mitt datafält"), "Namn[DB]", "3,5", kFields),
              "Namn[DB]\t3,5");
    fake.Verify();
}

TEST(dlgEditField, DateFormatMenu) {
    TdlgEditField dialog;
    // The items are addressed by position here and in the next two tests, so an item added to or
    // taken from the menu moves the numbers in all three.
    const QList<QAction*> items = dialog.pmDateFormat->actions();
    ASSERT_EQ(items.size(), 21);
    EXPECT_TRUE(items[12]->isSeparator());
    EXPECT_EQ(items[0]->objectName(), "miDateFormat_yy");
    EXPECT_EQ(items[0]->text(), QString::fromUtf8("yy - År som 2 siffror"));
    EXPECT_EQ(items[20]->objectName(), "miDateFormat_tt");
    EXPECT_EQ(items[20]->data().toString(), "tt");

    double when = 0;
    ASSERT_TRUE(TryEncodeDate(2024, 3, 7, when));
    dialog.pmDateFormatPopup(when);
    EXPECT_EQ(items[1]->text(), QString::fromUtf8("yyyy - År som 4 siffror ( 2024 )"));
    EXPECT_EQ(items[3]->text(), QString::fromUtf8("mm - Månad som 2 siffror ( 03 )"));
    // Opening again replaces the example.
    dialog.pmDateFormatPopup(when + 1);
    EXPECT_EQ(items[7]->text(), QString::fromUtf8("dd - Dag som 2 siffror ( 08 )"));

    dialog.Fill("x", "Datum[DB]", "date|yyyy-", kFields);
    // The selection covers "yyyy" of "yyyy-". The clicked code replaces it, which leaves "yy-".
    dialog.cbDateFormat->lineEdit()->setSelection(0, 4);
    dialog.miDateFormat_yyClick(items[0]);
    EXPECT_EQ(dialog.cbDateFormat->currentText(), "yy-");
    EXPECT_EQ(dialog.Result(), "Datum[DB]\tdate|yy-");
}

TEST(dlgEditField, TheSeparatorOfTheDateFormatMenuGetsNoExample) {
    TdlgEditField dialog;
    QAction* separator = dialog.pmDateFormat->actions()[12];
    ASSERT_TRUE(separator->isSeparator());
    double when = 0;
    ASSERT_TRUE(TryEncodeDate(2024, 3, 7, when));
    dialog.pmDateFormatPopup(when);
    EXPECT_TRUE(separator->isSeparator());
    EXPECT_EQ(separator->text().toStdString(), "");
    EXPECT_EQ(separator->objectName(), "N1");
    // The encoded date has no time of day, so the hour is 0, and this code writes it without a
    // leading zero.
    EXPECT_EQ(dialog.pmDateFormat->actions()[13]->text(), QString::fromUtf8("h - Timme ( 0 )"));
}

TEST(dlgEditField, AFormatCodeGoesInOnlyWithAnItemAndAnEditableFormatBox) {
    TdlgEditField dialog;
    dialog.Fill("x", "Datum[DB]", "date|d-", kFields);
    QAction* hour = dialog.pmDateFormat->actions()[13];
    ASSERT_EQ(hour->data().toString(), "h");
    // Position 2 is behind "d-", and the code goes in at the cursor.
    dialog.cbDateFormat->lineEdit()->setCursorPosition(2);
    hour->trigger(); // the menu item
    EXPECT_EQ(dialog.cbDateFormat->currentText(), "d-h");
    // No item: nothing goes in.
    dialog.miDateFormat_yyClick(nullptr);
    EXPECT_EQ(dialog.cbDateFormat->currentText(), "d-h");
    EXPECT_EQ(dialog.Result(), "Datum[DB]\tdate|d-h");
    // A format box without its edit takes no code.
    dialog.cbDateFormat->setEditable(false);
    // Read after the switch, because the box may show another text once its edit is gone.
    // setEditable(false) deletes the line edit, so the click has to cope with a null lineEdit().
    const QString shown = dialog.cbDateFormat->currentText();
    hour->trigger();
    EXPECT_EQ(dialog.cbDateFormat->currentText(), shown);
    EXPECT_EQ(dialog.cbDateFormat->lineEdit(), nullptr);
}

TEST(dlgEditField, FormShape) {
    TdlgEditField dialog;
    EXPECT_EQ(dialog.objectName(), "dlgEditField");
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("Datafält"));
    EXPECT_GE(dialog.minimumWidth(), 227);
    EXPECT_GE(dialog.minimumHeight(), 292);
    EXPECT_EQ(dialog.edStart->objectName(), "edStart");
    EXPECT_EQ(dialog.edCount->objectName(), "edCount");
    EXPECT_EQ(dialog.cbFields->maxVisibleItems(), 24);
    EXPECT_EQ(dialog.cbDateFormat->count(), 9);
    EXPECT_TRUE(dialog.btOK->isDefault());
    // This dialog is never shown, so isVisible() would be false for every control. isVisibleTo()
    // tells whether the label itself is hidden.
    EXPECT_FALSE(dialog.laFormat->isVisibleTo(&dialog));
}

} // namespace
} // namespace lm::editor
