/*
 * Asks for a move as two texts and a copy choice, and hands them back as one TAB-separated string
 * without checking them.
 */
#include "editor/dialogs/dlgMove.h"

#include "editor/dialogs/DialogSizing.h"
#include "engine/common/Translate.h"
#include "platform/text/Cp1252.h"
#include "platform/ui/UiService.h"
#include "ui_dlgMove.h"

namespace lm::editor {

TdlgMove::TdlgMove(QWidget* owner) : QDialog(owner), ui_(std::make_unique<Ui::TdlgMove>()) {
    ui_->setupUi(this);
    Edit1 = ui_->Edit1;
    Edit2 = ui_->Edit2;
    ckCopy = ui_->ckCopy;
    btOK = ui_->btOK;
    btCancel = ui_->btCancel;
    FitMinimumToLayout(*this);
    connect(btOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    TranslateForm(this);
}

TdlgMove::~TdlgMove() = default;

// Typing 10 and -5 with the copy box checked gives "10<TAB>-5<TAB>1".
AnsiString TdlgMove::Result() const {
    return QStringToAnsi(Edit1->text()) + "\t" + QStringToAnsi(Edit2->text()) + "\t" +
           (ckCopy->isChecked() ? "1" : "");
}

// Even with both edits blank, OK returns two TABs, so an empty result means that the dialog was
// not accepted.
AnsiString ExecuteMove() {
    TdlgMove dialog;
    if (ui::Ui().ExecModal(dialog) != QDialog::Accepted)
        return {};
    return dialog.Result();
}

} // namespace lm::editor
