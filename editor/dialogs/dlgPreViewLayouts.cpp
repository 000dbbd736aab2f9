/*
 * Lets the user pick a layout file by its picture, drawing the pictures in small steps while the
 * dialog is open. Showing the window starts Timer1, which lists the files once and starts slice_;
 * each tick of slice_ then draws one file through AddNextThumbnail. The steps share files_, next_
 * and filling_, and filling_ is what tells a running step that the dialog has closed. Folder and
 * mask must be set before the delay runs out, because the listing reads them then.
 */
#include "editor/dialogs/dlgPreViewLayouts.h"

#include "editor/dialogs/LayoutThumbnail.h"
#include "engine/common/FileUtils.h"
#include "engine/common/Paths.h"
#include "engine/common/Translate.h"
#include "platform/text/Cp1252.h"
#include "platform/text/NumberText.h"
#include "platform/ui/UiService.h"

#include "ui_dlgPreViewLayouts.h"

#include <QListWidgetItem>
#include <QPixmap>
#include <QTimer>

namespace lm::editor {

TdlgPreViewLayouts::TdlgPreViewLayouts(QWidget* parent)
    : QDialog(parent), form_(new Ui::TdlgPreViewLayouts) {
    form_->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setSingleShot(true);
    Timer1->setInterval(kStartDelayMs);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    slice_ = new QTimer(this);
    // With interval 0 the timer fires once per pass of the event loop, so input and painting get
    // their turn between two thumbnails.
    slice_->setInterval(0);
    connect(slice_, &QTimer::timeout, this, [this] {
        if (!AddNextThumbnail())
            slice_->stop();
    });
    connect(form_->lvLayouts, &QListWidget::itemSelectionChanged, this,
            [this] { lvLayoutsSelectItem(); });
    connect(form_->lvLayouts, &QListWidget::itemDoubleClicked, this,
            [this] { lvLayoutsDblClick(); });
    connect(form_->btOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(form_->btCancel, &QPushButton::clicked, this, &QDialog::reject);
    form_->btOK->setEnabled(false);
    FormCreate();
}

TdlgPreViewLayouts::~TdlgPreViewLayouts() = default;

// The window title is the only store of the folder: the listing and ChosenFile both read it back
// from there, so changing the title changes the paths.
void TdlgPreViewLayouts::SetFolder(const AnsiString& folder) {
    setWindowTitle(AnsiToQString(folder));
}

AnsiString TdlgPreViewLayouts::Folder() const {
    return QStringToAnsi(windowTitle());
}

void TdlgPreViewLayouts::FormCreate() {
    TranslateForm(this);
}

void TdlgPreViewLayouts::FormShow() {
    Timer1->start();
}

void TdlgPreViewLayouts::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TdlgPreViewLayouts::Timer1Timer() {
    Timer1->stop();
    FillLayoutThumbnails();
}

void TdlgPreViewLayouts::FillLayoutThumbnails() {
    ListFiles(Folder(), mask_);
    // The dialog keeps its own copy, so next_ stays a valid index even if the shared list is
    // refilled between two slices.
    files_ = SharedFileList();
    form_->lvLayouts->clear();
    broken_.clear();
    next_ = 0;
    filling_ = true;
    // An empty list must return here, because ShowOpening reads files_[next_].
    if (files_.empty()) {
        filling_ = false;
        form_->lStat->setText("0");
        return;
    }
    ShowOpening();
    slice_->start();
}

// Needs next_ to be below the number of files. With 2 of 5 thumbnails added, the status reads
// "(3/5)" and the third file's name. The literal is in Windows-1252, where \xD6 is the capital O
// with dots.
void TdlgPreViewLayouts::ShowOpening() {
    form_->lStat->setText(AnsiToQString("\xD6ppnar (" + IntToStr(ThumbnailCount() + 1) + "/" +
                                        IntToStr(FileCount()) + ") " +
                                        FileNameOf(files_[next_], true)));
}

bool TdlgPreViewLayouts::AddNextThumbnail() {
    // If drawing lets events run, slice_ can call in again; the nested call draws nothing and
    // returns filling_, so it does not stop the timer by mistake.
    if (!filling_ || inSlice_)
        return filling_;
    inSlice_ = true;
    AddLayoutThumbnail(files_[next_]);
    ++next_;
    inSlice_ = false;
    if (next_ >= files_.size()) {
        filling_ = false;
        form_->lStat->setText(AnsiToQString(IntToStr(FileCount())));
        return false;
    }
    // done may have cleared filling_ during the drawing; the status is then left alone and the
    // false result stops slice_.
    if (filling_)
        ShowOpening();
    return filling_;
}

void TdlgPreViewLayouts::AddLayoutThumbnail(const AnsiString& file) {
    const LayoutThumbnail thumbnail = RenderLayoutThumbnail(file, kThumbnailSize);
    auto* item = new QListWidgetItem(QIcon(QPixmap::fromImage(thumbnail.bitmap.Image())),
                                     AnsiToQString(FileNameOf(file, true)));
    form_->lvLayouts->addItem(item);
    // Pushed in step with the list items, so an item's position in adding order is also its index
    // in broken_.
    broken_.push_back(thumbnail.broken);
}

int TdlgPreViewLayouts::ThumbnailCount() const {
    return form_->lvLayouts->count();
}

bool TdlgPreViewLayouts::IsBrokenThumbnail(int index) const {
    return index >= 0 && index < static_cast<int>(broken_.size()) && broken_[index];
}

AnsiString TdlgPreViewLayouts::ChosenFile() const {
    const QList<QListWidgetItem*> selected = form_->lvLayouts->selectedItems();
    if (selected.isEmpty())
        return AnsiString();
    // The path is rebuilt from the caption, so AddLayoutThumbnail must keep the full file name
    // with extension there.
    AnsiString caption = QStringToAnsi(selected.first()->text());
    const std::size_t lineBreak = caption.find_first_of("\r\n");
    if (lineBreak != AnsiString::npos)
        caption.resize(lineBreak);
    return IncludeTrailingBackslash(Folder()) + caption;
}

void TdlgPreViewLayouts::lvLayoutsSelectItem() {
    const QList<QListWidgetItem*> selected = form_->lvLayouts->selectedItems();
    form_->btOK->setEnabled(!selected.isEmpty());
    // Shows the position counted from 1, such as "1/12" for the first row; while the filling runs,
    // the next slice overwrites it.
    if (!selected.isEmpty())
        form_->lStat->setText(AnsiToQString(IntToStr(form_->lvLayouts->row(selected.first()) + 1) +
                                            "/" + IntToStr(FileCount())));
}

void TdlgPreViewLayouts::lvLayoutsDblClick() {
    // Going through the button keeps its enabled state in force: click does nothing while no entry
    // is selected.
    form_->btOK->click();
}

// Accept and reject both end here, so the timers stop before the dialog hides, whichever way it
// closes.
void TdlgPreViewLayouts::done(int result) {
    Timer1->stop();
    slice_->stop();
    filling_ = false;
    QDialog::done(result);
}

AnsiString ChooseLayoutFile(const AnsiString& folder, const AnsiString& mask, QWidget* owner) {
    TdlgPreViewLayouts dialog(owner);
    dialog.SetFolder(folder);
    dialog.SetMask(mask);
    if (lm::ui::Ui().ExecModal(dialog) != QDialog::Accepted)
        return AnsiString();
    return dialog.ChosenFile();
}

} // namespace lm::editor
