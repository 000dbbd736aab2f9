/*
 * Adapts the card's selection to the interface the undo history works through, so the history
 * needs no knowledge of the card.
 */
#pragma once
// The undo history's view of the card's selection.
#include "editor/card/Selection.h"
#include "editor/history/UndoSelection.h"

namespace lm::editor {

class CardUndoSelection : public UndoSelection {
public:
    explicit CardUndoSelection(Selection& selection) : selection_(selection) {}

    std::vector<LayoutObject*> SelectedObjects() const override;
    LayoutObject* CurrentObject() const override;
    void ClearSelection() override;
    void SelectObjects(const std::vector<LayoutObject*>& objects) override;
    void SyncFrames() override;

private:
    // Not owned; the selection must outlive this object.
    Selection& selection_;
};

} // namespace lm::editor
