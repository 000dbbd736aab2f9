/*
 * Routes mouse events from the card, the object controls and the selection frames into CardInput
 * by installing callbacks. The constructor needs a Selection that already has its card and
 * document; it wires the objects present and chains itself into the document's objectAdded hook so
 * that later objects are wired too. The callbacks capture this object, so the destructor takes
 * those on the card, the document and the objects away again.
 */
#include "editor/card/CardMouseRouting.h"

#include "platform/ui/GraphicContainer.h"

namespace lm::editor {

CardMouseRouting::CardMouseRouting(CardInput& input, std::function<DragSettings()> settings)
    : input_(input), settings_(std::move(settings)) {
    Selection& sel = input.selection();
    ui::GraphicContainer& card = *sel.Card();
    LayoutDocument& doc = *sel.Document();
    card.OnMouseDown = [this, &card](ui::MouseButton b, ui::ShiftState s, int x, int y) {
        // The double click is reported first and its flag then removed, so the second press goes
        // on as an ordinary one.
        if ((s & ui::ssDouble) != 0 && b == ui::MouseButton::Left)
            input_.pCardDblClick();
        s &= ~ui::ssDouble;
        // A press that came without a move to its point first (the new object is still
        // unplaced) places the object there, as that move would have, and then goes to
        // whatever lies under the pointer.
        if (input_.Placing() && b != ui::MouseButton::Right) {
            input_.pCardMouseMove(s, x, y);
            if (ui::GraphicControl* target = card.ControlAtPos(x, y)) {
                // The target expects positions inside itself: a press at card x 130 on a control
                // whose left is 100 arrives as x 30.
                target->MouseDown(b, s, x - target->Left(), y - target->Top());
                return;
            }
        }
        input_.pCardMouseDown(b, s, x, y);
    };
    card.OnMouseMove = [this](ui::ShiftState s, int x, int y) { input_.pCardMouseMove(s, x, y); };
    card.OnMouseUp = [this](ui::MouseButton b, ui::ShiftState s, int x, int y) {
        input_.pCardMouseUp(b, s, x, y);
    };
    FrameHandlers hook;
    hook.mouseDown = [this](TExShapeAtt& f, ui::MouseButton b, ui::ShiftState s, int x, int y) {
        if (settings_)
            input_.drag().settings = settings_();
        input_.ShHookMouseDown(f, b, s & ~ui::ssDouble, x, y);
    };
    hook.mouseMove = [this](TExShapeAtt& f, ui::ShiftState s, int x, int y) {
        const Qt::CursorShape cursor = input_.ShHookMouseMove(f, s, x, y);
        if (ui::GraphicContainer* c = input_.selection().Card())
            c->setCursor(cursor);
    };
    hook.mouseUp = [this](TExShapeAtt& f, ui::MouseButton b, ui::ShiftState s, int x, int y) {
        input_.ShHookMouseUp(f, b, s, x, y);
    };
    sel.InitSelection(doc, card, std::move(hook));
    for (const auto& o : doc)
        WireObject(*o);
    // The hook found here is kept and called after the wiring, so the object already has its mouse
    // handlers when the earlier listener sees it.
    previousAdded_ = doc.Hooks().objectAdded;
    doc.Hooks().objectAdded = [this](LayoutObject& o) {
        WireObject(o);
        if (previousAdded_)
            previousAdded_(o);
    };
}

CardMouseRouting::~CardMouseRouting() {
    Selection& sel = input_.selection();
    if (ui::GraphicContainer* card = sel.Card()) {
        card->OnMouseDown = nullptr;
        card->OnMouseMove = nullptr;
        card->OnMouseUp = nullptr;
    }
    if (LayoutDocument* doc = sel.Document()) {
        // Puts back the hook the constructor found, so routings that share a document must end in
        // the reverse order of their making.
        doc->Hooks().objectAdded = std::move(previousAdded_);
        for (const auto& o : *doc) {
            o->Control().OnMouseDown = nullptr;
            o->Control().OnMouseMove = nullptr;
            o->Control().OnMouseUp = nullptr;
        }
    }
}

// The handlers keep a pointer to the object and live in its own control. Assigning them again
// replaces them, so a second call for one object does not deliver events twice.
void CardMouseRouting::WireObject(LayoutObject& object) {
    LayoutObject* o = &object;
    ui::GraphicControl& c = object.Control();
    c.OnMouseDown = [this, o](ui::GraphicControl&, ui::MouseButton b, ui::ShiftState s, int x,
                              int y) { input_.ObjectMouseDown(*o, b, s & ~ui::ssDouble, x, y); };
    c.OnMouseMove = [this, o](ui::GraphicControl&, ui::ShiftState s, int x, int y) {
        input_.ObjectMouseMove(*o, s, x, y);
    };
    c.OnMouseUp = [this, o](ui::GraphicControl&, ui::MouseButton b, ui::ShiftState s, int x,
                            int y) { input_.ObjectMouseUp(*o, b, s, x, y); };
}

} // namespace lm::editor
