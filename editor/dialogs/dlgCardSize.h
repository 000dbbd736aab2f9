#pragma once
// The layout-properties dialog of a card layout: card size and orientation, print template
// and back side with their previews, chip layout, data table and a background picture that
// is shown while editing and never printed.
//
// Entry: ExecuteCardSize(owner, values) fills the dialog from CardSizeValues, runs it and on
// OK copies the controls back into them (true). The editor decides what the lists hold and
// what the values mean; the dialog only edits them. Fill / CopyBack are the two halves. OK
// refuses a width or height that is no number above 0 with a message and stays open.
// SetCardSizeEdits selects the matching size preset (or the custom size); on showing, the
// preset is applied and both previews are drawn.
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Picture.h"
#include "platform/text/AnsiString.h"

#include <QDialog>
#include <memory>

class QComboBox;
class QLabel;

namespace Ui {
class TdlgCardSize;
}

namespace lm::editor {

struct CardSizeValues {
    AnsiString width;    // millimetres as text (either decimal separator)
    AnsiString height;   // on the way back: the edits' texts
    int orientation = 0; // carried through unchanged (0 printer, 1 portrait, 2 landscape)
    // Folder of print templates (.lmm) and back sides (.lmc), ending in a separator.
    AnsiString layoutsFolder;
    bool hideTemplates = false; // hides the template and back-side groups (shorter form)
    bool hideTable = true;      // the table group is not shown to the user
    AnsiStringList templates;   // items of the template combo
    AnsiString templateName;    // its text
    AnsiStringList backSides;
    AnsiString backSide;
    AnsiStringList chipLayouts; // items of the chip layout combo; empty keeps the form's one
    AnsiString chipLayout;      // the item to select (item 0 when none is equal)
    int chipLayoutIndex = 0;    // on the way back: the selected item's index
    AnsiStringList tables;
    AnsiString table; // empty: item 1 when there are more than two items, else item 0
    bool backgroundInLayout = false;
    AnsiString backgroundStartFolder; // where the picture dialog starts without a file
    AnsiString backgroundPath;        // full path of the background picture file
    AnsiString backgroundName;        // the name shown (file name with extension)
    const gfx::Picture* backgroundPicture = nullptr; // the editor's current background
};

class TdlgCardSize : public QDialog {
    Q_OBJECT
public:
    static constexpr int kShortHeight = 207;

    explicit TdlgCardSize(QWidget* parent = nullptr);
    ~TdlgCardSize() override;

    void Fill(const CardSizeValues& values);
    void CopyBack(CardSizeValues& values) const;

    void SetCardSizeEdits(const AnsiString& width, const AnsiString& height);
    void SetCardBackgroundPreview(const gfx::Picture& source);
    void ApplyCardSizePreset();
    void UpdateTemplatePreviews();

    // The layouts folder (the template combo's hint) and the background picture's path and
    // start folder (the preview's and the edit's hints).
    void SetLayoutsFolder(const AnsiString& folder) { layoutsFolder_ = folder; }
    const AnsiString& LayoutsFolder() const { return layoutsFolder_; }
    void SetBackgroundPath(const AnsiString& path) { backgroundPath_ = path; }
    const AnsiString& BackgroundPath() const { return backgroundPath_; }
    void SetBackgroundStartFolder(const AnsiString& f) { backgroundStartFolder_ = f; }
    // Names whose previews the two images show now.
    const AnsiString& TemplatePreviewName() const { return templatePreview_; }
    const AnsiString& BackPreviewName() const { return backPreview_; }

    void FormCreate();
    void FormShow();
    void cbSizeChange();
    void cbMouldChange();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void eBGChange();
    // Empty when the size can be taken, else the message that refuses it.
    AnsiString InputError() const;
    void btOKClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void UpdatePreview(QComboBox* combo, QLabel* image, AnsiString& shown, const char* ext);
    void ChooseTemplate(QComboBox* combo, const char* mask);
    void ShowBackground(const gfx::Bitmap& bitmap);

    std::unique_ptr<Ui::TdlgCardSize> form_;
    AnsiString layoutsFolder_;
    AnsiString templatePreview_;
    AnsiString backPreview_;
    AnsiString backgroundPath_;
    AnsiString backgroundStartFolder_;
};

bool ExecuteCardSize(QWidget* owner, CardSizeValues& values);

} // namespace lm::editor
