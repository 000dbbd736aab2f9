// TMain's handlers of the turn and object commands; the work is ObjectCommands'.
#include "editor/card/ObjectCommands.h"
#include "editor/card/Selection.h"
#include "editor/window/TMain.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

namespace lm::editor {

// Builds one menu that both rotate buttons share. Each action carries its angle in its data, so
// two handlers serve all six entries: the turns of 90 and -90 go to spRot90LeftClick, the fixed
// angles to Ang01Click.
void TMain::CreateRotationMenu() {
    pmRotPos = new QMenu(this);
    pmRotPos->setObjectName(QStringLiteral("pmRotPos"));
    // The action parameter is a reference to the member pointer, so the member is set here. The
    // loops that connect the actions have to come after these calls, as they copy the pointers.
    const auto item = [this](QAction*& action, const char* name, const char* caption, int tag) {
        action = pmRotPos->addAction(QString::fromUtf8(caption));
        action->setObjectName(QLatin1String(name));
        action->setData(tag);
    };
    item(miRotateLeft, "miRotateLeft", "Rotera vänster", 90);
    item(miRotateRight, "miRotateRight", "Rotera höger", -90);
    for (QAction* a : {miRotateLeft, miRotateRight})
        connect(a, &QAction::triggered, this, [this, a] { spRot90LeftClick(a->data().toInt()); });
    pmRotPos->addSeparator();
    item(Ang01, "Ang01", "Rotering 0", 0);
    item(Ang901, "Ang901", "Rotering 90", 90);
    item(Ang1801, "Ang1801", "Rotering 180", 180);
    item(Ang2701, "Ang2701", "Rotering 270", 270);
    for (QAction* a : {Ang01, Ang901, Ang1801, Ang2701})
        connect(a, &QAction::triggered, this, [this, a] { Ang01Click(a->data().toInt()); });
    for (QToolButton* b : {btRotLeft, btRotRight}) {
        // Without this policy Qt does not emit customContextMenuRequested, and the menu would not
        // open.
        b->setContextMenuPolicy(Qt::CustomContextMenu);
        // The signal gives the point in the button's own coordinates while popup takes a screen
        // position, hence mapToGlobal.
        connect(b, &QWidget::customContextMenuRequested, this,
                [this, b](QPoint at) { pmRotPos->popup(b->mapToGlobal(at)); });
    }
}

namespace {

// Changes only the widget's own palette entry for its background role. The colour shows because
// CreateOrderHover turns on the automatic background fill.
void ColourShape(QToolButton* shape, const QColor& colour) {
    QPalette p = shape->palette();
    p.setColor(shape->backgroundRole(), colour);
    shape->setPalette(p);
}

} // namespace

void TMain::CreateOrderHover() {
    for (QToolButton* shape : {shToBack, shToFront})
        shape->setAutoFillBackground(true);
    ShowOrderShapeColours();
    Hook(pToFront, QEvent::Enter, [this](QEvent&) { pToFrontMouseEnter(); });
    Hook(pToFront, QEvent::Leave, [this](QEvent&) { pToFrontMouseLeave(); });
    Hook(pToBack, QEvent::Enter, [this](QEvent&) { pToBackMouseEnter(); });
    Hook(pToBack, QEvent::Leave, [this](QEvent&) { pToBackMouseLeave(); });
}

// Reads the enabled state at the moment of the call, so it has to run again after shToBack is
// enabled or disabled.
void TMain::ShowOrderShapeColours() {
    const QColor colour =
        shToBack->isEnabled() ? QColor(Qt::white) : palette().color(QPalette::Button);
    for (QToolButton* shape : {shToBack, shToFront})
        ColourShape(shape, colour);
}

// Both panels follow whether the back button is enabled, as the two buttons go together.
void TMain::pToFrontMouseEnter() {
    if (shToBack->isEnabled())
        ColourShape(shToFront, palette().color(QPalette::Highlight));
}

void TMain::pToFrontMouseLeave() {
    if (shToBack->isEnabled())
        ColourShape(shToFront, Qt::white);
}

void TMain::pToBackMouseEnter() {
    if (shToBack->isEnabled())
        ColourShape(shToBack, palette().color(QPalette::Highlight));
}

void TMain::pToBackMouseLeave() {
    if (shToBack->isEnabled())
        ColourShape(shToBack, Qt::white);
}

void TMain::spRot90LeftClick(int tag) {
    objectCommands_->QuarterTurn(tag);
    if (document_->Modified())
        MarkLayoutChanged();
}

void TMain::Ang01Click(int tag) {
    if (FUpdating())
        return;
    objectCommands_->SetSelectedAngles(tag);
    if (document_->Modified())
        MarkLayoutChanged();
    ShowObjectProperties();
}

void TMain::tbFixedTextMouseDown(QToolButton* button, Qt::MouseButton mouseButton) {
    if (mouseButton != Qt::RightButton || button == nullptr)
        return;
    // The button's "tag" property is cast straight to ObjectKind, so its number must match the
    // enum's value. A button without the property reads as 0.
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
