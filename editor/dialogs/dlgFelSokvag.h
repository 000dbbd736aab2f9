#pragma once
// The missing-logo dialog ("Felaktig sökväg"): another picture file for a fixed image whose
// file cannot be found.
#include "platform/text/AnsiString.h"

#include <QDialog>
#include <memory>

class QLabel;
class QPushButton;

namespace Ui {
class TdlgFelSokvag;
}

namespace lm::editor {

// The filter of every picture-open dialog: the picture kinds the engine draws.
extern const char* const kLogoPictureFilter;

class TdlgFelSokvag : public QDialog {
public:
    explicit TdlgFelSokvag(QWidget* owner = nullptr);
    ~TdlgFelSokvag() override;
    // The message naming MissingPath; the open dialog starts at it.
    void Fill(const AnsiString& missingPath);
    // "Ange annan sökväg": the open dialog (through the ui service); closes with OK only when
    // the user picks a file that exists.
    void btBrowseClick();
    // The file picked, empty until one was.
    const AnsiString& ChosenFile() const { return chosenFile_; }

    QLabel* laMessage;
    QPushButton* btBrowse;
    QPushButton* btCancel;

private:
    std::unique_ptr<Ui::TdlgFelSokvag> ui_;
    AnsiString missingPath_;
    AnsiString chosenFile_;
};

// Asks for another file for the picture MissingPath: the chosen file, empty on Cancel.
AnsiString AskLogoPath(const AnsiString& missingPath);

} // namespace lm::editor
