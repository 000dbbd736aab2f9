// The editor window's copy, paste and delete commands: thin hand-overs to EditCommands.
#include "editor/card/CardInput.h"
#include "editor/clipboard/EditCommands.h"
#include "editor/window/TMain.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTextEdit>
#include <QToolButton>

namespace lm::editor {

// Needs document_, selection_ and the actions from CreateCommands to exist already. The hooks
// capture this, so they must not be called after the window is gone.
void TMain::CreateEditCommands() {
    EditCommandHooks hooks;
    hooks.beginUndo = [this](int kind) { BeginUndo(kind); };
    hooks.endUndo = [this](int kind) { EndUndo(kind); };
    hooks.changed = [this] {
        // Checking ToolButton1 from code does not emit clicked, so ToolButton1Click does not run
        // and the current tool has to be set here as well.
        input_->FCurrentTool = kPointerTool;
        ToolButton1->setChecked(true);
        Save1->setEnabled(true);
        btSave->setEnabled(true);
    };
    hooks.updateStatusInfo = [this] { UpdateStatusInfo(); };
    editCommands_ = std::make_unique<EditCommands>(*document_, *selection_, std::move(hooks));
    connect(Copy1, &QAction::triggered, this, [this] { Copy1Click(); });
    connect(Paste1, &QAction::triggered, this, [this] { Paste1Click(); });
    connect(Delete1, &QAction::triggered, this, [this] { Delete1Click(); });
}

void TMain::Copy1Click() {
    editCommands_->Copy1Click();
}

void TMain::Paste1Click() {
    editCommands_->Paste1Click();
}

void TMain::PasteObjects() {
    editCommands_->PasteObjects();
}

void TMain::Delete1Click() {
    QWidget* focused = QApplication::focusWidget();
    // With no focused widget the name is empty and matches neither list, so the command falls
    // through to the card's selection.
    const QString name = focused != nullptr ? focused->objectName() : QString();
    static const QStringList textBoxes = {"edCombo",       "eFileName",   "reBarData",
                                          "edBarTestData", "rePhotoData", "eLeft",
                                          "eTop",          "eWidth",      "eHeight"};
    // While one of these boxes has the focus, delete concerns its text. If nothing is selected
    // there, nothing is removed, and the return keeps the card objects from being deleted instead.
    if (textBoxes.contains(name)) {
        if (auto* edit = qobject_cast<QLineEdit*>(focused))
            edit->hasSelectedText() ? edit->del() : void();
        else if (auto* rich = qobject_cast<QTextEdit*>(focused))
            rich->textCursor().removeSelectedText();
        return;
    }
    // These controls have no text to delete here, but they still block the command from reaching
    // the card.
    static const QStringList untouched = {"cbFontName", "cbFontSize", "seShapeLine", "cbCardType",
                                          "cbBarType"};
    if (untouched.contains(name))
        return;
    DeleteSelection();
}

bool TMain::DeleteSelection() {
    return editCommands_->DeleteSelection();
}

} // namespace lm::editor
