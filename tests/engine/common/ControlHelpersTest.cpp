#include "engine/common/ControlHelpers.h"

#include "platform/text/Cp1252.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace lm {
namespace {

void Fill(QComboBox& combo) {
    combo.addItems({"Arial", QString::fromUtf8("Ärlig"), "Times"});
}

TEST(ControlHelpers, SelectComboItem) {
    struct Case {
        const char* text;
        // Used when the text is not found. An index past the end, such as 3 of three items,
        // selects nothing; an editable combo without a default shows the text itself.
        int defaultIndex;
        bool editable;
        bool found;
        int index;
        const char* editText; // checked for editable combos
    } const cases[] = {
        {"times", -1, false, true, 2, "Times"},  {"\xE4RLIG", 0, false, true, 1, ""},
        {"Courier", 1, false, false, 1, ""},     {"Courier", -1, false, false, -1, ""},
        {"Courier", 3, false, false, -1, ""},    {"Courier", -1, true, false, -1, "Courier"},
        {"Courier", 0, true, false, 0, "Arial"}, {"ARIAL", 2, true, true, 0, "Arial"},
        {"", -1, true, false, -1, ""},
    };
    for (const Case& c : cases) {
        QComboBox combo;
        combo.setEditable(c.editable);
        Fill(combo);
        // Starts from a selected item, so that a result of -1 has to come from the call.
        combo.setCurrentIndex(2);
        EXPECT_EQ(SelectComboItem(&combo, c.text, c.defaultIndex), c.found) << c.text;
        EXPECT_EQ(combo.currentIndex(), c.index) << c.text;
        if (c.editable) {
            EXPECT_EQ(QStringToAnsi(combo.currentText()), c.editText) << c.text;
        }
    }
    EXPECT_FALSE(SelectComboItem(nullptr, "x", 0));
}

TEST(ControlHelpers, EnabledStateShowsInTheBackground) {
    const QColor window = QApplication::palette().color(QPalette::Active, QPalette::Base);
    const QColor buttonFace = QApplication::palette().color(QPalette::Active, QPalette::Button);
    ASSERT_NE(window, buttonFace);

    // Declared before its children and so destroyed after them; destroyed first, it would delete
    // these stack objects itself.
    QWidget parent;
    QComboBox combo(&parent);
    QLineEdit edit(&parent);
    QTextEdit rich(&parent);
    SetComboEnabled(&combo, false);
    SetEditEnabled(&edit, false);
    SetEditEnabled(&rich, false);
    for (QWidget* w : {static_cast<QWidget*>(&combo), static_cast<QWidget*>(&edit),
                       static_cast<QWidget*>(&rich)}) {
        EXPECT_FALSE(w->isEnabled());
        EXPECT_EQ(w->palette().color(QPalette::Disabled, QPalette::Base), buttonFace);
        EXPECT_EQ(w->palette().color(QPalette::Active, QPalette::Base), buttonFace);
    }

    // A control enabled inside a disabled parent keeps the window colour.
    parent.setEnabled(false);
    SetComboEnabled(&combo, true);
    SetEditEnabled(&edit, true);
    EXPECT_EQ(combo.palette().color(QPalette::Active, QPalette::Base), window);
    EXPECT_EQ(edit.palette().color(QPalette::Active, QPalette::Base), window);
    parent.setEnabled(true);
    // The children's own enabled state was kept and takes effect once the parent is enabled.
    EXPECT_TRUE(combo.isEnabled());
    EXPECT_TRUE(edit.isEnabled());
}

TEST(ControlHelpers, AbsentControlsAreIgnored) {
    for (const bool enabled : {false, true}) {
        SetEditEnabled(nullptr, enabled);
        SetComboEnabled(nullptr, enabled);
    }
    SetEnabledColor(nullptr);
}

} // namespace
} // namespace lm
