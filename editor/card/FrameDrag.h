#pragma once
// Dragging the selection's frames with the mouse: moving the selection (each frame keeps its
// offset from the first), resizing a single frame by one of its eight grab handles, grid
// snapping of the moved edges, grey ghost outlines at the frames' old places meanwhile, and
// the objects following their frames (at every step with MoveDirect, else at the end).
//
// Coordinates are the frame's own (as the card gives them to the frame under the mouse).
// Sizes never drop below one pixel, and the selection never leaves the card: it keeps at
// least KeepOnCard pixels of its outline on the card on each axis.
#include "editor/card/Selection.h"

#include <Qt>
#include <utility>
#include <vector>

namespace lm::editor {

struct DragSettings {
    double gridStepX = 1.0; // mm; 0 or less: no snapping
    double gridStepY = 1.0;
    double zoom = 1.0;
    bool moveDirect = false;
};

class FrameDrag {
public:
    static constexpr int KeepOnCard = 8;

    explicit FrameDrag(Selection& selection) : sel_(selection) {}
    ~FrameDrag();
    FrameDrag(const FrameDrag&) = delete;
    FrameDrag& operator=(const FrameDrag&) = delete;

    DragSettings settings;

    // With Shift: the frame's object leaves the selection and is skipped by the next select;
    // the current object and the listeners follow. Otherwise a drag starts. True when a drag
    // started.
    bool FrameMouseDown(TExShapeAtt& frame, bool shift, int x, int y);
    // Drags, or finds the handle under the mouse. Returns the cursor to show.
    Qt::CursorShape FrameMouseMove(TExShapeAtt& frame, int x, int y);
    // Ends a drag: the objects take their frames' places.
    void FrameMouseUp();
    // Ends a drag without moving the objects: the frames go back over them.
    void CancelDrag();

    bool FrameDragging() const { return dragging_; }
    // 0 none (move), 1 top-left, 2 top, 3 top-right, 4 left, 5 right, 6 bottom-left, 7 bottom,
    // 8 bottom-right.
    int GrabHandle() const { return handle_; }
    std::pair<int, int> FrameDownPoint() const { return down_; }
    int GhostCount() const { return static_cast<int>(ghosts_.size()); }

    // The handle at (x, y) of a frame of size w x h, and its cursor.
    static int HandleAt(int x, int y, int w, int h);
    static Qt::CursorShape HandleCursor(int handle);

private:
    void Move(TExShapeAtt& frame, int dx, int dy);
    void Resize(TExShapeAtt& frame, int dx, int dy);
    void FreeGhosts();
    int SnapX(int p) const;
    int SnapY(int p) const;

    Selection& sel_;
    bool dragging_ = false;
    int handle_ = 0;
    std::pair<int, int> down_{0, 0};
    std::vector<std::pair<int, int>> offsets_; // (top, left) minus the first frame's
    std::vector<GhostFrame*> ghosts_;          // owned by the card
};

} // namespace lm::editor
