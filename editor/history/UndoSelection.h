#pragma once
// What the undo history needs of the selection on the card: the selected objects in
// selection order, the current object, clearing, selecting re-created objects, and the frames
// following their objects after a restore.
#include "editor/document/LayoutObject.h"

#include <vector>

namespace lm::editor {

class UndoSelection {
public:
    virtual ~UndoSelection() = default;
    virtual std::vector<LayoutObject*> SelectedObjects() const = 0;
    virtual LayoutObject* CurrentObject() const = 0;
    // Empties the selection; no object is current afterwards.
    virtual void ClearSelection() = 0;
    // Adds the objects to the selection in the given order (one change notice).
    virtual void SelectObjects(const std::vector<LayoutObject*>& objects) = 0;
    // Every selection frame takes its object's bounds.
    virtual void SyncFrames() = 0;
};

} // namespace lm::editor
