#pragma once
// The editor window's commands on the selected objects that are not property changes:
// quarter turns and absolute angles, selecting every object of a kind, and keeping the
// current object on the first selected one. Every turn takes the controls' new bounds into
// the stored millimetres at once.
#include "editor/card/Selection.h"

#include <functional>

namespace lm::editor {

// Angles of the commands: relative turns are counter-clockwise (90 = left), absolute ones
// clockwise.
inline constexpr int kRelativeTurn = 1000;

class ObjectCommands {
public:
    explicit ObjectCommands(Selection& selection) : sel_(selection) {}

    // An angle above 500 is a relative turn of Angle - 1000 (90 or -90) about the object's
    // centre: texts change their angle, pictures are turned and keep ang, shapes swap their
    // sides (lines change direction). Other objects stay as they are.
    void RotateObject(LayoutObject* object, int angle);
    // Sets the clockwise angle (0, 90, 180, 270) of the Index-th selected text or picture;
    // its frame then takes its bounds.
    void RotateSelectedObject(int index, int angle);
    // The quarter-turn command: one object turns about its centre, several turn as one about
    // the centre of their bounding box. T is 90 (left) or -90 (right).
    void QuarterTurn(int t);
    // Every selected object gets the clockwise angle.
    void SetSelectedAngles(int angle);
    // Adds every object of the kind to the selection (any text kind stands for every text).
    void SelectObjectsOfKind(ObjectKind kind);
    // The first selected object becomes the current one when it is not.
    void SyncCurrentObject();

    // After a turn, the pictures that need their effects drawn again (null: the selection).
    std::function<void(LayoutObject*)> renderImages;

private:
    void Centre(LayoutObject& object, int left, int top);
    void StoreBounds(LayoutObject& object);

    Selection& sel_;
};

// -360 < a < 720 into 0..270: below 0 gets 360 added, above 270 360 taken off.
int NormaliseAngle(int angle);

} // namespace lm::editor
