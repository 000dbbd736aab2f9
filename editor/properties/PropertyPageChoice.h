#pragma once
// Which page of the property notebook nbObjVal fits a selection: one page per object kind,
// the empty page for no selection, no current object or objects of different kinds.
#include "editor/document/LayoutObject.h"

#include <vector>

namespace lm::editor {

// Pages of nbObjVal by index.
enum class PropertyPage : int {
    Nada = 0,
    Text = 1,
    Logo = 2, // never chosen
    Shape = 3,
    Card = 4,
    Barcode = 5,
    Photo = 6, // never chosen
    IF = 7,
    Image = 8,
};

// The page of one object kind (Nada for kinds without a page).
PropertyPage PageOfKind(ObjectKind kind);
// The page for the selected objects: Nada when there are none, when Current is null or when
// any selected object is of another kind than Current; else the page of Current's kind.
PropertyPage ChoosePropertyPage(const std::vector<LayoutObject*>& selected,
                                const LayoutObject* current);

} // namespace lm::editor
