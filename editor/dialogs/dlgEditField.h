#pragma once
// The data-field dialog: pick a data field and its format (a character range of a text field
// or a date picture). EditDataField is its entry; the rich-edit commands that call it are in
// DataFieldEditing.h.
#include "platform/text/AnsiString.h"

#include <QDialog>
#include <memory>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace Ui {
class TdlgEditField;
}

namespace lm::editor {

class TdlgEditField : public QDialog {
public:
    explicit TdlgEditField(QWidget* owner = nullptr);
    ~TdlgEditField() override;

    // Everything before the dialog is shown: the caption, the fields of FieldList (TAB list;
    // an item "a=b" offers b) with Field selected, and the controls set from Format. A field
    // that is not in a non-empty list is added to it, so the reference keeps its field.
    void Fill(const AnsiString& caption, const AnsiString& field, const AnsiString& format,
              const AnsiString& fieldList);
    // The field-edit result of OK: empty when no field is chosen (an empty list), else the
    // field, and when a format applies "[DB]" (for a bare name), TAB and the format. Until the
    // user changes a format control the format is the one Fill was given, as it stood.
    AnsiString Result() const;
    // Sets the controls from a format text; an empty or unreadable format changes nothing.
    // Negative parts are read as their sizes from the end ("Slutet").
    void ParseFormat(const AnsiString& format);
    // The format the controls describe (empty: the field alone).
    AnsiString FormatFromControls() const;
    // True once the user changed a format control after Fill.
    bool FormatTouched() const { return formatTouched_; }

    // Handlers of the form.
    void rbTextClick();
    void miDateFormat_yyClick(QAction* item);
    // Every format-code item's caption gets an example of the code at Now (a date-time value).
    void pmDateFormatPopup(double now);

    QLabel* laDatafield;
    QComboBox* cbFields;
    QGroupBox* gbFormat;
    QRadioButton* rbText;
    QLabel* laDirection;
    QComboBox* cbDirection;
    QLabel* laStartPosition;
    QLineEdit* edStart;
    QSpinBox* udStart;
    QLabel* laNumberOfFigures;
    QLineEdit* edCount;
    QSpinBox* udCount;
    QRadioButton* rbDate;
    QLabel* laFormat;
    QComboBox* cbDateFormat;
    QPushButton* btOK;
    QPushButton* btCancel;
    // The format codes, each item's data the code it inserts.
    QMenu* pmDateFormat;

private:
    void FormCreate();
    void BuildDateFormatMenu();
    void MarkFormatTouched();

    std::unique_ptr<Ui::TdlgEditField> ui_;
    AnsiString originalFormat_;
    bool filling_ = false;
    bool formatTouched_ = false;
};

// Sets Dialog's controls from Format (see TdlgEditField::ParseFormat).
void ParseDataFieldFormat(TdlgEditField& dialog, const AnsiString& format);

// Shows the data-field dialog with Caption over FieldList, preset to Field and Format. Gives
// the field-edit result on OK ("Namn[DB]", "Namn[DB]<TAB>3,5", "Datum[DB]<TAB>date|long"),
// empty on Cancel or when the list offers no field.
AnsiString EditDataField(const AnsiString& caption, const AnsiString& field,
                         const AnsiString& format, const AnsiString& fieldList);

} // namespace lm::editor
