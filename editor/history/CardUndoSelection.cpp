/*
 * Forwards the undo history's selection requests to the card's selection.
 */
#include "editor/history/CardUndoSelection.h"

namespace lm::editor {

std::vector<LayoutObject*> CardUndoSelection::SelectedObjects() const {
    return selection_.SelectedObjects();
}

LayoutObject* CardUndoSelection::CurrentObject() const {
    return selection_.CurrentObject();
}

void CardUndoSelection::ClearSelection() {
    selection_.ClearSelection();
    // The current object is dropped too, so no pointer to an object the history is about to delete
    // stays behind here.
    selection_.SetCurrentObject(nullptr);
}

void CardUndoSelection::SelectObjects(const std::vector<LayoutObject*>& objects) {
    Selection::Batch batch(selection_);
    for (LayoutObject* object : objects)
        selection_.SelectObject(object);
}

void CardUndoSelection::SyncFrames() {
    selection_.SyncFramesToObjects();
}

} // namespace lm::editor
