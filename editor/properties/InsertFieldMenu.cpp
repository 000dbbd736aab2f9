/*
 * Builds a context menu of edit and data-field commands and runs them on a text box. The
 * constructor creates the items once; Prepare then names the box and enables the field items, so
 * it has to run before each showing of the menu. The commands read the box through a QPointer,
 * which turns null when the widget is destroyed, and then do nothing.
 */
#include "editor/properties/InsertFieldMenu.h"

#include "editor/dialogs/DataFieldEditing.h"
#include "platform/ui/UiService.h"

#include <QAction>
#include <QMenu>
#include <QMimeData>
#include <QTextCursor>
#include <QTextEdit>

namespace lm::editor {

InsertFieldMenu::InsertFieldMenu(QWidget* owner, std::function<AnsiString()> fieldList)
    : fieldList_(std::move(fieldList)) {
    pmInsertField = new QMenu(owner);
    pmInsertField->setObjectName(QStringLiteral("pmInsertField"));
    // The menu is the context object of the connection, so the connection ends with the menu. The
    // lambda holds a plain this, so this object must live as long as the items can be triggered.
    const auto add = [this](const char* name, const char* caption, void (InsertFieldMenu::*run)()) {
        QAction* item = pmInsertField->addAction(QString::fromUtf8(caption));
        item->setObjectName(QLatin1String(name));
        QObject::connect(item, &QAction::triggered, pmInsertField, [this, run] { (this->*run)(); });
        return item;
    };
    const auto separator = [this](const char* name) {
        pmInsertField->addSeparator()->setObjectName(QLatin1String(name));
    };
    miUndo = add("miUndo", "&Ångra", &InsertFieldMenu::Undo);
    separator("MenuItem1");
    miCut = add("miCut", "&Klipp ut", &InsertFieldMenu::Cut);
    miCopy = add("miCopy", "K&opiera", &InsertFieldMenu::Copy);
    miPaste = add("miPaste", "K&listra in", &InsertFieldMenu::Paste);
    miDelete = add("miDelete", "&Ta bort", &InsertFieldMenu::DeleteSelection);
    separator("MenuItem2");
    miSelectAll = add("miSelectAll", "&Markera alla", &InsertFieldMenu::SelectAll);
    separator("MenuItem3");
    Infogadataflt1 =
        add("Infogadataflt1", "&Infoga datafält...", &InsertFieldMenu::InsertOrEditField);
    ndradataflt1 = add("ndradataflt1", "&Ändra datafält...", &InsertFieldMenu::InsertOrEditField);
    Tabortdataflt1 = add("Tabortdataflt1", "Ta bort datafält", &InsertFieldMenu::RemoveField);
}

void InsertFieldMenu::Prepare(QTextEdit* box) {
    box_ = box;
    const bool atField = box != nullptr && !GetDataFieldAtCaret(*box).empty();
    Infogadataflt1->setEnabled(!atField);
    ndradataflt1->setEnabled(atField);
    Tabortdataflt1->setEnabled(atField);
}

void InsertFieldMenu::Undo() {
    if (box_)
        box_->undo();
}

void InsertFieldMenu::Cut() {
    if (!box_ || !box_->textCursor().hasSelection())
        return;
    // Copy comes first because it reads the selection that DeleteSelection removes.
    Copy();
    DeleteSelection();
}

void InsertFieldMenu::Copy() {
    if (!box_ || !box_->textCursor().hasSelection())
        return;
    auto data = std::make_unique<QMimeData>();
    // The selection of a QTextEdit separates paragraphs with U+2029.
    data->setText(box_->textCursor().selectedText().replace(QChar(0x2029), QLatin1Char('\n')));
    ui::Ui().SetClipboard(std::move(data));
}

void InsertFieldMenu::Paste() {
    if (!box_)
        return;
    const QMimeData* data = ui::Ui().Clipboard();
    if (data == nullptr || !data->hasText())
        return;
    QTextCursor cursor = box_->textCursor();
    // insertText replaces a selection if there is one. The cursor is a copy, so the box's own
    // caret moves only with setTextCursor.
    cursor.insertText(OneItemText(data->text()));
    box_->setTextCursor(cursor);
}

void InsertFieldMenu::DeleteSelection() {
    if (!box_)
        return;
    QTextCursor cursor = box_->textCursor();
    cursor.removeSelectedText();
    box_->setTextCursor(cursor);
}

void InsertFieldMenu::SelectAll() {
    if (box_)
        box_->selectAll();
}

void InsertFieldMenu::InsertOrEditField() {
    if (box_)
        InsertOrEditDataField(fieldList_ ? fieldList_() : AnsiString(), *box_);
}

void InsertFieldMenu::RemoveField() {
    // An empty replacement removes the reference; without one at the caret the text stays
    // untouched.
    if (box_ && !GetDataFieldAtCaret(*box_).empty())
        ReplaceDataFieldAtCaret({}, *box_);
}

} // namespace lm::editor
