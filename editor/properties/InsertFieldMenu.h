#pragma once
// The right-click menu of the property bar's data box (pmInsertField): the edit commands on the
// box, with the clipboard of the ui service, and inserting, changing or removing the
// data-field reference at the caret. The items act on the box that opened the menu.
#include "platform/text/AnsiString.h"

#include <QPointer>
#include <QTextEdit>
#include <functional>

class QAction;
class QMenu;
class QWidget;

namespace lm::editor {

class InsertFieldMenu {
public:
    // FieldList gives the data fields offered by the field dialog (TAB list).
    InsertFieldMenu(QWidget* owner, std::function<AnsiString()> fieldList);

    QMenu* pmInsertField = nullptr;
    QAction* miUndo = nullptr;
    QAction* miCut = nullptr;
    QAction* miCopy = nullptr;
    QAction* miPaste = nullptr;
    QAction* miDelete = nullptr;
    QAction* miSelectAll = nullptr;
    QAction* Infogadataflt1 = nullptr; // "&Infoga datafält..."
    QAction* ndradataflt1 = nullptr;   // "&Ändra datafält..."
    QAction* Tabortdataflt1 = nullptr; // "Ta bort datafält"

    // Box becomes the menu's box; with a reference at its caret only the change and remove
    // items are enabled, without one only the insert item.
    void Prepare(QTextEdit* box);
    QTextEdit* Box() const { return box_; }

    // The items' commands on the menu's box (nothing without one).
    void Undo();
    void Cut();
    void Copy();
    // The clipboard's text at the caret, without TABs and line breaks (the box holds one
    // record item).
    void Paste();
    void DeleteSelection();
    void SelectAll();
    // The data-field dialog on the reference at the caret, or for a new one.
    void InsertOrEditField();
    // The reference around the caret is removed.
    void RemoveField();

private:
    std::function<AnsiString()> fieldList_;
    QPointer<QTextEdit> box_;
};

} // namespace lm::editor
