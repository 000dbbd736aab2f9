#pragma once
// The object list window: the open layout's objects in stacking order (back-most first),
// filtered by kind. Selecting rows selects their objects on the card, a row's check box
// locks its object (a disabled control takes no mouse input on the card), the order buttons
// move the selection one step back or forward, Delete runs the editor's delete command and a
// double click makes the first selected object the current one.
//
// Every change takes effect on the card at once. The editor's commands come in through
// ObjectListCommands; an empty order command moves the selected objects one step itself.
#include "editor/card/Selection.h"
#include "editor/document/LayoutDocument.h"
#include "platform/text/AnsiString.h"

#include <QDialog>
#include <QIcon>
#include <array>
#include <functional>
#include <memory>

class QTreeWidgetItem;

namespace Ui {
class TdlgObjectList;
}

namespace lm::editor {

// The editor's side of the window.
struct ObjectListCommands {
    std::function<bool()> deleteSelection; // asks first; true when it deleted
    std::function<void(LayoutObject*)> syncCurrentObject;
    std::function<void()> updateStatusInfo; // the property page for the new selection
    std::function<void()> sendSelectionBackward;
    std::function<void()> bringSelectionForward;
};

// One filter entry: the hint and glyph of the editor's tool button for those kinds.
struct ObjectListTool {
    AnsiString hint;
    QIcon icon;
};
// Fixed text, data field, barcode, shape, fixed image, dynamic image, card object.
using ObjectListTools = std::array<ObjectListTool, 7>;

class TdlgObjectList : public QDialog {
    Q_OBJECT
public:
    TdlgObjectList(LayoutDocument& document, Selection& selection, ObjectListTools tools,
                   ObjectListCommands commands, QWidget* parent = nullptr);
    ~TdlgObjectList() override;

    // Whether the filter entry lets a kind through (entry 0 lets everything through).
    static bool FilterPasses(int entry, ObjectKind kind);
    // The object of a row.
    LayoutObject* RowObject(int row) const;
    int RowCount() const;

    void FillObjectList();
    void ApplyObjectListSelection();

    void FormCreate();
    void cbToolFilterChange();
    void lvObjectListSelectItem();
    // A row's lock box changed, by mouse or keyboard.
    void lvObjectListCheck(QTreeWidgetItem* item);
    void lvObjectListDblClick();
    void btUpClick();
    void btDownClick();
    void DeleteRows();
    void FormClose();
    void lvObjectListResize();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    AnsiString RowText(LayoutObject& object) const;
    void OrderStep(bool forward);
    // Widens the window (never narrows it, at most to the screen's width) so that the longest
    // row's check box, glyph and text fit in the column.
    void WidenToRows();
    void StepSelection(bool forward);

    std::unique_ptr<Ui::TdlgObjectList> form_;
    LayoutDocument& document_;
    Selection& selection_;
    ObjectListTools tools_;
    ObjectListCommands commands_;
    bool updating_ = false;
};

// The editor's object-list command: no current object, the window filled, run, freed.
void ExecuteObjectList(LayoutDocument& document, Selection& selection, const ObjectListTools& tools,
                       const ObjectListCommands& commands, QWidget* owner);

} // namespace lm::editor
