#pragma once
// The label-sheet layout dialog: sheet size, labels across and down, margins and data table
// of a label layout.
//
// Entry: ExecuteEtikProp() edits LabelSheet() (editor/document/LayoutSettings.h) and, on OK,
// stores the derived pitch and first cell (quarter millimetres); Cancel changes nothing.
// Fill / CopyBack are the two halves of it for callers and tests; CopyBack refuses label
// counts that are not whole numbers of at least 1 and then assigns nothing.
#include "editor/document/LayoutSettings.h"
#include "platform/text/AnsiString.h"

#include <QDialog>
#include <memory>

namespace Ui {
class TdlgEtikProp;
}

namespace lm::editor {

class TdlgEtikProp : public QDialog {
    Q_OBJECT
public:
    explicit TdlgEtikProp(QWidget* parent = nullptr);
    ~TdlgEtikProp() override;

    // The controls from Sheet; Tables are the names the table combo offers.
    void Fill(const LabelSheetSettings& sheet, const AnsiStringList& tables);
    // The controls into Sheet, then the derived geometry. False (nothing assigned) when the
    // columns or rows are not whole numbers of at least 1.
    bool CopyBack(LabelSheetSettings& sheet) const;
    // Empty when the controls can be taken, else the message that refuses them.
    AnsiString InputError() const;

    void FormCreate();
    void eWidthChange();
    void rbA4PortraitClick();
    // OK: refuses bad label counts with a message and keeps the dialog open.
    void btOKClick();

private:
    std::unique_ptr<Ui::TdlgEtikProp> form_;
    bool updating_ = false;
};

// Runs the dialog on LabelSheet() with the host program's table files; true on OK.
bool ExecuteEtikProp(QWidget* owner = nullptr);

} // namespace lm::editor
