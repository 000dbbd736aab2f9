#pragma once
// The selection on the card: which objects of the document are selected and in which order,
// one frame (TExShapeAtt) per selected object on the card, the current object, the selection
// remembered for a copy, and a change notification. The first frame is the reference of
// alignment, rotation and the property pages.
//
// Selecting or clearing notifies the listeners once per change (a Batch holds the notices of
// many changes back to one); the first selected object then becomes the current object.
// Deselecting does not notify: its caller refreshes the window. Objects that leave the
// document leave the selection with their frames; a new zoom gives every frame its object's
// new bounds.
#include "editor/card/TExShapeAtt.h"
#include "editor/document/LayoutDocument.h"

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace lm::ui {
class GraphicContainer;
}

namespace lm::editor {

// The mouse handlers every frame gets when it is made (the window's hook).
struct FrameHandlers {
    std::function<void(TExShapeAtt&, ui::MouseButton, ui::ShiftState, int, int)> mouseDown;
    std::function<void(TExShapeAtt&, ui::ShiftState, int, int)> mouseMove;
    std::function<void(TExShapeAtt&, ui::MouseButton, ui::ShiftState, int, int)> mouseUp;
};

class Selection {
public:
    Selection() = default;
    ~Selection();
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;

    // Remembers the document, the card the frames go on, and the handlers of new frames.
    // Calling it again with another document or card clears the selection first.
    void InitSelection(LayoutDocument& doc, ui::GraphicContainer& card, FrameHandlers hook = {});
    LayoutDocument* Document() const { return doc_; }
    ui::GraphicContainer* Card() const { return card_; }

    // --- The list ---
    // Adds a frame for the object unless it is selected or was just deselected with Shift
    // (that mark is then cleared). True when a frame was added.
    bool SelectObject(LayoutObject* object);
    // Removes the object's frame; a new first frame gets FirstOne. No notice.
    void DeselectObject(LayoutObject* object);
    void ClearSelection();
    // Every enabled object of the document, in stacking order, with one notice.
    void SelectAll();

    int Count() const { return static_cast<int>(frames_.size()); }
    bool Empty() const { return frames_.empty(); }
    bool IsSelected(const LayoutObject* object) const;
    bool IsFrame(const ui::GraphicControl* control) const;
    int IndexOfSelected(const LayoutObject* object) const;
    // Null when there is no such position.
    TExShapeAtt* SelectionFrame(int index) const;
    LayoutObject* SelectedObject(int index) const;
    TExShapeAtt* FrameOfObject(const LayoutObject* object) const;
    // The selected objects in selection order.
    std::vector<LayoutObject*> SelectedObjects() const;
    const std::vector<TExShapeAtt*>& Frames() const { return frames_; }
    // The object's place in the stacking order from the back, from 0.
    int ObjectNumber(const LayoutObject& object) const;

    // --- The current object: the object being placed, or the first selected ---
    LayoutObject* CurrentObject() const { return current_; }
    void SetCurrentObject(LayoutObject* object) { current_ = object; }

    // --- Shift-deselect mark ---
    LayoutObject* SkipSelectObject() const { return skip_; }
    void SetSkipSelectObject(LayoutObject* object) { skip_ = object; }

    // --- Frames and objects ---
    void RepaintFrames();
    // Every frame takes its object's bounds.
    void SyncFramesToObjects();
    // Every object takes its frame's bounds (the stored millimetres follow).
    void ApplyFramesToObjects();
    // Every object takes its frame's left and top; width and height too with one frame.
    void ApplyFramePositions();

    // --- Remembered for a copy ---
    void RememberSelection();
    const std::vector<LayoutObject::Id>& RememberedSelection() const { return remembered_; }

    // --- Notification ---
    using ListenerId = int;
    ListenerId AddChangeListener(std::function<void()> listener);
    void RemoveChangeListener(ListenerId id);
    // The first selected object becomes current (when there is one); then every listener.
    void NotifyChanged();

    // Holds the notices back while it lives; one notice at the end when any was held.
    class Batch {
    public:
        explicit Batch(Selection& s) : s_(s) { ++s_.batch_; }
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        Selection& s_;
    };

private:
    void Notify();
    void RemoveFrameAt(std::size_t index);
    void ObjectLeaving(LayoutObject& object);
    void Detach();

    LayoutDocument* doc_ = nullptr;
    ui::GraphicContainer* card_ = nullptr;
    FrameHandlers hook_;
    std::vector<TExShapeAtt*> frames_; // owned by the card
    // The frames' numbers, drawn once for every frame that shows them.
    std::shared_ptr<FrameNumberBoxes> numberBoxes_ = std::make_shared<FrameNumberBoxes>();
    std::unordered_map<const LayoutObject*, TExShapeAtt*> byObject_;
    std::unordered_map<const ui::GraphicControl*, TExShapeAtt*> byFrame_;
    std::vector<LayoutObject::Id> remembered_;
    LayoutObject* current_ = nullptr;
    LayoutObject* skip_ = nullptr;
    std::vector<std::pair<ListenerId, std::function<void()>>> listeners_;
    ListenerId nextListener_ = 1;
    int batch_ = 0;
    bool held_ = false;
    std::function<void(LayoutObject&)> previousRemoving_;
    std::function<void()> previousZoomChanged_;
};

} // namespace lm::editor
