// TMain's handlers of the turn and object commands; the work is ObjectCommands'.
#include "editor/card/ObjectCommands.h"
#include "editor/card/Selection.h"
#include "editor/window/TMain.h"

#include <QToolButton>

namespace lm::editor {

void TMain::spRot90LeftClick(int tag) {
    objectCommands_->QuarterTurn(tag);
}

void TMain::Ang01Click(int tag) {
    if (FUpdating())
        return;
    objectCommands_->SetSelectedAngles(tag);
}

void TMain::tbFixedTextMouseDown(QToolButton* button, Qt::MouseButton mouseButton) {
    if (mouseButton != Qt::RightButton || button == nullptr)
        return;
    objectCommands_->SelectObjectsOfKind(static_cast<ObjectKind>(button->property("tag").toInt()));
}

void TMain::ToolButton1MouseDown(Qt::MouseButton mouseButton) {
    if (mouseButton == Qt::RightButton)
        selection_->ClearSelection();
}

void TMain::SyncCurrentObject() {
    objectCommands_->SyncCurrentObject();
}

} // namespace lm::editor
