/*
 * Edits the line-effect items of a name-value record: Fill copies them into the controls and
 * CopyBack writes them back after OK. btOKClick checks the spacing before the dialog closes, and
 * EditLineEffect measures it once more before it touches the record. The spacing travels as text,
 * the threshold as a whole number whose label follows the slider.
 */
#include "editor/dialogs/dlgImFxLines.h"

#include "editor/dialogs/DataFieldEditing.h"
#include "editor/dialogs/DialogSizing.h"
#include "editor/dialogs/DialogText.h"
#include "editor/dialogs/MeasureInput.h"
#include "editor/dialogs/UpDownButtons.h"
#include "editor/properties/ColorCombo.h"
#include "engine/common/StringHelpers.h"
#include "engine/common/TabRecords.h"
#include "engine/common/Translate.h"
#include "platform/text/Cp1252.h"
#include "platform/text/FloatFormat.h"
#include "platform/text/NumberText.h"
#include "platform/ui/UiService.h"
#include "ui_dlgImFxLines.h"

#include <QLineEdit>
#include <QSlider>

namespace lm::editor {
namespace {

constexpr double kLineSpaceStep = 0.25;

} // namespace

TdlgImFxLines::TdlgImFxLines(QWidget* owner)
    : QDialog(owner), ui_(std::make_unique<Ui::TdlgImFxLines>()) {
    ui_->setupUi(this);
    laLineSpace = ui_->laLineSpace;
    edLineSpace = ui_->edLineSpace;
    udLine = ui_->udLine;
    laColor = ui_->laColor;
    cbColor = ui_->cbColor;
    Panel1 = ui_->Panel1;
    laThresholdLabel = ui_->laThresholdLabel;
    laThreshold = ui_->laThreshold;
    tpThreshold = ui_->tpThreshold;
    btOK = ui_->btOK;
    btCancel = ui_->btCancel;
    SetupColorCombo(*cbColor, ColorComboKind::LineEffect);
    FitMinimumToLayout(*this);
    udLine->OnChangingEx = [this](UpDownDirection direction) { udLineChangingEx(direction); };
    connect(tpThreshold, &QSlider::valueChanged, this, [this] { tpThresholdChange(); });
    connect(btOK, &QPushButton::clicked, this, [this] { btOKClick(); });
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    FormCreate();
}

TdlgImFxLines::~TdlgImFxLines() = default;

void TdlgImFxLines::FormCreate() {
    TranslateForm(this, "laThreshold");
}

void TdlgImFxLines::Fill(const AnsiString& record) {
    edLineSpace->setText(AnsiToQString(GetNameValueDef("ImFxLineSpace", record, "1,00")));
    tpThreshold->setValue(static_cast<int>(GetNameValueInt("ImFxLineThreshold", record, 127)));
    // valueChanged is raised only when the value differs, so the label is written here too, for a
    // slider that already stood at the loaded value.
    laThreshold->setText(QString::number(tpThreshold->value()));
    SetColorComboHex(*cbColor, GetNameValueDef("ImFxLineColor", record, "000000"));
}

void TdlgImFxLines::CopyBack(AnsiString& record) {
    // SetNameValue returns the changed record, so each call has to build on the result of the one
    // before.
    record = SetNameValue("ImFx", "Line", record);
    record = SetNameValue("ImFxLineSpace", QStringToAnsi(edLineSpace->text()), record);
    record = SetNameValueInt("ImFxLineThreshold", record, tpThreshold->value());
    record = SetNameValue("ImFxLineColor", GetColorComboHex(*cbColor, 0x000000), record);
}

void TdlgImFxLines::btOKClick() {
    // The spacing is stored as typed, so its text is checked for storing before it is checked as a
    // measure. The second check is skipped when the first fails.
    if (CheckStorableItemText(QStringToAnsi(edLineSpace->text()), Sv("Linjeavståndet")) &&
        CheckMeasureBoxes({{edLineSpace}}))
        accept();
}

// Steps from the number now in the box and writes it back with two decimals. Down from 0,25 gives
// 0,00; down from 0,10 would give -0,15, so the text stays as it is.
void TdlgImFxLines::udLineChangingEx(UpDownDirection direction) {
    const double value = StrToFloatAnySep(QStringToAnsi(edLineSpace->text()));
    if (direction == UpDownDirection::Up)
        edLineSpace->setText(AnsiToQString(FormatFloat("0.00", value + kLineSpaceStep)));
    else if (value - kLineSpaceStep >= 0)
        edLineSpace->setText(AnsiToQString(FormatFloat("0.00", value - kLineSpaceStep)));
}

void TdlgImFxLines::tpThresholdChange() {
    laThreshold->setText(QString::number(tpThreshold->value()));
}

bool EditLineEffect(AnsiString& record) {
    TdlgImFxLines dialog;
    dialog.Fill(record);
    // Cancel and an unusable spacing both leave the record untouched.
    if (ui::Ui().ExecModal(dialog) != QDialog::Accepted ||
        !FirstMeasureError({{dialog.edLineSpace}}).empty())
        return false;
    dialog.CopyBack(record);
    return true;
}

} // namespace lm::editor
