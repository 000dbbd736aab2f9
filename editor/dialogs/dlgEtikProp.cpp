/*
 * Edits the label-sheet settings in a modal dialog: Fill loads the controls, btOKClick checks them
 * before closing, and CopyBack checks them again and writes them together with the derived
 * geometry. The paper-size buttons and the two size edits drive each other, and updating_ breaks
 * that loop while code writes the edits. Checks run in the order size, counts, margins, both on OK
 * and in InputError, so both refuse for the same reason first. ExecuteEtikProp works on a copy of
 * the shared settings.
 */
#include "editor/dialogs/dlgEtikProp.h"

#include "editor/dialogs/MeasureInput.h"
#include "editor/dialogs/SheetGeometry.h"
#include "editor/dialogs/TableFileList.h"
#include "engine/common/ControlHelpers.h"
#include "engine/common/MessageBoxes.h"
#include "engine/common/Paths.h"
#include "engine/common/Translate.h"
#include "platform/text/Cp1252.h"
#include "platform/text/NumberText.h"
#include "platform/ui/UiService.h"

#include "ui_dlgEtikProp.h"

#include <optional>

namespace lm::editor {

namespace {

AnsiString Text(const QLineEdit* edit) {
    return QStringToAnsi(edit->text());
}

void SetText(QLineEdit* edit, const AnsiString& text) {
    edit->setText(AnsiToQString(text));
}

// A label count: a whole number of at least 1.
std::optional<std::int32_t> LabelCount(const QLineEdit* edit) {
    std::int32_t value = 0;
    // Blanks around the number are dropped first. "0" and "-2" parse as numbers but fail the
    // second test.
    if (!TryStrToInt(QStringToAnsi(edit->text().trimmed()), value) || value < 1)
        return std::nullopt;
    return value;
}

// The stored margin is never empty: an empty box, which MarginBoxes accepts, becomes "0", and
// other text is kept as typed.
AnsiString MarginText(const QLineEdit* edit) {
    const AnsiString text = Text(edit);
    return text.empty() ? AnsiString("0") : text;
}

} // namespace

TdlgEtikProp::TdlgEtikProp(QWidget* parent) : QDialog(parent), form_(new Ui::TdlgEtikProp) {
    form_->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    connect(form_->eWidth, &QLineEdit::textChanged, this, [this] { eWidthChange(); });
    connect(form_->eHeight, &QLineEdit::textChanged, this, [this] { eWidthChange(); });
    // toggled also fires for the button that is switched off, so the test on checked makes one
    // change of choice run the handler once. It fires for setChecked in code too, which is how
    // eWidthChange gets the edits enabled or disabled.
    for (QRadioButton* rb : {form_->rbA4Portrait, form_->rbA4Landscape, form_->rbOther})
        connect(rb, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked)
                rbA4PortraitClick();
        });
    connect(form_->btOK, &QPushButton::clicked, this, [this] { btOKClick(); });
    connect(form_->btCancel, &QPushButton::clicked, this, &QDialog::reject);
    FormCreate();
    // The connections were made after setupUi, so the form's initial choice reached no handler.
    // This call brings the edits in line with it.
    rbA4PortraitClick();
}

TdlgEtikProp::~TdlgEtikProp() = default;

void TdlgEtikProp::FormCreate() {
    TranslateForm(this);
}

// Compares the exact text: 210 and 297 give A4 portrait, but "210,0" and 297 count as another
// size.
void TdlgEtikProp::eWidthChange() {
    if (updating_)
        return;
    const QString w = form_->eWidth->text();
    const QString h = form_->eHeight->text();
    if (w == "210" && h == "297")
        form_->rbA4Portrait->setChecked(true);
    else if (w == "297" && h == "210")
        form_->rbA4Landscape->setChecked(true);
    else
        form_->rbOther->setChecked(true);
}

void TdlgEtikProp::rbA4PortraitClick() {
    {
        // From landscape to portrait the edits hold 210 and 210 for a moment. Without the flag
        // eWidthChange would see that pair and switch to rbOther. The old value is restored, not
        // cleared, so a call from a guarded section stays guarded.
        const bool was = updating_;
        updating_ = true;
        if (form_->rbA4Portrait->isChecked()) {
            form_->eWidth->setText("210");
            form_->eHeight->setText("297");
        } else if (form_->rbA4Landscape->isChecked()) {
            form_->eWidth->setText("297");
            form_->eHeight->setText("210");
        }
        updating_ = was;
    }
    const bool other = form_->rbOther->isChecked();
    form_->laWidth->setEnabled(other);
    form_->laHeight->setEnabled(other);
    form_->laMM->setEnabled(other);
    SetEditEnabled(form_->eWidth, other);
    SetEditEnabled(form_->eHeight, other);
}

void TdlgEtikProp::Fill(const LabelSheetSettings& sheet, const AnsiStringList& tables) {
    // updating_ is not set here, so a changed size text runs eWidthChange and the paper-size
    // button follows the loaded size.
    SetText(form_->eWidth, sheet.LabelSheetWidth);
    SetText(form_->eHeight, sheet.LabelSheetHeight);
    SetText(form_->eColumns, IntToStr(sheet.LabelColumns));
    SetText(form_->eRows, IntToStr(sheet.LabelRows));
    SetText(form_->eTop, sheet.LabelMarginTop);
    SetText(form_->eLeft, sheet.LabelMarginLeft);
    SetText(form_->eBottom, sheet.LabelMarginBottom);
    SetText(form_->eRight, sheet.LabelMarginRight);
    form_->cbTable->clear();
    for (const AnsiString& name : tables)
        form_->cbTable->addItem(AnsiToQString(name));
    SelectStartTable(form_->cbTable, sheet.LabelSheetTable);
    form_->gbOther->setVisible(!sheet.LabelTableHidden);
}

AnsiString TdlgEtikProp::CountError() const {
    if (!LabelCount(form_->eColumns) || !LabelCount(form_->eRows))
        return Translate("Columns and rows must be whole numbers of at least 1.",
                         "Kolumner och rader m\xE5ste vara heltal, minst 1.");
    return AnsiString();
}

// A later group is tested only while no error was found, so the message belongs to the first group
// that fails.
AnsiString TdlgEtikProp::InputError() const {
    AnsiString error = FirstMeasureError(SizeBoxes());
    if (error.empty())
        error = CountError();
    if (error.empty())
        error = FirstMeasureError(MarginBoxes());
    return error;
}

std::vector<MeasureBox> TdlgEtikProp::SizeBoxes() const {
    return {{form_->eWidth}, {form_->eHeight}};
}

std::vector<MeasureBox> TdlgEtikProp::MarginBoxes() const {
    std::vector<MeasureBox> boxes;
    for (QLineEdit* box : {form_->eTop, form_->eLeft, form_->eBottom, form_->eRight})
        boxes.push_back({box, MeasureRange::NotNegative, true});
    return boxes;
}

bool TdlgEtikProp::CopyBack(LabelSheetSettings& sheet) const {
    const std::optional<std::int32_t> columns = LabelCount(form_->eColumns);
    const std::optional<std::int32_t> rows = LabelCount(form_->eRows);
    // Every test comes before the first assignment, so a refusal cannot leave the sheet half
    // updated.
    if (!columns || !rows || !InputError().empty())
        return false;
    sheet.LabelSheetWidth = Text(form_->eWidth);
    sheet.LabelSheetHeight = Text(form_->eHeight);
    sheet.LabelColumns = *columns;
    sheet.LabelRows = *rows;
    sheet.LabelMarginTop = MarginText(form_->eTop);
    sheet.LabelMarginLeft = MarginText(form_->eLeft);
    sheet.LabelMarginBottom = MarginText(form_->eBottom);
    sheet.LabelMarginRight = MarginText(form_->eRight);
    sheet.LabelSheetTable = QStringToAnsi(form_->cbTable->currentText());
    // Must stay last, since the geometry is derived from the sizes, counts and margins stored
    // above.
    StoreLabelSheetGeometry(sheet);
    return true;
}

void TdlgEtikProp::btOKClick() {
    if (!CheckMeasureBoxes(SizeBoxes()))
        return;
    // CountError does not tell which box is wrong, so the focus goes to the columns box unless its
    // count is valid, which leaves rows as the bad one.
    const AnsiString error = CountError();
    if (!error.empty()) {
        MsgBox(error, AnsiString(), lm::ui::MB_OK | lm::ui::MB_ICONWARNING);
        (LabelCount(form_->eColumns) ? form_->eRows : form_->eColumns)->setFocus();
        return;
    }
    if (CheckMeasureBoxes(MarginBoxes()))
        accept();
}

bool ExecuteEtikProp(QWidget* owner) {
    TdlgEtikProp dialog(owner);
    LabelSheetSettings& sheet = LabelSheet();
    dialog.Fill(sheet, ListTableFiles(ExeDir(), "*.tab"));
    if (lm::ui::Ui().ExecModal(dialog) != QDialog::Accepted)
        return false;
    LabelSheetSettings edited = sheet;
    if (!dialog.CopyBack(edited))
        return false;
    sheet = edited;
    return true;
}

} // namespace lm::editor
