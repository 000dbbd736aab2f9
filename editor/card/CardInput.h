#pragma once
// The mouse and the keyboard on the card, without any window: tools and placing new objects,
// clicks and Shift-clicks on objects, frame drags, the rubber band (overlapping, or with Ctrl
// wholly inside), panning with the right button, the arrow keys, Del / Ctrl+C / Ctrl+V and
// the position boxes. Positions are card pixels (object and frame handlers take positions
// inside their control, as the card gives them); buttons and modifiers are the card's.
// Every change of the objects is bracketed by the host's BeginUndo / EndUndo.
#include "editor/card/CardInputHost.h"
#include "editor/card/FrameDrag.h"
#include "editor/card/Selection.h"

#include <utility>

namespace lm::editor {

inline constexpr int kPointerToolKind = 100;
inline constexpr int kFixedTextKind = 107;
inline constexpr int kFixedImageKind = 104;

// The rubber band on the card: a dotted outline that takes no mouse.
class MarkFrame : public GhostFrame {};

class CardInput {
public:
    CardInput(Selection& selection, CardInputHost& host);
    ~CardInput();
    CardInput(const CardInput&) = delete;
    CardInput& operator=(const CardInput&) = delete;

    Selection& selection() { return sel_; }
    FrameDrag& drag() { return drag_; }
    MarkFrame* shMark() const { return mark_; }
    bool MarkShown() const { return mark_ != nullptr && mark_->Visible(); }
    LayoutObject* CurrentObject() const { return sel_.CurrentObject(); }
    bool Placing() const { return CurrentObject() != nullptr && FCurrentTool != kPointerToolKind; }

    // --- Tools ---
    void ToolButton1Click(int tag);

    // --- Objects (positions inside the object) ---
    void ObjectMouseDown(LayoutObject& object, ui::MouseButton b, ui::ShiftState s, int x, int y);
    void ObjectMouseMove(LayoutObject& object, ui::ShiftState s, int x, int y);
    void ObjectMouseUp(LayoutObject& object, ui::MouseButton b, ui::ShiftState s, int x, int y);

    // --- The card (card positions) ---
    // The right button pans the card; a right click without moving opens the background menu.
    void pCardMouseDown(ui::MouseButton b, ui::ShiftState s, int x, int y);
    void pCardMouseMove(ui::ShiftState s, int x, int y);
    void pCardMouseUp(ui::MouseButton b, ui::ShiftState s, int x, int y);
    void pCardDblClick();
    void ScrollBox1MouseDown();
    void shMarkMouseUp();

    // --- Frames (positions inside the frame) ---
    void ShHookMouseDown(TExShapeAtt& frame, ui::MouseButton b, ui::ShiftState s, int x, int y);
    // Returns the cursor for the frame.
    Qt::CursorShape ShHookMouseMove(TExShapeAtt& frame, ui::ShiftState s, int x, int y);
    void ShHookMouseUp(TExShapeAtt& frame, ui::MouseButton b, ui::ShiftState s, int x, int y);

    // --- Keyboard ---
    // Key is a Qt key code. FocusInPropertyBox: the focus is in one of the property tool
    // bars' text or list boxes. WithMainMenu: the menu's own shortcuts act instead of Del,
    // Ctrl+C and Ctrl+V. True when the key moved or resized the selection or ran a command.
    bool eTrapKeyDown(int key, ui::ShiftState s, bool focusInPropertyBox, bool withMainMenu);

    // --- Position boxes (tag 1 left, 2 top, 3 width, 4 height; millimetres) ---
    // Applies the text to the current object and returns the text the box shows; throws
    // MeasureError for a text that is not a number, or a width or height that is not above 0
    // (the object is left as it was). Empty text
    // or no current object: nothing, the text comes back.
    AnsiString eLeftExit(int tag, const AnsiString& text);

    // --- Selection by the rubber band ---
    void SelectObjectsInMark();
    void SelectObjectsInsideMark();
    // Every selected object's record takes its control's place and size.
    void StoreSelectionGeometry();

    // --- State (the window's fields) ---
    int FCurrentTool = kPointerToolKind;
    AnsiString FNewObjectProps;
    std::pair<int, int> FMouseDown{0, 0};
    bool FPanning = false;
    bool FIgnoreMouseMove = false;
    bool FMarkSelecting = false;
    std::int64_t FTextClickTick = 0;

private:
    void EnsureMark();
    void HideMark();
    void SelectByMark(bool inside);
    void DropPlacedObject();
    // The mouse has gone further than a click's slack from the right button's press.
    bool panMoved_ = false;

    Selection& sel_;
    CardInputHost& host_;
    FrameDrag drag_;
    MarkFrame* mark_ = nullptr; // owned by the card
};

} // namespace lm::editor
