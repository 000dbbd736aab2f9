#pragma once
// The object property bar: the notebook nbObjVal with a page per object kind, the choice of
// page for the selection and the filling of its controls from the selected objects. The first
// object sets the values; later objects are only compared, and a control whose value differs
// is marked (indeterminate tool button, grey check box). Filling runs under the updating flag,
// so no change handler that consults it writes anything back.
#include "editor/document/LayoutDocument.h"
#include "editor/properties/PropertyPageChoice.h"
#include "editor/properties/PropertyPageControls.h"

#include <vector>

class QCheckBox;
class QLabel;
class QStackedWidget;
class QToolButton;

namespace lm::editor {

// Controls of the main tool bar that the filling sets.
struct PropertyBarOutside {
    ui::GreyableCheckBox* ckNotPrint = nullptr;
    QLabel* laOpacity = nullptr;
    QToolButton* btOpacity = nullptr; // its tag holds the opacity percent shown
};

class PropertyBar {
public:
    // Builds the pages into NbObjVal, which holds the empty page already.
    PropertyBar(LayoutDocument& doc, QStackedWidget* nbObjVal, PropertyBarOutside outside);

    PropertyPageControls& Controls() { return c_; }
    QStackedWidget* Notebook() const { return nbObjVal_; }

    // Chooses the page for the selection and fills it.
    void UpdatePropertyPage(const std::vector<LayoutObject*>& selected, LayoutObject* current);
    // Fills the current page from the selection without changing the page.
    void ShowObjectProperties(const std::vector<LayoutObject*>& selected, LayoutObject* current);
    // The transparency, tolerance, edge and effect controls from the current picture object.
    void FillTransparency(LayoutObject* current);
    // The shared resize handler of the page tool bars: the notebook takes the height of the
    // tallest of them (at least Sender's) + 4.
    void tbLabelResize(QWidget* sender);

    PropertyPage Page() const;

    // Set while a page is chosen and filled; change handlers do nothing while it is set.
    bool FUpdating() const { return updating_ > 0; }
    class Updating {
    public:
        explicit Updating(PropertyBar& bar) : bar_(bar) { ++bar_.updating_; }
        ~Updating() { --bar_.updating_; }
        Updating(const Updating&) = delete;
        Updating& operator=(const Updating&) = delete;

    private:
        PropertyBar& bar_;
    };

private:
    void ClearMarks(PropertyPage page);
    void ShowNotPrintState(const LayoutObject& object, bool later);
    void ShowOpacity(const LayoutObject& object);
    void FillText(const LayoutObject& object, bool first, bool single);
    void FillShape(const LayoutObject& object, bool first, bool single);
    void FillCard(const LayoutObject& object, bool first, bool single);
    void FillBarcode(const LayoutObject& object, bool first, bool single);
    void FillDataField(const LayoutObject& object, bool first, bool single);
    void FillImage(const LayoutObject& object, bool first, bool single, bool firstDynamic);

    LayoutDocument& doc_;
    QStackedWidget* nbObjVal_;
    PropertyBarOutside outside_;
    PropertyPageControls c_;
    int updating_ = 0;
    // Values the first object set, for the comparisons of later objects.
    int firstAlignment_ = 0;
    int firstShape_ = 0;
};

} // namespace lm::editor
