#include "editor/dialogs/MeasureInput.h"

#include "engine/common/MessageBoxes.h"
#include "platform/text/Cp1252.h"

#include <QComboBox>
#include <QLineEdit>

namespace lm::editor {

namespace {

AnsiString BoxText(const QWidget* box) {
    if (const auto* edit = qobject_cast<const QLineEdit*>(box))
        return QStringToAnsi(edit->text());
    if (const auto* combo = qobject_cast<const QComboBox*>(box))
        return QStringToAnsi(combo->currentText());
    return AnsiString();
}

AnsiString BoxError(const MeasureBox& b) {
    const AnsiString text = BoxText(b.box);
    if (b.emptyAllowed && text.empty())
        return AnsiString();
    return MeasureInputError(text, b.range);
}

} // namespace

AnsiString FirstMeasureError(const std::vector<MeasureBox>& boxes) {
    for (const MeasureBox& b : boxes)
        if (AnsiString error = BoxError(b); !error.empty())
            return error;
    return AnsiString();
}

bool CheckMeasureBoxes(const std::vector<MeasureBox>& boxes) {
    for (const MeasureBox& b : boxes) {
        const AnsiString error = BoxError(b);
        if (error.empty())
            continue;
        MsgBox(error, AnsiString(), ui::MB_OK | ui::MB_ICONERROR);
        b.box->setFocus();
        return false;
    }
    return true;
}

} // namespace lm::editor
