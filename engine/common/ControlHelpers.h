#pragma once
// Combo and edit boxes that show their enabled state in their background colour.
#include "platform/text/AnsiString.h"

class QComboBox;
class QWidget;

namespace lm {

// Selects the first item equal to Text (SameTextCI) and returns true. Otherwise selects
// DefaultIndex when it is a valid index, else selects nothing and, in an editable combo,
// shows Text in its edit field; returns false.
bool SelectComboItem(QComboBox* combo, const AnsiString& text, int defaultIndex);
// Enables or disables the control, then SetEnabledColor.
void SetComboEnabled(QComboBox* combo, bool enabled);
void SetEditEnabled(QWidget* edit, bool enabled);
// Background (palette Base) in the window colour when the control is enabled, in the
// button-face colour when it is not.
void SetEnabledColor(QWidget* control);

} // namespace lm
