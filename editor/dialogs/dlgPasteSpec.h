#pragma once
// The paste-format dialog ("Klistra in från klippbord"): which of the clipboard's kinds (text,
// metafile, bitmap) to paste, each shown with a sample.
#include "platform/text/AnsiString.h"

#include <QDialog>
#include <QRect>
#include <memory>

class QCheckBox;
class QLabel;
class QMimeData;
class QPushButton;

namespace Ui {
class TdlgPasteSpec;
}

namespace lm::editor {

// Clipboard formats that hold a metafile (EMF or WMF bytes).
inline constexpr const char* kEmfMimeType = "image/x-emf";
inline constexpr const char* kWmfMimeType = "image/x-wmf";

struct PasteFormats {
    bool text = false;
    bool metafile = false;
    bool bitmap = false;
    int Count() const { return int(text) + int(metafile) + int(bitmap); }
};

// What the clipboard offers (nothing for null).
PasteFormats ClipboardPasteFormats(const QMimeData* data);
// "1"/"0" for text, metafile and bitmap, each followed by TAB.
AnsiString PasteFlags(const PasteFormats& formats);
// Where a Width x Height sample sits in its 113 x 29 frame: stretched to the 111 x 27 box in
// its proportions and centred across the other side.
QRect SampleRect(int width, int height);

class TdlgPasteSpec : public QDialog {
public:
    explicit TdlgPasteSpec(QWidget* owner = nullptr);
    ~TdlgPasteSpec() override;
    // Rows of the present kinds enabled and checked, with their samples from Data.
    void Fill(const PasteFormats& present, const QMimeData* data);
    // The flags of the kinds present and checked.
    AnsiString Result() const;

    QCheckBox* ckTx;
    QCheckBox* ckMf;
    QCheckBox* ckBm;
    QLabel* laTx;
    QLabel* laMf;
    QLabel* laBm;
    QLabel* lText;
    QLabel* imMf;
    QLabel* imBm;
    QPushButton* btOK;
    QPushButton* btCancel;

private:
    void ShowSample(QLabel* sample, const QImage& picture);

    std::unique_ptr<Ui::TdlgPasteSpec> ui_;
    PasteFormats present_;
};

// The paste command's choice: empty when nothing can be pasted or on Cancel; the flags at once
// when the clipboard holds one kind; else the flags chosen in the dialog.
AnsiString ChoosePasteFormats();

} // namespace lm::editor
