#pragma once
// The line-effect dialog ("Linjeinställningar"): line spacing, threshold and colour of an image
// object's line effect, kept as name-value items of its record.
#include "platform/text/AnsiString.h"

#include <QDialog>
#include <memory>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

namespace Ui {
class TdlgImFxLines;
}

namespace lm::editor {

class ColorCombo;
class UpDownButtons;
enum class UpDownDirection;

class TdlgImFxLines : public QDialog {
public:
    explicit TdlgImFxLines(QWidget* owner = nullptr);
    ~TdlgImFxLines() override;
    // The record's ImFxLineSpace ("1,00"), ImFxLineThreshold (127) and ImFxLineColor
    // ("000000"), or those defaults.
    void Fill(const AnsiString& record);
    // OK, in this order: ImFx=Line, ImFxLineSpace (the text as typed), ImFxLineThreshold,
    // ImFxLineColor ("Välj..." runs the colour dialog from black).
    void CopyBack(AnsiString& record);
    // OK: closes with OK unless the spacing text holds a TAB or a line break.
    void btOKClick();

    // Handlers of the form.
    void udLineChangingEx(UpDownDirection direction);
    void tpThresholdChange();

    QLabel* laLineSpace;
    QLineEdit* edLineSpace;
    UpDownButtons* udLine;
    QLabel* laColor;
    ColorCombo* cbColor;
    QFrame* Panel1;
    QLabel* laThresholdLabel;
    QLabel* laThreshold;
    QSlider* tpThreshold;
    QPushButton* btOK;
    QPushButton* btCancel;

private:
    void FormCreate();

    std::unique_ptr<Ui::TdlgImFxLines> ui_;
};

// Shows the line settings of an image object's record (ObjectPropertyString); on OK the record
// gets them and the line effect, and the result is true.
bool EditLineEffect(AnsiString& record);

} // namespace lm::editor
