/*
 * Selects combo items by text and keeps a control's background in step with its enabled state. The
 * enabling functions set Qt's flag first and then recolour from it, so the colour step depends on
 * that order.
 */
#include "engine/common/ControlHelpers.h"

#include "engine/common/StringHelpers.h"
#include "platform/text/Cp1252.h"

#include <QApplication>
#include <QComboBox>
#include <QPalette>
#include <QWidget>

namespace lm {

bool SelectComboItem(QComboBox* combo, const AnsiString& text, int defaultIndex) {
    if (!combo)
        return false;
    for (int i = 0; i < combo->count(); ++i) {
        if (SameTextCI(QStringToAnsi(combo->itemText(i)), text)) {
            combo->setCurrentIndex(i);
            return true;
        }
    }
    if (defaultIndex >= 0 && defaultIndex < combo->count()) {
        combo->setCurrentIndex(defaultIndex);
        return false;
    }
    // The index is cleared before the edit text is set, because changing the index can replace
    // what the edit field shows.
    combo->setCurrentIndex(-1);
    if (combo->isEditable())
        combo->setEditText(AnsiToQString(text));
    return false;
}

void SetComboEnabled(QComboBox* combo, bool enabled) {
    SetEditEnabled(combo, enabled);
}

void SetEditEnabled(QWidget* edit, bool enabled) {
    if (!edit)
        return;
    edit->setEnabled(enabled);
    SetEnabledColor(edit);
}

void SetEnabledColor(QWidget* control) {
    if (!control)
        return;
    // Colours come from the application palette, not the control's own, whose Base may already
    // have been changed by an earlier call. Only Base is then replaced, so the control's other
    // colours survive.
    const QPalette standard = QApplication::palette();
    // The control's own Enabled flag, whatever its parents are.
    const bool enabled = !control->testAttribute(Qt::WA_ForceDisabled);
    const QColor color = enabled
                             ? standard.color(QPalette::Active, QPalette::Base)    // window
                             : standard.color(QPalette::Active, QPalette::Button); // button face
    QPalette palette = control->palette();
    palette.setColor(QPalette::Base, color);
    control->setPalette(palette);
}

} // namespace lm
