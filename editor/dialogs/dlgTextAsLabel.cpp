/*
 * Asks which data field a text leads and returns its name, with an empty string for none. The
 * "none" choice is an ordinary combo item recognised by its text, so Fill and Result both build it
 * through NoLabelItem and must get the same string.
 */
#include "editor/dialogs/dlgTextAsLabel.h"

#include "editor/dialogs/DataFieldEditing.h"
#include "editor/dialogs/DialogSizing.h"
#include "editor/dialogs/DialogText.h"
#include "engine/common/ControlHelpers.h"
#include "engine/common/TabRecords.h"
#include "engine/common/Translate.h"
#include "platform/text/Cp1252.h"
#include "platform/ui/UiService.h"
#include "ui_dlgTextAsLabel.h"

namespace lm::editor {
namespace {

AnsiString NoLabelItem() {
    return "{" + Translate("Not a label text", Sv("Ange inte som ledtext"));
}

} // namespace

TdlgTextAsLabel::TdlgTextAsLabel(QWidget* owner)
    : QDialog(owner), ui_(std::make_unique<Ui::TdlgTextAsLabel>()) {
    ui_->setupUi(this);
    cbFields = ui_->cbFields;
    btOK = ui_->btOK;
    btCancel = ui_->btCancel;
    FitMinimumToLayout(*this);
    // OK goes through the check instead of straight to accept, so a refused name leaves the dialog
    // open for correction.
    connect(btOK, &QPushButton::clicked, this, [this] { btOKClick(); });
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    TranslateForm(this);
}

TdlgTextAsLabel::~TdlgTextAsLabel() = default;

void TdlgTextAsLabel::Fill(const AnsiString& currentField, const AnsiString& fieldList) {
    cbFields->clear();
    cbFields->addItem(AnsiToQString(NoLabelItem()));
    for (const AnsiString& field : SplitTabItems(fieldList))
        cbFields->addItem(AnsiToQString(field));
    // An empty field means item 0, the same item that Result turns back into an empty string.
    if (currentField.empty())
        cbFields->setCurrentIndex(0);
    else
        SelectComboItem(cbFields, currentField, -1);
}

AnsiString TdlgTextAsLabel::Result() const {
    const AnsiString text = QStringToAnsi(cbFields->currentText());
    return text == NoLabelItem() ? AnsiString() : text;
}

void TdlgTextAsLabel::btOKClick() {
    // The check gets Result, not the raw combo text, so the "none" item is tested as an empty
    // string.
    if (CheckStorableItemText(Result(), Sv("Datafältet")))
        accept();
}

AnsiString ExecuteTextAsLabel(const AnsiString& currentField, const AnsiString& fieldList) {
    TdlgTextAsLabel dialog;
    dialog.Fill(currentField, fieldList);
    // Cancel needs its own value, since an empty string already means that the user chose no
    // field.
    if (ui::Ui().ExecModal(dialog) != QDialog::Accepted)
        return "-1";
    return dialog.Result();
}

} // namespace lm::editor
