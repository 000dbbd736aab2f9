#pragma once
// The move dialog ("Flytta objekt"): distances in X and Y and whether a copy is moved.
#include "platform/text/AnsiString.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace Ui {
class TdlgMove;
}

namespace lm::editor {

class TdlgMove : public QDialog {
public:
    explicit TdlgMove(QWidget* owner = nullptr);
    ~TdlgMove() override;
    // The X text, TAB, the Y text, TAB, and "1" when "Flytta kopia" is checked.
    AnsiString Result() const;

    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QCheckBox* ckCopy;
    QPushButton* btOK;
    QPushButton* btCancel;

private:
    std::unique_ptr<Ui::TdlgMove> ui_;
};

// The move command's dialog: "X<TAB>Y<TAB>" or "X<TAB>Y<TAB>1" (copy) on OK, the texts as
// typed (millimetres; the caller converts and checks them); empty on Cancel.
AnsiString ExecuteMove();

} // namespace lm::editor
