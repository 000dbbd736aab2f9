#pragma once
// Checks of the measures a dialog's boxes hold, made when OK is pressed and before anything is
// taken back, so that a text that is no number (or a length out of its range) is refused with
// a message while the dialog stays open and every value stays as it was.
#include "editor/document/Measures.h"
#include "platform/text/AnsiString.h"

#include <vector>

class QComboBox;
class QLineEdit;
class QWidget;

namespace lm::editor {

// One box to check; an empty text passes when emptyAllowed (the dialog then takes a default).
struct MeasureBox {
    QWidget* box = nullptr; // a QLineEdit or an editable QComboBox
    MeasureRange range = MeasureRange::Positive;
    bool emptyAllowed = false;
};

// Checks the boxes in order; at the first refused one shows the message (error icon) through
// the ui service, puts the focus into that box and answers false.
bool CheckMeasureBoxes(const std::vector<MeasureBox>& boxes);
// The same without a message: the first refusal's text, empty when all pass.
AnsiString FirstMeasureError(const std::vector<MeasureBox>& boxes);

} // namespace lm::editor
