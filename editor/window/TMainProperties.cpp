// The editor window's property bar: thin hand-overs to the page choice and filling.
#include "editor/card/Selection.h"
#include "editor/properties/PropertyBar.h"
#include "editor/window/TMain.h"
#include "platform/ui/EventHooks.h"

#include <QLineEdit>
#include <QStackedWidget>
#include <QToolBar>

namespace lm::editor {

// Must run before CreatePropertyBarHooks and ConnectPropertyPages, which use propertyBar_ without
// a null check.
void TMain::CreatePropertyBar() {
    PropertyBarOutside outside;
    outside.ckNotPrint = ckNotPrint;
    outside.laOpacity = laOpacity;
    outside.btOpacity = btOpacity;
    propertyBar_ = std::make_unique<PropertyBar>(*document_, nbObjVal, outside);
    selection_->AddChangeListener([this] { UpdatePropertyPage(); });
}

void TMain::UpdatePropertyPage() {
    // Before CreatePropertyBar has run there is nothing to fill, so the call is ignored.
    if (!propertyBar_)
        return;
    propertyBar_->UpdatePropertyPage(selection_->SelectedObjects(), selection_->CurrentObject());
}

void TMain::ShowObjectProperties() {
    if (!propertyBar_)
        return;
    propertyBar_->ShowObjectProperties(selection_->SelectedObjects(), selection_->CurrentObject());
}

// Stores the hook in hooks_, so callers such as CreateOrderHover need not keep it themselves. What
// the handler captures must stay valid as long as the hook can fire.
void TMain::Hook(QObject* watched, QEvent::Type type, std::function<void(QEvent&)> handler) {
    hooks_.emplace_back(ui::OnEvent(watched, type, std::move(handler)));
}

void TMain::CreatePropertyBarHooks() {
    PropertyPageControls& c = propertyBar_->Controls();
    // The bar is captured by value, so one handler can tell which of them was resized.
    for (QToolBar* bar : {c.tbLabel, c.tbShape, c.tbCard, c.tbBar, c.tbPhoto, c.tbIF, c.tbImage})
        Hook(bar, QEvent::Resize, [this, bar](QEvent&) { tbLabelResize(bar); });
    Hook(c.paPhotoData, QEvent::Resize, [this](QEvent&) { paPhotoDataResize(); });
}

void TMain::tbLabelResize(QWidget* sender) {
    propertyBar_->tbLabelResize(sender);
}

void TMain::paPhotoDataResize() {
    PropertyPageControls& c = propertyBar_->Controls();
    // Only the width follows the panel; the edit keeps its own height.
    c.edPhotoData->resize(c.paPhotoData->width(), c.edPhotoData->height());
}

// Answers false while there is no bar yet, so handlers can ask at any time.
bool TMain::FUpdating() const {
    return propertyBar_ && propertyBar_->FUpdating();
}

} // namespace lm::editor
