#pragma once
// The layout choice with thumbnails: every layout file of a folder that matches a mask,
// drawn 128 x 128 in a large-icon list, to be chosen by its picture.
//
// Entry: ChooseLayoutFile(folder, mask) gives the chosen file's full path, or empty on
// Cancel or when no entry is selected. The caption holds the folder. Once the window is
// shown, a 300 ms timer starts the filling; the thumbnails are then drawn one per pass of
// the event loop (the renderer keeps process-wide state, so it stays on this thread), which
// keeps the window responsive; closing the dialog stops the filling. Tests call
// FillLayoutThumbnails and AddNextThumbnail directly.
#include "platform/text/AnsiString.h"

#include <QDialog>
#include <memory>
#include <vector>

class QTimer;

namespace Ui {
class TdlgPreViewLayouts;
}

namespace lm::editor {

class TdlgPreViewLayouts : public QDialog {
    Q_OBJECT
public:
    static constexpr int kThumbnailSize = 128;
    static constexpr int kStartDelayMs = 300;

    explicit TdlgPreViewLayouts(QWidget* parent = nullptr);
    ~TdlgPreViewLayouts() override;

    // The folder shown (the caption) and the file mask (";"-separated masks).
    void SetFolder(const AnsiString& folder);
    AnsiString Folder() const;
    void SetMask(const AnsiString& mask) { mask_ = mask; }
    const AnsiString& Mask() const { return mask_; }

    // Lists the matching files once, empties the list and starts adding the thumbnails.
    void FillLayoutThumbnails();
    // Adds the next file's thumbnail; false when none is left or the filling has stopped.
    // When the last one is added, the status shows the number of files.
    bool AddNextThumbnail();
    // Draws File and adds its entry (caption: the file name with extension).
    void AddLayoutThumbnail(const AnsiString& file);
    bool Filling() const { return filling_; }

    int FileCount() const { return static_cast<int>(files_.size()); }
    int ThumbnailCount() const;
    bool IsBrokenThumbnail(int index) const;
    // Folder + "/" + the selected entry's caption (up to a line break); empty when none.
    AnsiString ChosenFile() const;

    void FormCreate();
    void FormShow();
    void Timer1Timer();
    void lvLayoutsSelectItem();
    void lvLayoutsDblClick();

    // Closing stops the filling.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ShowOpening();

    std::unique_ptr<Ui::TdlgPreViewLayouts> form_;
    QTimer* Timer1 = nullptr;
    QTimer* slice_ = nullptr;
    AnsiString mask_;
    AnsiStringList files_;
    std::vector<bool> broken_;
    std::size_t next_ = 0;
    bool filling_ = false;
    bool inSlice_ = false;
};

AnsiString ChooseLayoutFile(const AnsiString& folder, const AnsiString& mask,
                            QWidget* owner = nullptr);

} // namespace lm::editor
