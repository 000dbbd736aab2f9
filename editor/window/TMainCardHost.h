/*
 * Connects the card's input handling to the editor window: the input code talks to the
 * CardInputHost interface, and this class answers for the window through the one reference it
 * stores. The overrides fall into undo brackets, commands, display refreshes, scrolling, menus and
 * text editing. BeginUndo and EndUndo take the same kind of argument, so a change is bracketed by
 * a pair of calls.
 */
#pragma once
// The editor window as the card input's host: its undo brackets, commands, tool buttons,
// position boxes, scroll box and keyboard sink.
#include "editor/card/CardInputHost.h"

namespace lm::editor {

class TMain;

class TMainCardHost : public CardInputHost {
public:
    explicit TMainCardHost(TMain& window) : main_(window) {}

    void BeginUndo(UndoKind kind) override;
    void EndUndo(UndoKind kind) override;
    LayoutObject* CreateLayoutObject(int kind) override;
    void DeleteCommand() override;
    void CopyCommand() override;
    void PasteCommand() override;
    void LayoutPropertiesCommand() override;
    void PressPointerTool() override;
    void UpdateStatusInfo() override;
    void UpdatePropertyPage() override;
    void UpdateSelectionCommands() override;
    void LayoutChanged() override;
    void ShowPositionMarkers(const ui::GraphicControl& control) override;
    void HidePositionMarkers() override;
    void ShowMouseMarkers(int x, int y) override;
    void ScrollBy(int dx, int dy) override;
    void SetPanCursor(bool on) override;
    void FocusKeyboardTrap() override;
    void PopupObjectMenu() override;
    void PopupBackgroundMenu(int x, int y) override;
    bool EditNewText(LayoutObject& object) override;
    void OpenTextEditor() override;
    void FitAfterFrameDrop(LayoutObject& object, bool resizedByHandle) override;
    void RenderSelectedImageObjects() override;
    std::int64_t TickCount() override;
    int DoubleClickTime() override;

private:
    // Not owned: the window must outlive this host, which a reference member also leaves
    // unassignable.
    TMain& main_;
};

} // namespace lm::editor
