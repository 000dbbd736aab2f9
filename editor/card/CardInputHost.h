#pragma once
// What the card's input controller asks of its window: undo brackets, the window's commands,
// markers, scrolling, focus, menus and the editors. The editor window implements it; tests
// record the calls.
#include "platform/text/AnsiString.h"
#include "platform/ui/GraphicControl.h"

#include <cstdint>

namespace lm::editor {

class LayoutObject;

// Undo step kinds of the card: a move and a resize.
enum class UndoKind { Move = 1, Resize = 2 };

class CardInputHost {
public:
    virtual ~CardInputHost() = default;

    virtual void BeginUndo(UndoKind kind) = 0;
    virtual void EndUndo(UndoKind kind) = 0;
    // A new object of the tool's kind, invisible, on top; null when none was made.
    virtual LayoutObject* CreateLayoutObject(int kind) = 0;

    virtual void DeleteCommand() {}
    virtual void CopyCommand() {}
    virtual void PasteCommand() {}
    virtual void LayoutPropertiesCommand() {}

    // The pointer tool button is pressed.
    virtual void PressPointerTool() {}
    virtual void UpdateStatusInfo() {}
    virtual void UpdatePropertyPage() {}
    virtual void UpdateSelectionCommands() {}
    // Save becomes possible.
    virtual void LayoutChanged() {}
    // The position boxes and ruler markers show the control's place.
    virtual void ShowPositionMarkers(const ui::GraphicControl&) {}
    virtual void HidePositionMarkers() {}
    // The rulers' mouse markers at a card position.
    virtual void ShowMouseMarkers(int, int) {}
    // Scrolls the card's view by (dx, dy) pixels.
    virtual void ScrollBy(int, int) {}
    virtual void SetPanCursor(bool) {}
    virtual void FocusKeyboardTrap() {}
    virtual void PopupObjectMenu() {}
    // The card background's menu at a card position.
    virtual void PopupBackgroundMenu(int, int) {}
    // The text editor for a text just placed; true on OK.
    virtual bool EditNewText(LayoutObject&) { return false; }
    // The text command that opens the editor on the current text.
    virtual void OpenTextEditor() {}
    // After a frame drag of one object: barcode pictures, image ratio, text size.
    virtual void FitAfterFrameDrop(LayoutObject&, bool /*resizedByHandle*/) {}
    // Every selected picture drawn again: its effects at its place and size.
    virtual void RenderSelectedImageObjects() {}

    virtual std::int64_t TickCount() = 0;
    virtual int DoubleClickTime() { return 400; }
};

} // namespace lm::editor
