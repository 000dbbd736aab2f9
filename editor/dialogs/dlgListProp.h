#pragma once
// The list-layout dialog: page size and orientation, margins, data table, ruled lines, fixed
// or variable columns, and the fonts of the column heads and of the rows.
//
// Entry: ExecuteListProp(fields) edits ListLayout() (editor/document/LayoutSettings.h) and on
// OK derives its print rectangle (quarter millimetres) and keeps the chosen orientation for
// the next run; Cancel changes nothing. Fill / CopyBack are the two halves of it. The dialog
// owns the field list its column dialog offers: it starts as the fields given and is
// replaced by the chosen table's file when there is one.
#include "editor/document/LayoutSettings.h"
#include "platform/gfx/CanvasTypes.h"
#include "platform/text/AnsiString.h"

#include <QDialog>
#include <memory>
#include <vector>

class QComboBox;
class QPainter;
class QPlainTextEdit;
class QToolButton;

namespace Ui {
class TdlgListProp;
}

namespace lm::editor {

class ColorCombo;
struct MeasureBox;

// Entry 16 of the list dialog's colour boxes: the custom colour, kept in the box's hint.
inline constexpr int kListCustomColorIndex = 16;

// Entries 0 to 15 are the standard colours in their order; anything else is black.
gfx::Color StdColorFromIndex(int index);
// The entry of a standard colour, -1 for any other colour.
int StdColorIndex(gfx::Color colour);

class TdlgListProp : public QDialog {
    Q_OBJECT
public:
    explicit TdlgListProp(QWidget* parent = nullptr);
    ~TdlgListProp() override;

    // The fields the column dialog offers (one per item).
    const AnsiStringList& FieldList() const { return fields_; }
    void SetFieldList(const AnsiStringList& fields) { fields_ = fields; }
    // Where the table files are looked up (default: the host program's folder).
    void SetHostFolder(const AnsiString& folder) { hostFolder_ = folder; }

    // The controls from List; Tables are the table names offered, Fonts the font names.
    // Selects List.LastOrientationIndex before the page size may choose an A4 orientation,
    // and loads the table's fields (cbTableChange) before the table group is hidden.
    void Fill(const ListLayoutSettings& list, const AnsiStringList& tables,
              const AnsiStringList& fonts);
    // The controls into List, then its print rectangle; the orientation chosen goes to
    // List.LastOrientationIndex.
    void CopyBack(ListLayoutSettings& list) const;
    // Empty when the controls can be taken, else the message that refuses them: a page size
    // that is no number above 0, a margin or line width that is no number of 0 or more, a
    // font size that is no number above 0 (empty margins, line width and sizes pass).
    AnsiString InputError() const;
    // OK: refuses what InputError refuses with a message and keeps the dialog open.
    void btOKClick();

    // Width and height as "0.00" texts; an A4 pair checks its radio button and orientation.
    void SetPageSizeEdits(const AnsiString& width, const AnsiString& height);

    // The colour an entry of a box stands for (0 to 15 standard, 16 the custom colour).
    static gfx::Color ListColor(const ColorCombo& box);
    // Selects Colour's entry, or entry 16 with Colour as its custom colour.
    static void SetListColor(ColorCombo& box, gfx::Color colour);

    void FormCreate();
    void rbA4PortraitClick();
    // With the table group shown, the field list from the table's file (host folder, then
    // its Sys folder); no file, or one that cannot be read, keeps the list.
    void cbTableChange();
    void rbColVariableClick();
    void btNewClick();
    void btEditClick();
    void btDeleteClick();
    void lvColSelectItem();
    void cbColFontNameChange();
    void cbColFontSizeChange();
    void btColFontBoldClick();
    void cbRowFontNameChange();
    void cbRowFontSizeChange();
    void btRowFontBoldClick();
    void cbColFontColorChange();
    void cbRowFontColorChange();
    void cbLinesColorChange();
    // OnDrawItem of the three colour boxes.
    static void cbColFontColorDrawItem(ColorCombo& box, QPainter& painter, int index,
                                       const QRect& rect, bool selected);

private:
    void FillFont(QComboBox* name, QComboBox* size, ColorCombo* colour, QToolButton* bold,
                  QToolButton* italic, const gfx::Font& font, const AnsiString& sizeText,
                  const AnsiStringList& fonts);
    void UpdateSample(QPlainTextEdit* sample, QComboBox* name, QComboBox* size, ColorCombo* colour,
                      QToolButton* bold, QToolButton* italic);
    void ColorChosen(ColorCombo* box);
    // The size edits, their labels and the orientation: enabled exactly for "Annan".
    void EnableSizeEdits();
    // The boxes InputError checks, in the form's order.
    std::vector<MeasureBox> MeasureBoxes() const;

    std::unique_ptr<Ui::TdlgListProp> form_;
    AnsiStringList fields_;
    AnsiString hostFolder_;
    bool updating_ = false;
};

// Runs the dialog on ListLayout() with the host program's table files and the screen fonts;
// Fields is the field list as TAB-separated items. True on OK (nothing changes when the
// controls are refused).
bool ExecuteListProp(const AnsiString& fields, QWidget* owner = nullptr);

} // namespace lm::editor
