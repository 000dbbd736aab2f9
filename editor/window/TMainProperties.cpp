// The editor window's property bar: thin hand-overs to the page choice and filling.
#include "editor/card/Selection.h"
#include "editor/properties/PropertyBar.h"
#include "editor/window/TMain.h"

namespace lm::editor {

void TMain::CreatePropertyBar() {
    PropertyBarOutside outside;
    outside.ckNotPrint = ckNotPrint;
    outside.laOpacity = laOpacity;
    outside.btOpacity = btOpacity;
    propertyBar_ = std::make_unique<PropertyBar>(*document_, nbObjVal, outside);
    selection_->AddChangeListener([this] { UpdatePropertyPage(); });
}

void TMain::UpdatePropertyPage() {
    if (!propertyBar_)
        return;
    propertyBar_->UpdatePropertyPage(selection_->SelectedObjects(), selection_->CurrentObject());
}

void TMain::ShowObjectProperties() {
    if (!propertyBar_)
        return;
    propertyBar_->ShowObjectProperties(selection_->SelectedObjects(), selection_->CurrentObject());
}

bool TMain::FUpdating() const {
    return propertyBar_ && propertyBar_->FUpdating();
}

} // namespace lm::editor
