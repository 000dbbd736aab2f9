#pragma once
// The label-sheet layout dialog: sheet size, labels across and down, margins and data table
// of a label layout.
//
// Entry: ExecuteEtikProp() edits LabelSheet() (editor/document/LayoutSettings.h) and, on OK,
// stores the derived pitch and first cell (quarter millimetres); Cancel changes nothing.
// Fill / CopyBack are the two halves of it for callers and tests; CopyBack refuses what OK
// refuses and then assigns nothing: a sheet size that is no number above 0, label counts that
// are not whole numbers of at least 1, a margin that is no number of 0 or more (an empty
// margin is 0).
#include "editor/document/LayoutSettings.h"
#include "platform/text/AnsiString.h"

#include <QDialog>
#include <memory>
#include <vector>

namespace Ui {
class TdlgEtikProp;
}

namespace lm::editor {

struct MeasureBox;

class TdlgEtikProp : public QDialog {
    Q_OBJECT
public:
    explicit TdlgEtikProp(QWidget* parent = nullptr);
    ~TdlgEtikProp() override;

    // The controls from Sheet; Tables are the names the table combo offers.
    void Fill(const LabelSheetSettings& sheet, const AnsiStringList& tables);
    // The controls into Sheet, then the derived geometry. False (nothing assigned) when
    // InputError refuses them.
    bool CopyBack(LabelSheetSettings& sheet) const;
    // Empty when the controls can be taken, else the message that refuses them.
    AnsiString InputError() const;

    void FormCreate();
    void eWidthChange();
    void rbA4PortraitClick();
    // OK: refuses what InputError refuses with a message and keeps the dialog open.
    void btOKClick();

private:
    AnsiString CountError() const;
    std::vector<MeasureBox> SizeBoxes() const;
    std::vector<MeasureBox> MarginBoxes() const;

    std::unique_ptr<Ui::TdlgEtikProp> form_;
    bool updating_ = false;
};

// Runs the dialog on LabelSheet() with the host program's table files; true on OK.
bool ExecuteEtikProp(QWidget* owner = nullptr);

} // namespace lm::editor
