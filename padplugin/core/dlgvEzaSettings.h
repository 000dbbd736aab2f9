#pragma once
// The pad settings window: image size, pen width and pen colour, and the background picture
// the pad shows while the signer signs, with its button that edits it.
#include "platform/gfx/Bitmap.h"
#include "platform/text/AnsiString.h"

#include <QDialog>
#include <memory>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QPainter;

namespace Ui {
class dlgvEzaSettings;
}

namespace lm::editor {
class ColorCombo;
}

namespace lm::pad {

class TdlgvEzaSettings : public QDialog {
public:
    explicit TdlgvEzaSettings(QWidget* owner);
    ~TdlgvEzaSettings() override;

    // Shows the settings of a PadSettings text in the three boxes, the preview of back.bmp
    // and enables the background button when back.lmb exists.
    void FillFromSettings(const AnsiString& settings);
    // The settings text of the three boxes (normal values and black are left out).
    AnsiString SettingsText() const;

    void cbPenColorChange();
    void cbPenColorDrawItem(QPainter& painter, int index, const QRect& rect, bool selected);
    void btEditBackClick();

    // Shows a picture as drawn (not inverted) in the preview.
    void ShowPreview(const gfx::Bitmap& picture);

    QLabel* Label1;
    QComboBox* cbSize;
    QLabel* Label2;
    QComboBox* cbPenSize;
    QLabel* Label3;
    editor::ColorCombo* cbPenColor;
    QLabel* Label4;
    QFrame* Panel3;
    QFrame* Panel4;
    QLabel* Image1;
    QPushButton* btEditBack;
    QPushButton* Button1;
    QPushButton* Button2;

private:
    std::unique_ptr<Ui::dlgvEzaSettings> ui_;
    int penColorIndex_ = 0; // the pen-colour item last taken
};

// Item index of a colour in the pen-colour box: its standard colour, else "Välj...".
int PadColorComboIndexOf(gfx::Color colour, const editor::ColorCombo& box);
// The colour of the chosen item. "Välj..." runs the colour dialog, starting from the hint's
// colour (also its first custom colour) or from Default; Accepted tells whether it was OK.
gfx::Color GetPadColorComboColor(editor::ColorCombo& box, gfx::Color defaultColour,
                                 bool* accepted = nullptr);

} // namespace lm::pad
