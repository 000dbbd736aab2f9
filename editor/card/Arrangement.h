#pragma once
// Arranging the selection: alignment, equal sizes and distribution by the first frame, moves
// and resizes by a step, deletion, stacking order, and text groups (texts whose records share
// a grp number, laid out side by side in reading order and kept together in the stacking
// order). Every routine changes frames and objects together; the stored millimetres follow.
#include "editor/card/Selection.h"
#include "platform/text/AnsiString.h"

namespace lm::editor {

// The alignment menu's modes (its items' tags).
enum AlignMode {
    AlignLeft = 4001,
    AlignTop = 4002,
    AlignRight = 4003,
    AlignBottom = 4004,
    SameWidth = 4005,
    SameHeight = 4006,
    SameSize = 4007,
    SpaceTops = 4008,
    SpaceLefts = 4009,
    CentreHorizontally = 4010,
    CentreVertically = 4011,
};

// Each frame after the first takes the first's edge, size or centre; distribution (three
// frames or more) spaces the frames in selection order from the first to the last. Fewer
// than two frames, or another mode: nothing.
void AlignSelection(Selection& sel, int mode);
// Every frame and its object by (dx, dy) pixels.
void MoveSelectionBy(Selection& sel, int dx, int dy);
// Every frame and its object grows by (dw, dh) pixels; sizes stay at least one pixel.
void ResizeSelectionBy(Selection& sel, int dw, int dh);
// Frees every selected object and its frame, without a question.
void DeleteSelectedObjects(Selection& sel);

void SendSelectionToBack(Selection& sel);
void SendSelectionBackward(Selection& sel);
void BringSelectionToFront(Selection& sel);
void BringSelectionForward(Selection& sel);

// --- Text groups ---
bool IsGrouped(const LayoutObject& object);
// One more than the largest grp number on the card (0 when none).
int NextGroupNumber(const LayoutDocument& doc);
// Selects every other object of the object's group.
void SelectGroupOf(Selection& sel, LayoutObject& object);
// 1: the selected texts (two or more) become a new group, laid out and on one baseline;
// 0: the selected objects leave their groups.
void GroupSelection(Selection& sel, int group);
// The members side by side from the first one's place, in order of their lefts (right to
// left for a right-aligned group). An empty name means the selection.
void ArrangeGroup(Selection& sel, const AnsiString& group);
void ArrangeGroupOf(Selection& sel, LayoutObject& object);
// The members lie together in the stacking order, in reading order.
void RestackGroup(Selection& sel, const AnsiString& group);
void RestackGroupOf(Selection& sel, LayoutObject& object);
void RestackAllGroups(Selection& sel);
// Every other member takes the object's text alignment.
void ApplyGroupAlignment(Selection& sel, LayoutObject& object);
// The selected texts stand on the first one's baseline.
void AlignTextBaselines(Selection& sel);

} // namespace lm::editor
