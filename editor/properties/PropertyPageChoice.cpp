/*
 * Maps an object kind to its notebook page, and a whole selection to one page by comparing kinds
 * with the current object.
 */
#include "editor/properties/PropertyPageChoice.h"

namespace lm::editor {

PropertyPage PageOfKind(ObjectKind kind) {
    switch (kind) {
    case ObjectKind::FixedText:
    case ObjectKind::DataText:
    case ObjectKind::Text:
        return PropertyPage::Text;
    case ObjectKind::Shape:
        return PropertyPage::Shape;
    case ObjectKind::CardObject:
        return PropertyPage::Card;
    case ObjectKind::BarcodeImage:
        return PropertyPage::Barcode;
    case ObjectKind::DataField:
        return PropertyPage::IF;
    case ObjectKind::FixedImage:
    case ObjectKind::DynamicImage:
        return PropertyPage::Image;
    default:
        return PropertyPage::Nada;
    }
}

PropertyPage ChoosePropertyPage(const std::vector<LayoutObject*>& selected,
                                const LayoutObject* current) {
    // Comes first because current is dereferenced below; either condition alone gives the empty
    // page.
    if (selected.empty() || current == nullptr)
        return PropertyPage::Nada;
    for (const LayoutObject* object : selected) {
        // One differing kind settles it: FixedText beside DataText gives Nada although both map to
        // Text.
        if (object->Kind() != current->Kind())
            return PropertyPage::Nada;
    }
    return PageOfKind(current->Kind());
}

} // namespace lm::editor
