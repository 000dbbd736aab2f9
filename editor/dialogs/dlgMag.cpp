/*
 * Edits the three track texts of MagStripe() in a modal dialog. Fill loads them and marks their
 * data fields, and CopyBack stores them only after the dialog has been accepted, so Cancel leaves
 * the stripe as it was. In between, the track buttons and one shared context menu act on the
 * edits, both using the field list that Fill keeps. OK closes the dialog only when all three texts
 * pass the storage check.
 */
#include "editor/dialogs/dlgMag.h"

#include "editor/dialogs/DataFieldEditing.h"
#include "editor/dialogs/DialogSizing.h"
#include "editor/dialogs/DialogText.h"
#include "editor/document/LayoutSettings.h"
#include "engine/common/Translate.h"
#include "platform/text/Cp1252.h"
#include "platform/text/NumberText.h"
#include "platform/ui/UiService.h"
#include "ui_dlgMag.h"

#include <QMenu>
#include <QTextEdit>

namespace lm::editor {

TdlgMag::TdlgMag(QWidget* owner) : QDialog(owner), ui_(std::make_unique<Ui::TdlgMag>()) {
    ui_->setupUi(this);
    edTr1 = ui_->edTr1;
    edTr2 = ui_->edTr2;
    edTr3 = ui_->edTr3;
    btTr1 = ui_->btTr1;
    btTr2 = ui_->btTr2;
    btTr3 = ui_->btTr3;
    btOK = ui_->btOK;
    btCancel = ui_->btCancel;
    BuildMenu();
    FitMinimumToLayout(*this);
    int tag = 1;
    // Each lambda captures tag by value, so the buttons keep 1, 2 and 3 while the counter moves
    // on.
    for (QToolButton* button : {btTr1, btTr2, btTr3}) {
        connect(button, &QToolButton::clicked, this, [this, tag] { btTrClick(tag); });
        ++tag;
    }
    for (QTextEdit* edit : {edTr1, edTr2, edTr3}) {
        // Qt's own edit menu gives way to pmEdit. pmEditPopup must run before exec, as it sets the
        // edit the actions work on and which field items are enabled. The position arrives in
        // viewport coordinates, hence the mapping through the viewport.
        edit->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(edit, &QWidget::customContextMenuRequested, this, [this, edit](QPoint at) {
            pmEditPopup(edit);
            pmEdit->exec(edit->viewport()->mapToGlobal(at));
        });
    }
    connect(btOK, &QPushButton::clicked, this, [this] { btOKClick(); });
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    TranslateForm(this);
}

TdlgMag::~TdlgMag() = default;

void TdlgMag::BuildMenu() {
    pmEdit = new QMenu(this);
    pmEdit->setObjectName("pmEdit");
    const auto add = [this](const char* name, const char* caption, auto action) {
        QAction* item = pmEdit->addAction(QString::fromUtf8(caption));
        item->setObjectName(name);
        connect(item, &QAction::triggered, this, [this, action] {
            // The target is read when the item is triggered, not when the menu is built; before
            // the first popup it is null and the action does nothing.
            if (popupEdit_)
                action(*popupEdit_);
        });
        return item;
    };
    miUndo = add("miUndo", "&Ångra", [](QTextEdit& e) { e.undo(); });
    miCut = add("miCut", "&Klipp ut", [](QTextEdit& e) { e.cut(); });
    miCopy = add("miCopy", "K&opiera", [](QTextEdit& e) { e.copy(); });
    miPaste = add("miPaste", "K&listra in", [](QTextEdit& e) { e.paste(); });
    miDelete =
        add("miDelete", "&Ta bort", [](QTextEdit& e) { e.textCursor().removeSelectedText(); });
    miSelectAll = add("miSelectAll", "&Markera alla", [](QTextEdit& e) { e.selectAll(); });
    pmEdit->addSeparator();
    // Inserting and editing share one call; pmEditPopup enables just one of the two items,
    // depending on whether the caret is at a field.
    const auto insertOrEdit = [this](QTextEdit& e) { InsertOrEditDataField(fieldList_, e); };
    miInsertField = add("miInsertField", "&Infoga datafält...", insertOrEdit);
    miEditField = add("miEditField", "&Ändra datafält...", insertOrEdit);
    // An empty replacement removes the reference, and without one at the caret the text is left
    // alone.
    miRemoveField = add("miRemoveField", "Ta bort datafält", [](QTextEdit& e) {
        if (!GetDataFieldAtCaret(e).empty())
            ReplaceDataFieldAtCaret({}, e);
    });
}

QTextEdit* TdlgMag::Track(int tag) const {
    return tag == 1 ? edTr1 : tag == 2 ? edTr2 : tag == 3 ? edTr3 : nullptr;
}

void TdlgMag::Fill(const AnsiString& fieldList) {
    fieldList_ = fieldList;
    const AnsiString* tracks[] = {&MagStripe().MagTrack1, &MagStripe().MagTrack2,
                                  &MagStripe().MagTrack3};
    for (int tag = 1; tag <= 3; ++tag) {
        Track(tag)->setPlainText(AnsiToQString(*tracks[tag - 1]));
        HighlightDataFields(*Track(tag));
    }
}

void TdlgMag::CopyBack() const {
    MagStripe().MagTrack1 = QStringToAnsi(edTr1->toPlainText());
    MagStripe().MagTrack2 = QStringToAnsi(edTr2->toPlainText());
    MagStripe().MagTrack3 = QStringToAnsi(edTr3->toPlainText());
}

// Tracks are checked in order and the first refusal stops the loop, leaving the dialog open with
// the texts as typed.
void TdlgMag::btOKClick() {
    for (int tag = 1; tag <= 3; ++tag)
        if (!CheckStorableItemText(QStringToAnsi(Track(tag)->toPlainText()),
                                   Sv("Spår ") + IntToStr(tag)))
            return;
    accept();
}

void TdlgMag::btTrClick(int tag) {
    if (QTextEdit* edit = Track(tag))
        InsertOrEditDataField(fieldList_, *edit);
}

// With a null edit the insert item is enabled, but its action then finds no popupEdit_ and does
// nothing.
void TdlgMag::pmEditPopup(QTextEdit* edit) {
    popupEdit_ = edit;
    const bool atField = edit && !GetDataFieldAtCaret(*edit).empty();
    miInsertField->setEnabled(!atField);
    miEditField->setEnabled(atField);
    miRemoveField->setEnabled(atField);
}

bool ExecuteMag(const AnsiString& fieldList) {
    TdlgMag dialog;
    dialog.Fill(fieldList);
    if (ui::Ui().ExecModal(dialog) != QDialog::Accepted)
        return false;
    dialog.CopyBack();
    return true;
}

} // namespace lm::editor
