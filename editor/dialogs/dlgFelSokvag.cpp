/*
 * Tells the user which logo file is missing and lets them browse for another one. AskLogoPath
 * fills the dialog, runs it and returns the chosen file; btBrowseClick is the one way to OK, and
 * it stores the choice before it accepts.
 */
#include "editor/dialogs/dlgFelSokvag.h"

#include "editor/dialogs/DialogSizing.h"
#include "editor/dialogs/DialogText.h"
#include "platform/text/Cp1252.h"
#include "platform/ui/UiService.h"
#include "ui_dlgFelSokvag.h"

#include <QFileInfo>

namespace lm::editor {

// The filter is a chain of description|patterns pairs. A const pointer has internal linkage by
// default, so the extern declaration in the header must stay included for other files to reach it.
const char* const kLogoPictureFilter =
    "All (*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf)|*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf|"
    "JPEG Image File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg|Bitmaps (*.bmp)|*.bmp|"
    "Icons (*.ico)|*.ico|Enhanced Metafiles (*.emf)|*.emf|Metafiles (*.wmf)|*.wmf";

TdlgFelSokvag::TdlgFelSokvag(QWidget* owner)
    : QDialog(owner), ui_(std::make_unique<Ui::TdlgFelSokvag>()) {
    ui_->setupUi(this);
    laMessage = ui_->laMessage;
    btBrowse = ui_->btBrowse;
    btCancel = ui_->btCancel;
    connect(btBrowse, &QPushButton::clicked, this, [this] { btBrowseClick(); });
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TdlgFelSokvag::~TdlgFelSokvag() = default;

void TdlgFelSokvag::Fill(const AnsiString& missingPath) {
    missingPath_ = missingPath;
    laMessage->setText(AnsiToQString(Sv("Kan inte hitta logo:") + "\n" + missingPath + "\n\n" +
                                     Sv("Ange annan sökväg till logon eller avbryt.")));
    // Fitted after the text is set, because a long path changes the room the message needs.
    FitMinimumToLayout(*this);
}

void TdlgFelSokvag::btBrowseClick() {
    ui::FileDialogRequest request;
    request.owner = this;
    request.filter = kLogoPictureFilter;
    request.fileName = missingPath_;
    const AnsiString picked = ui::Ui().ChooseOpenFile(request);
    // A cancelled browse or a path that is not an existing file leaves the question open for
    // another try.
    if (picked.empty() || !QFileInfo(AnsiToQString(picked)).isFile())
        return;
    chosenFile_ = picked;
    accept();
}

AnsiString AskLogoPath(const AnsiString& missingPath) {
    TdlgFelSokvag dialog;
    dialog.Fill(missingPath);
    if (ui::Ui().ExecModal(dialog) != QDialog::Accepted)
        return {};
    return dialog.ChosenFile();
}

} // namespace lm::editor
