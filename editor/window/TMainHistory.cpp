// The editor window's undo and redo commands: thin hand-overs to the undo history.
#include "editor/history/CardUndoSelection.h"
#include "editor/history/UndoHistory.h"
#include "editor/window/TMain.h"
#include "platform/text/Cp1252.h"
#include "platform/ui/GraphicContainer.h"

#include <QAction>
#include <QToolButton>

namespace lm::editor {

// Needs the document, the selection, the commands and the main tool bar, since the last call sets
// the undo and redo controls. The selection adapter is made first because the history is built on
// it.
void TMain::CreateHistory() {
    undoSelection_ = std::make_unique<CardUndoSelection>(*selection_);
    history_ = std::make_unique<UndoHistory>(*document_, *undoSelection_);
    history_->menusChanged = [this] { UpdateUndoRedoMenus(); };
    history_->applied = [this] {
        ShowCurrentPositionMarkers();
        UpdatePropertyPage();
    };
    UpdateUndoRedoMenus();
}

void TMain::BeginUndo(int kind) {
    history_->BeginUndo(static_cast<ChangeKind>(kind));
}

void TMain::EndUndo(int kind) {
    history_->EndUndo(static_cast<ChangeKind>(kind));
}

void TMain::PerformUndo() {
    // Has to be a named variable so that the batch spans the whole undo; an unnamed temporary
    // would end on this line.
    const ui::GraphicContainer::UpdateBatch batch(selection_->Card());
    history_->PerformUndo();
}

void TMain::PerformRedo() {
    const ui::GraphicContainer::UpdateBatch batch(selection_->Card());
    history_->PerformRedo();
}

void TMain::Undo1Click() {
    PerformUndo();
}

void TMain::Redo1Click() {
    PerformRedo();
}

// A disabled action keeps its last caption, while the button's tooltip is cleared. With nothing to
// undo, btUndo is greyed and shows no outdated step name.
void TMain::UpdateUndoRedoMenus() {
    auto show = [](QAction* item, QToolButton* button, bool enabled, const AnsiString& caption) {
        item->setEnabled(enabled);
        button->setEnabled(enabled);
        if (enabled)
            item->setText(AnsiToQString(caption));
        button->setToolTip(enabled ? AnsiToQString(caption) : QString());
    };
    show(Undo1, btUndo, history_->CanUndo(), history_->UndoCaption());
    show(Redo1, btRedo, history_->CanRedo(), history_->RedoCaption());
}

} // namespace lm::editor
