// TMain's stacking, grouping, alignment and move commands and their menu items; the work is
// the card's arrangement routines.
#include "editor/card/Arrangement.h"
#include "editor/card/ObjectCommands.h"
#include "editor/card/Selection.h"
#include "editor/dialogs/dlgMove.h"
#include "editor/document/Measures.h"
#include "editor/document/ObjectFactory.h"
#include "editor/properties/ImageIndexGlyphs.h"
#include "editor/window/Glyphs.h"
#include "editor/window/TMain.h"
#include "engine/common/MessageBoxes.h"
#include "engine/common/TabRecords.h"
#include "platform/ui/GraphicContainer.h"
#include "platform/ui/GraphicImage.h"
#include "platform/ui/MessageBoxFlags.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>

namespace lm::editor {

namespace {

// Captions hold å, ä and ö as UTF-8 literals and need decoding; the object names are plain ASCII,
// so QLatin1String is enough for them.
QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// One row yields two actions, one in pmAlign and one in miAlign, which share tag and glyph.
struct AlignItem {
    const char* name;
    const char* menuName;
    const char* caption;
    // Travels as the action's data, then as btAlign's "tag" property, and ToolButton8Click finally
    // picks the operation by it.
    int tag;
    const char* glyph; // the button shows it once the item has been chosen
};

// pmAlign's items and their copies in the object menu's "Justera" submenu.
const AlignItem kAlignItems[] = {
    {"miAlignLeft", "Justeravnster1", "Justera vänster", 4001, "alignleft"},
    {"miAlignTop", "Justeraverkant1", "Justera överkant", 4002, "aligntop"},
    {"miAlignRight", "Justerahger1", "Justera höger", 4003, "alignright"},
    {"miAlignBottom", "Justeraunderkant1", "Justera underkant", 4004, "alignbottom"},
    {"miSameWidth", "Sammabredd1", "Samma bredd", 4005, "samewidth"},
    {"miSameHeight", "Sammahjd1", "Samma höjd", 4006, "sameheight"},
    {"miSameSize", "Sammastorlek1", "Samma storlek", 4007, "samesize"},
    {"miSpaceTops", "Jmntavstndverkant1", "Jämnt avstånd överkant", 4008, "spacetops"},
    {"miSpaceLefts", "Jmntavstndvnsterkant1", "Jämnt avstånd vänsterkant", 4009, "spacelefts"},
    {"miCentreHorz", "Centrerahorisontellt1", "Centrera horisontellt", 4010, "centrehorz"},
    {"miCentreVert", "Centeravertikalt1", "Centera vertikalt", 4011, "centrevert"},
    {"miAlignBaselines", "Justeratextobjektiunderkant1", "Justera textobjekt i underkant", 4012,
     "alignbaselines"},
    {"miEdgeTop", "Kantikantverkant1", "Kant i kant överkant", 4013, "edgetop"},
    {"miEdgeLeft", "Kantikantvnsterkant1", "Kant i kant vänsterkant", 4014, "edgeleft"},
};

// Mouse-down handlers of tool buttons: the order shapes (left button, with its Shift state)
// and the object tools (right button); the buttons still see the press.
class ToolMouseDown : public QObject {
public:
    // The window is the QObject parent, so it deletes the filter and no caller has to keep the
    // pointer.
    explicit ToolMouseDown(TMain& window) : QObject(&window), window_(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonPress)
            return false;
        // A button being torn down is only a QWidget by now.
        auto* button = qobject_cast<QToolButton*>(watched);
        // An event filter runs before a disabled button discards its input, so the enabled state
        // has to be tested here.
        if (!button || !button->isEnabled())
            return false;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (button == window_.shToBack || button == window_.shToFront) {
            if (mouse->button() == Qt::LeftButton)
                window_.shToBackMouseDown(button, mouse->modifiers());
        } else if (button == window_.ToolButton1) {
            window_.ToolButton1MouseDown(mouse->button());
        } else {
            // Every other button with this filter ends up here, whichever mouse button was
            // pressed; the handler is told which one it was.
            window_.tbFixedTextMouseDown(button, mouse->button());
        }
        return false;
    }

private:
    TMain& window_;
};

} // namespace

// Expects the menus, btAlign and the tool buttons to exist already. Call it once: a second call
// would add every item again and connect btAlign twice, so that one click aligned twice.
void TMain::CreateArrangeCommands() {
    for (const AlignItem& item : kAlignItems) {
        QAction* a = pmAlign->addAction(U(item.caption));
        a->setObjectName(QLatin1String(item.name));
        a->setData(item.tag);
        a->setIcon(Glyph(item.glyph));
        connect(a, &QAction::triggered, this, [this, a] { miAlignLeftClick(a); });
        // The copy's caption is set from pmAlign when the form is created.
        QAction* copy = miAlign->addAction(QString());
        copy->setObjectName(QLatin1String(item.menuName));
        copy->setData(item.tag);
        // Both copies carry the same icon because miAlignLeftClick puts the chosen item's icon on
        // btAlign, from whichever menu it came.
        copy->setIcon(a->icon());
        connect(copy, &QAction::triggered, this, [this, copy] { miAlignLeftClick(copy); });
    }
    // The tag is captured by value and handed straight to btGroupClick: 1 for "Gruppera", 0 for
    // "Ta bort gruppering".
    const auto groupItem = [this](QMenu* menu, const char* name, const char* caption, int tag) {
        QAction* a = menu->addAction(U(caption));
        a->setObjectName(QLatin1String(name));
        a->setData(tag);
        connect(a, &QAction::triggered, this, [this, tag] { btGroupClick(tag); });
        return a;
    };
    pmAlign->addSeparator();
    miAlignGroup = groupItem(pmAlign, "miAlignGroup", "Gruppera", 1);
    miAlignUnGroup = groupItem(pmAlign, "miAlignUnGroup", "Ta bort gruppering", 0);
    miAlign->addSeparator();
    Gruppera2 = groupItem(miAlign, "Gruppera2", "Gruppera", 1);
    Tabortgruppering2 = groupItem(miAlign, "Tabortgruppering2", "Ta bort gruppering", 0);

    // Everything below is inserted before this same action, so the items appear in the order of
    // the calls, with "Flytta..." last. With fewer than two actions in the menu value(1) is null,
    // and insertAction then appends.
    QAction* before = pmObject->actions().value(1); // after the "Justera" submenu
    // Assigns the member through the reference first; the click handler then captures a copy of
    // that pointer, so it doesn't depend on the lambda's parameter afterwards.
    const auto stackItem = [&](QAction*& item, const char* name, const char* caption,
                               int imageIndex) {
        item = new QAction(U(caption), pmObject);
        item->setObjectName(QLatin1String(name));
        // The image index is also the command number: miToFrontStepClick switches on 29 to 32, so
        // a changed index must be changed there too.
        item->setData(imageIndex);
        item->setIcon(ImageIndexGlyph(imageIndex));
        pmObject->insertAction(before, item);
        connect(item, &QAction::triggered, this, [this, item] { miToFrontStepClick(item); });
    };
    stackItem(miToFrontStep, "miToFrontStep", "Fram ett steg", 29);
    stackItem(miToBackStep, "miToBackStep", "Bak ett steg", 30);
    stackItem(miToFront, "miToFront", "Längst fram", 31);
    stackItem(miToBack, "miToBack", "Längst bak", 32);
    miMove = new QAction(U("Flytta..."), pmObject);
    miMove->setObjectName(QStringLiteral("miMove"));
    pmObject->insertAction(before, miMove);
    connect(miMove, &QAction::triggered, this, [this] { miMoveClick(); });

    connect(btAlign, &QToolButton::clicked, this, [this] { ToolButton8Click(); });
    auto* mouseDown = new ToolMouseDown(*this);
    for (QToolButton* b : objectTools)
        b->installEventFilter(mouseDown);
    shToBack->installEventFilter(mouseDown);
    shToFront->installEventFilter(mouseDown);
}

// Run this after every change of stacking order. Sending objects to the back can place them behind
// the background image, so the background is moved to the very back again, provided the card holds
// it at the moment.
void TMain::StackingChanged() {
    MarkLayoutChanged();
    ui::GraphicControl* background = &layoutProperties_->imBG();
    if (pCard->IndexOf(background) >= 0)
        pCard->SendToBack(background);
}

// The button's "tag" property gives the direction, 1 for back and anything else for front. Shift
// limits the move to a single step.
void TMain::shToBackMouseDown(QToolButton* button, Qt::KeyboardModifiers modifiers) {
    if (FCurrentObject() == nullptr)
        return;
    const bool step = modifiers.testFlag(Qt::ShiftModifier);
    if (button->property("tag").toInt() == 1)
        step ? SendSelectionBackward(*selection_) : SendSelectionToBack(*selection_);
    else
        step ? BringSelectionForward(*selection_) : BringSelectionToFront(*selection_);
    StackingChanged();
}

void TMain::miToFrontStepClick(QAction* item) {
    if (FCurrentObject() == nullptr)
        return;
    switch (item->data().toInt()) {
    case 29:
        BringSelectionForward(*selection_);
        break;
    case 30:
        SendSelectionBackward(*selection_);
        break;
    case 31:
        BringSelectionToFront(*selection_);
        break;
    case 32:
        SendSelectionToBack(*selection_);
        break;
    // An unknown number returns before StackingChanged, so the layout isn't marked as changed for
    // nothing.
    default:
        return;
    }
    StackingChanged();
}

// Ungrouping brings the selection to the front just as grouping does. The commands are refreshed
// last, when the new grouping is in place.
void TMain::btGroupClick(int tag) {
    GroupSelection(*selection_, tag);
    BringSelectionToFront(*selection_);
    StackingChanged();
    UpdateSelectionCommands();
}

// Stores the choice on btAlign and then clicks it, so a later click on the button repeats the last
// choice. "Samma bredd", for example, leaves the samewidth icon and tag 4005. The tag must be set
// before click(), which runs ToolButton8Click at once; click() does nothing while the button is
// disabled.
void TMain::miAlignLeftClick(QAction* item) {
    btAlign->setIcon(item->icon());
    btAlign->setProperty("tag", item->data().toInt());
    btAlign->click();
}

void TMain::ToolButton8Click() {
    const int tag = btAlign->property("tag").toInt();
    BeginUndo(4);
    // Text baselines have a routine of their own that takes no tag; the other tags go on to
    // AlignSelection, which tells them apart.
    if (tag == 4012) {
        AlignTextBaselines(*selection_);
        UpdateSelectionCommands();
    } else {
        AlignSelection(*selection_, tag);
        MarkLayoutChanged();
    }
    EndUndo(4);
}

// The dialog answers with tab-separated fields: horizontal distance, vertical distance and a copy
// flag. "10", "5" and "1" copy the selection and move the copies by 10 mm and 5 mm, converted to
// pixels at the current zoom. An empty answer changes nothing.
void TMain::miMoveClick() {
    const AnsiString result = ExecuteMove();
    if (result.empty() || selection_->Count() == 0)
        return;
    const AnsiStringList parts = SplitTabItems(result);
    int dx = 0;
    int dy = 0;
    // Both distances are converted before anything is copied or moved, so a measure that can't be
    // read leaves selection and layout as they were. A missing field is converted as empty text.
    try {
        dx = MmTextToPixels(parts.size() > 0 ? parts[0] : AnsiString(), document_->Zoom());
        dy = MmTextToPixels(parts.size() > 1 ? parts[1] : AnsiString(), document_->Zoom());
    } catch (const MeasureError& error) {
        MsgBoxIcon(error.what(), ui::MB_ICONERROR);
        return;
    }
    if (parts.size() > 2 && parts[2] == "1") {
        // A copy of each selected object is moved; the originals stay where they are.
        std::vector<LayoutObject*> copies;
        // The copies are gathered first and selected later, so the selection doesn't change while
        // it is being walked. An object whose copy can't be created is skipped.
        for (LayoutObject* o : selection_->SelectedObjects())
            if (LayoutObject* copy = CreateLayoutObject(*document_, document_->ObjectRecord(*o)))
                copies.push_back(copy);
        // Selecting the copies in place of the originals lets the MoveSelectionBy call below serve
        // both cases.
        selection_->ClearSelection();
        for (LayoutObject* copy : copies)
            selection_->SelectObject(copy);
    }
    MoveSelectionBy(*selection_, dx, dy);
    MarkLayoutChanged();
    ShowCurrentPositionMarkers();
}

} // namespace lm::editor
