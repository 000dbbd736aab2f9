#pragma once
// The leading-text dialog ("Ange som ledtext"): the data field a text leads, or none.
#include "platform/text/AnsiString.h"

#include <QDialog>
#include <memory>

class QComboBox;
class QPushButton;

namespace Ui {
class TdlgTextAsLabel;
}

namespace lm::editor {

class TdlgTextAsLabel : public QDialog {
public:
    explicit TdlgTextAsLabel(QWidget* owner = nullptr);
    ~TdlgTextAsLabel() override;
    // The first item "{Ange inte som ledtext", then the fields of FieldList (TAB list);
    // CurrentField selected, or shown as typed text when the list lacks it.
    void Fill(const AnsiString& currentField, const AnsiString& fieldList);
    // The chosen field; empty for the first item.
    AnsiString Result() const;
    // OK: closes with OK unless the field holds a TAB or a line break (refused with a message).
    void btOKClick();

    QComboBox* cbFields;
    QPushButton* btOK;
    QPushButton* btCancel;

private:
    std::unique_ptr<Ui::TdlgTextAsLabel> ui_;
};

// The leading-text command's dialog: the data field the text leads, empty for none, "-1" on
// Cancel.
AnsiString ExecuteTextAsLabel(const AnsiString& currentField, const AnsiString& fieldList);

} // namespace lm::editor
