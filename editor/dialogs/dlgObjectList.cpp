/*
 * Shows the layout's objects as rows in document order and carries selection, locking, stacking
 * and deletion from the list to the document. FillObjectList rebuilds the rows from the document
 * and the tool filter. Rows hold object ids, which are looked up again whenever an object is
 * needed. Handlers act on the document at once or through the given commands, so closing the
 * dialog has nothing to store. While updating_ is set, the list's signals come from the code
 * itself and their handlers ignore them.
 */
#include "editor/dialogs/dlgObjectList.h"

#include "editor/document/ObjectAppearance.h"
#include "engine/common/Translate.h"
#include "platform/text/Cp1252.h"
#include "platform/ui/GraphicContainer.h"
#include "platform/ui/UiService.h"

#include "ui_dlgObjectList.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLayout>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

namespace lm::editor {

namespace {

constexpr int kIdRole = Qt::UserRole;

// The filter entry (1 to 7) whose tool makes objects of Kind; 0 for kinds without a tool.
int ToolOfKind(ObjectKind kind) {
    // These numbers are positions in the filter box and, less one, in tools_: a Shape is entry 4
    // and takes its icon from tools_[3]. The order of the tools handed in must match them.
    switch (kind) {
    case ObjectKind::FixedText:
    case ObjectKind::DataText:
    case ObjectKind::Text:
        return 1;
    case ObjectKind::DataField:
        return 2;
    case ObjectKind::BarcodeImage:
        return 3;
    case ObjectKind::Shape:
        return 4;
    case ObjectKind::FixedImage:
        return 5;
    case ObjectKind::DynamicImage:
        return 6;
    case ObjectKind::CardObject:
        return 7;
    default:
        return 0;
    }
}

} // namespace

TdlgObjectList::TdlgObjectList(LayoutDocument& document, Selection& selection,
                               ObjectListTools tools, ObjectListCommands commands, QWidget* parent)
    : QDialog(parent), form_(new Ui::TdlgObjectList), document_(document), selection_(selection),
      tools_(std::move(tools)), commands_(std::move(commands)) {
    form_->setupUi(this);
    setWindowFlags((windowFlags() | Qt::WindowSystemMenuHint) &
                   ~(Qt::WindowContextHelpButtonHint | Qt::WindowMinMaxButtonsHint));
    QTreeWidget* list = form_->lvObjectList;
    // The column width is set by hand in lvObjectListResize; a stretched last section would
    // override it.
    list->header()->setStretchLastSection(false);
    list->installEventFilter(this);
    // Key presses reach the list itself but size changes reach its viewport, so both are filtered.
    list->viewport()->installEventFilter(this);
    connect(form_->cbToolFilter, &QComboBox::activated, this, [this] { cbToolFilterChange(); });
    connect(list, &QTreeWidget::itemSelectionChanged, this, [this] { lvObjectListSelectItem(); });
    // Qt sends itemChanged for new texts and icons as well as for the check box, so
    // lvObjectListCheck has to compare states before acting.
    connect(list, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        if (column == 0)
            lvObjectListCheck(item);
    });
    connect(list, &QTreeWidget::itemDoubleClicked, this, [this] { lvObjectListDblClick(); });
    connect(form_->btUp, &QToolButton::clicked, this, [this] { btUpClick(); });
    connect(form_->btDown, &QToolButton::clicked, this, [this] { btDownClick(); });
    FormCreate();
}

TdlgObjectList::~TdlgObjectList() = default;

void TdlgObjectList::FormCreate() {
    // The former value is restored at the end instead of false, so a call made inside another
    // update does not lift the guard early.
    const bool was = updating_;
    updating_ = true;
    TranslateForm(this);
    QComboBox* filter = form_->cbToolFilter;
    filter->clear();
    filter->addItem(style()->standardIcon(QStyle::SP_FileDialogListView),
                    AnsiToQString("{" + Translate("Show all", "Visa allt") + "}"));
    for (const ObjectListTool& tool : tools_)
        filter->addItem(tool.icon, AnsiToQString(tool.hint));
    filter->setMaxVisibleItems(8);
    filter->setCurrentIndex(0);
    updating_ = was;
}

// Entry 0, or -1 when nothing is chosen, lets every kind through. Kinds without a tool map to 0
// and so appear only then.
bool TdlgObjectList::FilterPasses(int entry, ObjectKind kind) {
    return entry <= 0 || ToolOfKind(kind) == entry;
}

int TdlgObjectList::RowCount() const {
    return form_->lvObjectList->topLevelItemCount();
}

// Null for a row outside the list or an id the document no longer finds; callers test for it.
LayoutObject* TdlgObjectList::RowObject(int row) const {
    const QTreeWidgetItem* item = form_->lvObjectList->topLevelItem(row);
    if (item == nullptr)
        return nullptr;
    return document_.FindById(item->data(0, kIdRole).toULongLong());
}

AnsiString TdlgObjectList::RowText(LayoutObject& object) const {
    AnsiString text = GetObjectDescription(document_, object);
    if (object.Kind() != ObjectKind::FixedImage)
        text += " (" + GetObjectDataText(object) + ")";
    return text;
}

void TdlgObjectList::FillObjectList() {
    const bool was = updating_;
    updating_ = true;
    QTreeWidget* list = form_->lvObjectList;
    list->setUpdatesEnabled(false);
    list->clear();
    const int entry = form_->cbToolFilter->currentIndex();
    for (const auto& owned : document_) {
        LayoutObject& object = *owned;
        if (!FilterPasses(entry, object.Kind()))
            continue;
        // Constructing the item with the list as parent appends it and gives the list ownership,
        // so clear() above also frees the old rows.
        auto* item = new QTreeWidgetItem(list);
        item->setText(0, AnsiToQString(RowText(object)));
        item->setData(0, kIdRole, QVariant::fromValue<qulonglong>(object.ObjectId()));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        if (const int tool = ToolOfKind(object.Kind()); tool > 0)
            item->setIcon(0, tools_[std::size_t(tool - 1)].icon);
        // A checked box means locked, which is the control being disabled.
        item->setCheckState(0, object.Control().Enabled() ? Qt::Unchecked : Qt::Checked);
        item->setSelected(selection_.IsSelected(&object));
    }
    list->setUpdatesEnabled(true);
    // Widening comes first, because the column width is then computed from the list's width.
    WidenToRows();
    lvObjectListResize();
    const bool any = !list->selectedItems().isEmpty();
    form_->btUp->setEnabled(any);
    form_->btDown->setEnabled(any);
    updating_ = was;
}

// An empty list selection leaves the document's selection untouched. Objects hidden by the filter
// have no row, so they also keep their selected state.
void TdlgObjectList::ApplyObjectListSelection() {
    if (updating_)
        return;
    QTreeWidget* list = form_->lvObjectList;
    if (list->selectedItems().isEmpty())
        return;
    {
        // The inner scope ends the batch before events are processed and the status is updated.
        Selection::Batch batch(selection_);
        for (int row = 0; row < RowCount(); ++row) {
            LayoutObject* object = RowObject(row);
            if (object == nullptr)
                continue;
            if (list->topLevelItem(row)->isSelected())
                selection_.SelectObject(object);
            else
                selection_.DeselectObject(object);
        }
    }
    // Pending repaints run here, while clicks and keys stay queued and cannot re-enter the
    // handler.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (commands_.updateStatusInfo)
        commands_.updateStatusInfo();
}

void TdlgObjectList::cbToolFilterChange() {
    if (!updating_)
        FillObjectList();
}

void TdlgObjectList::lvObjectListSelectItem() {
    if (updating_)
        return;
    const bool any = !form_->lvObjectList->selectedItems().isEmpty();
    if (any)
        ApplyObjectListSelection();
    form_->btUp->setEnabled(any);
    form_->btDown->setEnabled(any);
}

void TdlgObjectList::lvObjectListCheck(QTreeWidgetItem* item) {
    if (updating_ || item == nullptr)
        return;
    LayoutObject* object = document_.FindById(item->data(0, kIdRole).toULongLong());
    if (object == nullptr)
        return;
    const bool locked = item->checkState(0) == Qt::Checked;
    // Nothing to do when the control already has the state shown, as after a change of text only.
    if (object->Control().Enabled() == !locked)
        return;
    object->Control().SetEnabled(!locked);
    object->Control().Invalidate();
}

void TdlgObjectList::lvObjectListDblClick() {
    // Selected rows in list order (the selection's own order is that of the clicks).
    QList<QTreeWidgetItem*> selected;
    for (int row = 0; row < RowCount(); ++row)
        if (form_->lvObjectList->topLevelItem(row)->isSelected())
            selected << form_->lvObjectList->topLevelItem(row);
    if (selected.isEmpty())
        return;
    // The first selected row in list order becomes the current object. Texts are rebuilt after the
    // command, since it may have changed what the rows describe.
    if (commands_.syncCurrentObject)
        commands_.syncCurrentObject(
            document_.FindById(selected.first()->data(0, kIdRole).toULongLong()));
    const bool was = updating_;
    updating_ = true;
    for (QTreeWidgetItem* item : selected)
        if (LayoutObject* object = document_.FindById(item->data(0, kIdRole).toULongLong()))
            item->setText(0, AnsiToQString(RowText(*object)));
    updating_ = was;
}

// Moves each selected object one place, keeping neighbouring selected objects together. With A B C
// D and B, C selected, forward goes from the end: C passes D, then B passes D, giving A D B C.
// Walking the other way would skip B, as C is still next to it, and split the pair. A block
// already at the end stays put, and fewer than two objects run neither loop.
void TdlgObjectList::StepSelection(bool forward) {
    const int n = document_.Count();
    if (forward) {
        for (int i = n - 2; i >= 0; --i) {
            LayoutObject* object = &document_.At(i);
            if (selection_.IsSelected(object) && !selection_.IsSelected(&document_.At(i + 1)))
                document_.Restack(object, i + 1);
        }
    } else {
        for (int i = 1; i < n; ++i) {
            LayoutObject* object = &document_.At(i);
            if (selection_.IsSelected(object) && !selection_.IsSelected(&document_.At(i - 1)))
                document_.Restack(object, i - 1);
        }
    }
}

// The given command takes precedence, with StepSelection as the fallback. Either way the rows are
// rebuilt, because their order follows the document's.
void TdlgObjectList::OrderStep(bool forward) {
    const std::function<void()>& command =
        forward ? commands_.bringSelectionForward : commands_.sendSelectionBackward;
    if (command)
        command();
    else
        StepSelection(forward);
    QTreeWidget* list = form_->lvObjectList;
    int lastVisible = -1;
    // A maximum above 0 means the list scrolls. The bottom visible row is noted before the refill
    // clears the list, and blank space there counts as the last row. With no scrolling, -1 skips
    // the restoring.
    if (list->verticalScrollBar()->maximum() > 0) {
        const QModelIndex bottom = list->indexAt(QPoint(1, list->viewport()->height() - 2));
        lastVisible = bottom.isValid() ? bottom.row() : RowCount() - 1;
    }
    FillObjectList();
    if (lastVisible >= 0 && lastVisible < RowCount())
        list->scrollToItem(list->topLevelItem(lastVisible));
}

// Up means towards the start of the document, and so backward in the stacking order.
void TdlgObjectList::btUpClick() {
    OrderStep(false);
}

void TdlgObjectList::btDownClick() {
    OrderStep(true);
}

// Rows go only after the command reports success. The guard keeps the selection changes caused by
// removing rows from reaching the document.
void TdlgObjectList::DeleteRows() {
    if (!commands_.deleteSelection || !commands_.deleteSelection())
        return;
    const bool was = updating_;
    updating_ = true;
    QTreeWidget* list = form_->lvObjectList;
    // Going from the end keeps the indexes of the rows still to be tested valid. takeTopLevelItem
    // hands over ownership, hence the delete.
    for (int row = RowCount() - 1; row >= 0; --row)
        if (list->topLevelItem(row)->isSelected())
            delete list->takeTopLevelItem(row);
    updating_ = was;
    lvObjectListResize();
}

void TdlgObjectList::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Delete:
        DeleteRows();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        reject();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

bool TdlgObjectList::eventFilter(QObject* watched, QEvent* event) {
    // Keys reach the form first.
    if (watched == form_->lvObjectList && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Delete || key == Qt::Key_Return || key == Qt::Key_Enter ||
            key == Qt::Key_Escape) {
            // Returning true keeps the list from also acting on the key.
            keyPressEvent(static_cast<QKeyEvent*>(event));
            return true;
        }
    }
    if (watched == form_->lvObjectList->viewport() && event->type() == QEvent::Resize)
        lvObjectListResize();
    return QDialog::eventFilter(watched, event);
}

// The guard is never lifted again, so signals sent while the dialog closes change neither
// selection nor locks.
void TdlgObjectList::FormClose() {
    updating_ = true;
}

void TdlgObjectList::done(int result) {
    FormClose();
    QDialog::done(result);
}

// Leaves 4 pixels when all rows fit and 20 when a scroll bar is needed: a list 300 wide gets a
// column of 296 or 280.
void TdlgObjectList::lvObjectListResize() {
    QTreeWidget* list = form_->lvObjectList;
    int rowsHeight = 0;
    for (int row = 0; row < RowCount(); ++row)
        rowsHeight += list->visualItemRect(list->topLevelItem(row)).height();
    const bool fit = rowsHeight <= list->viewport()->height();
    list->setColumnWidth(0, list->width() - (fit ? 4 : 20));
}

// Grows the window until the longest row text fits, and never narrows it. With an indicator of 13,
// an icon of 16, a text of 200 and a focus margin of 2, spacing is 12 and the row 241; adding 20,
// a frame of 1 on each side and margins of 9 and 9 asks for 281. The screen's available width is
// the upper limit.
void TdlgObjectList::WidenToRows() {
    QTreeWidget* list = form_->lvObjectList;
    const QFontMetrics metrics(list->font());
    int text = 0;
    for (int row = 0; row < RowCount(); ++row)
        text = std::max(text, metrics.horizontalAdvance(list->topLevelItem(row)->text(0)));
    // No rows, or only blank ones, give nothing to measure.
    if (text == 0)
        return;
    const QStyle* s = list->style();
    const int icon = list->iconSize().isValid() ? list->iconSize().width()
                                                : s->pixelMetric(QStyle::PM_SmallIconSize);
    const int spacing = 4 * (s->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
    const int row = s->pixelMetric(QStyle::PM_IndicatorWidth) + icon + text + spacing;
    // The column is the list's width less 20 when a scroll bar shows (lvObjectListResize).
    const QMargins margins = layout() != nullptr ? layout()->contentsMargins() : QMargins();
    int wanted = row + 20 + 2 * list->frameWidth() + margins.left() + margins.right();
    if (const QScreen* shown = screen())
        wanted = std::min(wanted, shown->availableGeometry().width());
    // Before it is first shown or sized, the window would take its layout's size.
    const QSize current = isVisible() || testAttribute(Qt::WA_Resized)
                              ? size()
                              : sizeHint().expandedTo(minimumSize());
    if (wanted > current.width())
        resize(wanted, current.height());
}

void ExecuteObjectList(LayoutDocument& document, Selection& selection, const ObjectListTools& tools,
                       const ObjectListCommands& commands, QWidget* owner) {
    // The current object is cleared before the dialog exists; a double click can set one again
    // through syncCurrentObject.
    selection.SetCurrentObject(nullptr);
    TdlgObjectList dialog(document, selection, tools, commands, owner);
    // The constructor fills only the filter box, so the rows must be built before the dialog runs.
    dialog.FillObjectList();
    ui::Ui().ExecModal(dialog);
}

} // namespace lm::editor
