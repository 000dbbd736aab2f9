#pragma once
// The magnetic-stripe dialog ("Kodning"): the open layout's three track texts, each a line of
// literal characters and data-field references.
#include "platform/text/AnsiString.h"

#include <QDialog>
#include <memory>

class QAction;
class QMenu;
class QPushButton;
class QTextEdit;
class QToolButton;

namespace Ui {
class TdlgMag;
}

namespace lm::editor {

class TdlgMag : public QDialog {
public:
    explicit TdlgMag(QWidget* owner = nullptr);
    ~TdlgMag() override;
    // The tracks from MagStripe(), coloured; FieldList (TAB list, names with "[DB]") serves the
    // "..." buttons and the menu's data-field items.
    void Fill(const AnsiString& fieldList);
    // OK: the three texts into MagStripe().MagTrack1..3.
    void CopyBack() const;
    // OK: closes with OK unless a track holds a TAB or a line break (refused with a message).
    void btOKClick();
    // The "..." button of track Tag (1 to 3).
    void btTrClick(int tag);
    // The menu opened on Edit: its data-field items enabled by the reference at Edit's caret.
    void pmEditPopup(QTextEdit* edit);
    // The edit of track Tag (1 to 3).
    QTextEdit* Track(int tag) const;
    // The edit on which the menu was opened last.
    QTextEdit* PopupEdit() const { return popupEdit_; }

    QTextEdit* edTr1;
    QTextEdit* edTr2;
    QTextEdit* edTr3;
    QToolButton* btTr1;
    QToolButton* btTr2;
    QToolButton* btTr3;
    QPushButton* btOK;
    QPushButton* btCancel;
    QMenu* pmEdit;
    QAction* miUndo;
    QAction* miCut;
    QAction* miCopy;
    QAction* miPaste;
    QAction* miDelete;
    QAction* miSelectAll;
    QAction* miInsertField;
    QAction* miEditField;
    QAction* miRemoveField;

private:
    void BuildMenu();

    std::unique_ptr<Ui::TdlgMag> ui_;
    AnsiString fieldList_;
    QTextEdit* popupEdit_ = nullptr;
};

// The stripe-coding command's dialog over the layout's track texts; FieldList is the editor's
// data-field list. True on OK, when MagStripe()'s tracks hold the edited texts.
bool ExecuteMag(const AnsiString& fieldList);

} // namespace lm::editor
