/*
 * Describes a window and its named children as sorted lines of text and compares them with a
 * reference file. WidgetStateLines walks the object tree and builds one Line per object, to which
 * the Add helpers append key=value pairs that fit the object's kind. Many keys are left out while
 * the value is Qt's default, so a missing key means the default. MatchesWidgetStates then applies
 * the substitutions, sorts again, and either writes the file or reports the differing lines by
 * path. The order of the helper calls fixes the order of the keys, so changing it changes the text
 * of existing references.
 */
#include "tests/support/WidgetStates.h"

#include "platform/ui/IndeterminateToolButton.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QDoubleValidator>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMetaEnum>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <typeinfo>

namespace lm::test {

namespace {

// The reference is read back line by line, so a text must not break its line: line ends and tabs
// become escapes, and quotes and backslashes get a backslash. A text of a, quote, b is written as
// "a\"b". Bytes of other UTF-8 characters pass unchanged.
std::string Quoted(const QString& text) {
    std::string out = "\"";
    for (const char c : text.toStdString()) {
        if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\t')
            out += "\\t";
        else if (c == '"' || c == '\\')
            out += std::string("\\") + c;
        else
            out += c;
    }
    return out + "\"";
}

// The name Qt gives an enum value ("StrongFocus", "MenuButtonPopup").
template <class Enum> std::string EnumName(Enum value) {
    return QMetaEnum::fromType<Enum>().valueToKey(static_cast<int>(value));
}

std::string SizeText(const QSize& size) {
    // QWIDGETSIZE_MAX is Qt's value for a side without a limit, so a maximum of 300 by that value
    // reads 300x-.
    auto side = [](int v) { return v == QWIDGETSIZE_MAX ? std::string("-") : std::to_string(v); };
    return side(size.width()) + "x" + side(size.height());
}

// A range of values ("0..255").
template <class Value> std::string RangeText(Value low, Value high) {
    std::ostringstream out;
    out << low << ".." << high;
    return out.str();
}

// Whether Layout or one of its nested layouts places Widget.
bool LayoutHolds(const QLayout* layout, const QWidget* widget) {
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == widget)
            return true;
        // Only layouts nested as items are entered, not the layout of a widget that is placed
        // here; such a widget's children are checked against their own parent's layout.
        if (item->layout() != nullptr && LayoutHolds(item->layout(), widget))
            return true;
    }
    return false;
}

// Widgets of Qt's own making (viewports, the spin box's edit, the tool bar's extension).
bool QtInternal(const QObject* object) {
    // Qt names its helpers this way, as in qt_spinbox_lineedit. A widget of the window's code
    // whose name starts with qt_ would be left out as well.
    return object->objectName().startsWith(QLatin1String("qt_"));
}

// Whether Widget shows when Window does. In a tool bar, the widget's action decides (the bar
// hides what does not fit, which depends on the window's width).
bool VisibleIn(const QWidget& widget, const QWidget& window) {
    // The walk stops below the window, so children of a dialog that was never shown can still
    // count as visible. For the same reason isHidden() is asked and not isVisible(), which is
    // false for all children of a hidden window.
    for (const QWidget* w = &widget; w != nullptr && w != &window; w = w->parentWidget()) {
        if (const auto* bar = qobject_cast<const QToolBar*>(w->parentWidget())) {
            const QList<QAction*> actions = bar->actions();
            // The action's own visible flag does not change when the bar runs out of room. A
            // widget that the bar holds without an action for it counts as not shown.
            const bool shown = std::any_of(actions.begin(), actions.end(), [&](QAction* a) {
                return bar->widgetForAction(a) == w && a->isVisible();
            });
            if (!shown)
                return false;
        } else if (w->isHidden()) {
            return false;
        }
    }
    return true;
}

// The objectName path of Object below Window.
std::string PathOf(const QObject* object, const QObject* window) {
    std::vector<QString> names;
    // Names are gathered from the object outwards and turned round below. Unnamed parents and Qt's
    // own add nothing: a button ok in an unnamed frame in a widget box gives box/ok, so putting an
    // unnamed widget in between keeps the path.
    for (const QObject* o = object; o != nullptr && o != window; o = o->parent()) {
        if (!o->objectName().isEmpty() && !QtInternal(o))
            names.push_back(o->objectName());
    }
    std::string path;
    for (auto it = names.rbegin(); it != names.rend(); ++it)
        path += (path.empty() ? "" : "/") + it->toStdString();
    return path;
}

// Collects the pairs of one object as text. Each pair starts with a space, so the result can
// follow the path and its colon directly. Pairs stay in the order they were added, and a key may
// come twice, as when two helpers both report it.
class Line {
public:
    void Add(const std::string& key, const std::string& value) { text_ += " " + key + "=" + value; }
    // A QString is a text from the window and gets quoted; a std::string is a name or number made
    // here and goes in as it is.
    void Add(const std::string& key, const QString& value) { Add(key, Quoted(value)); }
    // A bare string literal as value would end up in this overload, since a pointer converts to
    // bool before it converts to a string class. That is why callers wrap literals in std::string.
    void Add(const std::string& key, bool value) { Add(key, std::string(value ? "1" : "0")); }
    void Add(const std::string& key, int value) { Add(key, std::to_string(value)); }
    void Add(const std::string& key, double value) {
        // The stream drops trailing zeros, so 0.5 reads 0.5 where std::to_string would give
        // 0.500000. It keeps six significant digits.
        std::ostringstream out;
        out << value;
        Add(key, out.str());
    }
    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

// A separator has no text worth giving and stands as a dash, so a menu with two entries and a line
// between them reads Open|-|Quit.
QString ActionItems(const QWidget& widget) {
    QStringList items;
    for (const QAction* action : widget.actions())
        items << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return items.join(QLatin1Char('|'));
}

// The texts of items 0 .. Count - 1, joined by "|".
template <class Text> QString Joined(int count, Text text) {
    QStringList items;
    for (int i = 0; i < count; ++i)
        items << text(i);
    return items.join(QLatin1Char('|'));
}

// QTextOption's wrap modes have no names in Qt's meta data.
std::string WordWrapName(QTextOption::WrapMode mode) {
    switch (mode) {
    case QTextOption::NoWrap:
        return "NoWrap";
    case QTextOption::WordWrap:
        return "WordWrap";
    case QTextOption::ManualWrap:
        return "ManualWrap";
    case QTextOption::WrapAnywhere:
        return "WrapAnywhere";
    case QTextOption::WrapAtWordBoundaryOrAnywhere:
        break;
    }
    return "WrapAtWordBoundaryOrAnywhere";
}

// A text editor (QTextEdit, QPlainTextEdit): its text, wrapping, read-only state and whether
// Tab moves the focus.
template <class Editor> void AddEditorTexts(Line& line, const Editor& edit) {
    line.Add("text", edit.toPlainText());
    // Both editor classes declare their own LineWrapMode, so the default is asked from Editor
    // itself.
    if (edit.lineWrapMode() != Editor::WidgetWidth)
        line.Add("wrap", EnumName(edit.lineWrapMode()));
    if (edit.wordWrapMode() != QTextOption::WrapAtWordBoundaryOrAnywhere)
        line.Add("wordwrap", WordWrapName(edit.wordWrapMode()));
    if (edit.isReadOnly())
        line.Add("readonly", true);
    if (edit.tabChangesFocus())
        line.Add("tabfocus", true);
}

// The flags of an alignment ("AlignLeft|AlignVCenter").
std::string AlignmentText(Qt::Alignment alignment) {
    return QMetaEnum::fromType<Qt::Alignment>()
        .valueToKeys(static_cast<int>(alignment))
        .toStdString();
}

// What a validator lets through: its kind and range.
std::string ValidatorText(const QValidator& validator) {
    std::ostringstream out;
    // The casts also match derived classes, which are then described by the kind they derive from.
    // A range of 0 to 1 with three decimals reads double:0..1/3; a validator of another kind gives
    // only its class name.
    if (const auto* v = qobject_cast<const QIntValidator*>(&validator))
        out << "int:" << RangeText(v->bottom(), v->top());
    else if (const auto* v = qobject_cast<const QDoubleValidator*>(&validator))
        out << "double:" << RangeText(v->bottom(), v->top()) << "/" << v->decimals();
    else if (const auto* v = qobject_cast<const QRegularExpressionValidator*>(&validator))
        out << "regex:" << v->regularExpression().pattern().toStdString();
    else
        out << validator.metaObject()->className();
    return out.str();
}

// A line edit: its text, what it accepts and how it shows it. A spin box's edit leaves its
// text and its validator to the spin box.
void AddLineEdit(Line& line, const QLineEdit& edit, bool spinBoxEdit) {
    if (!spinBoxEdit)
        line.Add("text", edit.text());
    if (edit.isReadOnly())
        line.Add("readonly", true);
    // 32767 is the length a QLineEdit allows when none is set.
    if (edit.maxLength() != 32767)
        line.Add("maxlength", edit.maxLength());
    if (!edit.hasFrame())
        line.Add("frame", false);
    if (edit.echoMode() != QLineEdit::Normal)
        line.Add("echo", EnumName(edit.echoMode()));
    if (edit.alignment() != (Qt::AlignLeft | Qt::AlignVCenter))
        line.Add("align", AlignmentText(edit.alignment()));
    if (!edit.placeholderText().isEmpty())
        line.Add("placeholder", edit.placeholderText());
    if (!edit.inputMask().isEmpty())
        line.Add("mask", edit.inputMask());
    if (edit.validator() != nullptr && !spinBoxEdit)
        line.Add("validator", ValidatorText(*edit.validator()));
}

// A label: its text or picture, where it puts them and how it breaks lines.
void AddLabel(Line& line, const QLabel& label) {
    line.Add("text", label.text());
    const QPixmap picture = label.pixmap();
    // Only the size of the picture is told, so another picture of the same size gives the same
    // line.
    if (!picture.isNull())
        line.Add("picture", SizeText(picture.size()));
    if (label.alignment() != (Qt::AlignLeft | Qt::AlignVCenter))
        line.Add("align", AlignmentText(label.alignment()));
    if (label.wordWrap())
        line.Add("wordwrap", true);
    if (label.textFormat() != Qt::AutoText)
        line.Add("format", EnumName(label.textFormat()));
    if (label.hasScaledContents())
        line.Add("scaled", true);
    if (label.buddy() != nullptr)
        line.Add("buddy", label.buddy()->objectName());
    // -1 is QLabel's default, where Qt works out the indent itself; 0 is a set value and is told.
    if (label.indent() != -1)
        line.Add("indent", label.indent());
}

// The checks stand side by side and not as a chain of else, because one widget can match several:
// a QListWidget is also a QListView, and a QLabel is also a QFrame. Each match adds its keys to
// the same line.
void AddTexts(Line& line, const QWidget& w) {
    if (const auto* button = qobject_cast<const QAbstractButton*>(&w)) {
        if (!button->text().isEmpty())
            line.Add("text", button->text());
        if (button->isCheckable())
            line.Add("checked", button->isChecked());
    }
    // checked has two values, so the third state of a check box needs a key of its own.
    if (const auto* box = qobject_cast<const QCheckBox*>(&w);
        box != nullptr && box->checkState() == Qt::PartiallyChecked)
        line.Add("grey", true);
    // dynamic_cast goes by the C++ type, so it does not depend on the class having a meta object
    // of its own.
    if (const auto* tool = dynamic_cast<const ui::IndeterminateToolButton*>(&w);
        tool != nullptr && tool->Indeterminate())
        line.Add("indeterminate", true);
    if (const auto* label = qobject_cast<const QLabel*>(&w))
        AddLabel(line, *label);
    if (const auto* group = qobject_cast<const QGroupBox*>(&w)) {
        line.Add("title", group->title());
        if (group->isCheckable())
            line.Add("checked", group->isChecked());
    }
    // A spin box's own edit shows its value, which the spin box's line gives.
    const bool spinEdit = qobject_cast<const QSpinBox*>(w.parentWidget()) != nullptr ||
                          qobject_cast<const QDoubleSpinBox*>(w.parentWidget()) != nullptr;
    if (const auto* edit = qobject_cast<const QLineEdit*>(&w))
        AddLineEdit(line, *edit, spinEdit);
    if (const auto* edit = qobject_cast<const QTextEdit*>(&w)) {
        AddEditorTexts(line, *edit);
        if (!edit->acceptRichText())
            line.Add("richtext", false);
    }
    // QPlainTextEdit does not derive from QTextEdit, so the branch above does not cover it.
    if (const auto* edit = qobject_cast<const QPlainTextEdit*>(&w))
        AddEditorTexts(line, *edit);
    if (const auto* combo = qobject_cast<const QComboBox*>(&w)) {
        // -1 when no item is chosen.
        line.Add("current", combo->currentIndex());
        line.Add("items", Joined(combo->count(), [combo](int i) { return combo->itemText(i); }));
        // The text typed into an editable box need not be one of its items, so it is told apart
        // from the current index.
        if (combo->isEditable())
            line.Add("edit", combo->currentText());
        // 10 is the number of rows a QComboBox shows before its list scrolls, unless told
        // otherwise.
        if (combo->maxVisibleItems() != 10)
            line.Add("rows", combo->maxVisibleItems());
    }
    if (const auto* view = qobject_cast<const QListView*>(&w);
        view != nullptr && view->viewMode() == QListView::IconMode)
        line.Add("icons", SizeText(view->iconSize()));
    if (const auto* list = qobject_cast<const QListWidget*>(&w)) {
        line.Add("current", list->currentRow());
        line.Add("items", Joined(list->count(), [list](int i) { return list->item(i)->text(); }));
    }
    if (const auto* tree = qobject_cast<const QTreeWidget*>(&w)) {
        QStringList columns;
        // Each column gives its heading and its width in pixels, as in Name:120, so a changed
        // width shows up as a difference too.
        for (int c = 0; c < tree->columnCount(); ++c)
            columns << tree->headerItem()->text(c) + QLatin1Char(':') +
                           QString::number(tree->columnWidth(c));
        line.Add("columns", columns.join(QLatin1Char('|')));
        QStringList rows;
        // Only top-level items are listed; the children of an item do not appear in the line.
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = tree->topLevelItem(i);
            QStringList cells;
            for (int c = 0; c < tree->columnCount(); ++c)
                cells << item->text(c);
            // A partly checked item gets the empty box as well, since only Checked gives the x.
            const QString check = item->checkState(0) == Qt::Checked ? QStringLiteral("[x] ")
                                                                     : QStringLiteral("[ ] ");
            // A row shows a check box once it has a check state.
            const bool box = item->data(0, Qt::CheckStateRole).isValid();
            // A row with the cells a and b reads [x] a,b when ticked, [ ] a,b when not, and a,b
            // when it has no check box.
            rows << (box ? check : QString()) + cells.join(QLatin1Char(','));
        }
        line.Add("rows", rows.join(QLatin1Char('|')));
        // The number of selected rows, not which ones they are.
        line.Add("selected", static_cast<int>(tree->selectedItems().size()));
    }
    if (const auto* tabs = qobject_cast<const QTabWidget*>(&w)) {
        line.Add("current", tabs->currentIndex());
        line.Add("tabs", Joined(tabs->count(), [tabs](int i) { return tabs->tabText(i); }));
    }
    // Views, stacks and others derive from QFrame too, and a cast would match them all. Comparing
    // the meta object keeps to plain frames, along with subclasses that declare no meta object of
    // their own; labels join in only when they have a frame shape.
    if (const auto* frame = qobject_cast<const QFrame*>(&w);
        frame != nullptr &&
        (w.metaObject() == &QFrame::staticMetaObject ||
         (qobject_cast<const QLabel*>(&w) != nullptr && frame->frameShape() != QFrame::NoFrame)))
        line.Add("frame", EnumName(frame->frameShape()) + "/" + EnumName(frame->frameShadow()) +
                              "/" + std::to_string(frame->lineWidth()));
    if (const auto* stack = qobject_cast<const QStackedWidget*>(&w))
        line.Add("page", stack->currentIndex());
    if (const auto* menu = qobject_cast<const QMenu*>(&w)) {
        if (!menu->title().isEmpty())
            line.Add("title", menu->title());
        line.Add("items", ActionItems(w));
    }
}

// The texts a spin box shows around its value.
template <class Spin> void AddAffixes(Line& line, const Spin& spin) {
    // QAbstractSpinBox knows no prefix or suffix, so this is a template over the two classes that
    // each declare them.
    if (!spin.prefix().isEmpty())
        line.Add("prefix", spin.prefix());
    if (!spin.suffix().isEmpty())
        line.Add("suffix", spin.suffix());
}

void AddRanges(Line& line, const QWidget& w) {
    if (const auto* slider = qobject_cast<const QAbstractSlider*>(&w)) {
        line.Add("range", RangeText(slider->minimum(), slider->maximum()));
        // Both steps in one value: 1/10 means one per arrow key and ten per page.
        line.Add("step",
                 std::to_string(slider->singleStep()) + "/" + std::to_string(slider->pageStep()));
        line.Add("value", slider->value());
        if (slider->orientation() == Qt::Vertical)
            line.Add("vertical", true);
    }
    // Tick marks belong to QSlider alone, while the keys above hold for every QAbstractSlider,
    // such as a scroll bar.
    if (const auto* slider = qobject_cast<const QSlider*>(&w)) {
        if (slider->tickPosition() != QSlider::NoTicks)
            line.Add("ticks", EnumName(slider->tickPosition()) + "/" +
                                  std::to_string(slider->tickInterval()));
    }
    if (const auto* bar = qobject_cast<const QProgressBar*>(&w)) {
        line.Add("range", RangeText(bar->minimum(), bar->maximum()));
        line.Add("value", bar->value());
        // The format matters only while the text is shown, so a hidden text is told instead of its
        // format. %p% is the format a QProgressBar starts with.
        if (!bar->isTextVisible())
            line.Add("percent", false);
        else if (bar->format() != QStringLiteral("%p%"))
            line.Add("format", bar->format());
        if (bar->orientation() == Qt::Vertical)
            line.Add("vertical", true);
    }
    if (const auto* spin = qobject_cast<const QSpinBox*>(&w)) {
        line.Add("range", RangeText(spin->minimum(), spin->maximum()));
        line.Add("step", spin->singleStep());
        line.Add("value", spin->value());
        AddAffixes(line, *spin);
    }
    if (const auto* spin = qobject_cast<const QDoubleSpinBox*>(&w)) {
        line.Add("range", RangeText(spin->minimum(), spin->maximum()));
        line.Add("step", spin->singleStep());
        line.Add("decimals", spin->decimals());
        line.Add("value", spin->value());
        AddAffixes(line, *spin);
    }
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(&w)) {
        // A spin box that is neither of the two kinds above has no value this function knows how
        // to ask for, so the text it shows stands in for it.
        if (qobject_cast<const QSpinBox*>(&w) == nullptr &&
            qobject_cast<const QDoubleSpinBox*>(&w) == nullptr)
            line.Add("text", spin->text());
        // Found by the name Qt gives it. If the window's code renamed the edit, this is null and
        // the keys about the edit are left out here; the edit then has a line of its own, since
        // its name no longer marks it as Qt's.
        const auto* edit = spin->findChild<QLineEdit*>(QStringLiteral("qt_spinbox_lineedit"));
        // The spin box's read-only state reaches its edit; an edit made read-only on its own
        // still steps.
        if (spin->isReadOnly())
            line.Add("readonly", true);
        else if (edit != nullptr && edit->isReadOnly())
            line.Add("editreadonly", true);
        if (spin->buttonSymbols() != QAbstractSpinBox::UpDownArrows)
            line.Add("buttons", EnumName(spin->buttonSymbols()));
        if (!spin->hasFrame())
            line.Add("frame", false);
        if (spin->alignment() != (Qt::AlignLeft | Qt::AlignVCenter))
            line.Add("align", AlignmentText(spin->alignment()));
        if (spin->wrapping())
            line.Add("wrapping", true);
        if (!spin->specialValueText().isEmpty())
            line.Add("special", spin->specialValueText());
        // The edit under Qt's name gets no line of its own, so a focus policy that differs from
        // the spin box's has to be told here.
        if (edit != nullptr && edit->focusPolicy() != spin->focusPolicy())
            line.Add("editfocus", EnumName(edit->focusPolicy()));
    }
}

// The icon size a tool button takes without being told: its tool bar's, else Qt's own.
QSize StandardIconSize(const QToolButton& tool) {
    if (const auto* bar = qobject_cast<const QToolBar*>(tool.parentWidget()))
        return bar->iconSize();
    // Asked once from a button that lives just for this line, which gives the size without any
    // tool bar or setting of the window's code.
    static const QSize standard = QToolButton().iconSize();
    return standard;
}

void AddButtons(Line& line, const QWidget& w) {
    if (const auto* button = qobject_cast<const QAbstractButton*>(&w)) {
        if (!button->icon().isNull())
            line.Add("icon", true);
        if (button->autoRepeat())
            line.Add("repeat", true);
        // A button group by its first button; one of it down at a time unless told otherwise.
        if (const QButtonGroup* group = button->group()) {
            // buttons() cannot be empty, since this button is in the group. All members name the
            // same first button, so a button that moved to another group shows a different name.
            line.Add("group", group->buttons().front()->objectName());
            if (!group->exclusive())
                line.Add("exclusive", false);
        }
        // Radio buttons exclude each other under one parent without any group, so only one with
        // that switched off is worth a key.
        if (button->isCheckable() && !button->autoExclusive() &&
            qobject_cast<const QRadioButton*>(&w) != nullptr)
            line.Add("exclusive", false);
    }
    if (const auto* box = qobject_cast<const QCheckBox*>(&w); box != nullptr && box->isTristate())
        line.Add("tristate", true);
    if (const auto* tool = qobject_cast<const QToolButton*>(&w)) {
        line.Add("popup", EnumName(tool->popupMode()));
        // A tool bar raises its buttons under the mouse only.
        if (tool->autoRaise() != (qobject_cast<const QToolBar*>(w.parentWidget()) != nullptr))
            line.Add("autoraise", tool->autoRaise());
        if (tool->arrowType() != Qt::NoArrow)
            line.Add("arrow", EnumName(tool->arrowType()));
        if (tool->toolButtonStyle() != Qt::ToolButtonIconOnly)
            line.Add("style", EnumName(tool->toolButtonStyle()));
        // Without an icon the size has no visible effect, so it is told only for a button that has
        // one.
        if (!tool->icon().isNull() && tool->iconSize() != StandardIconSize(*tool))
            line.Add("iconsize", SizeText(tool->iconSize()));
        // The path of the menu when it has one, else 1 for a menu in which neither it nor an owner
        // below the window has a name. Either way the key says that there is a menu.
        if (tool->menu() != nullptr)
            line.Add("menu", PathOf(tool->menu(), tool->window()) == ""
                                 ? std::string("1")
                                 : PathOf(tool->menu(), tool->window()));
        if (tool->defaultAction() != nullptr)
            line.Add("action", tool->defaultAction()->objectName());
    }
    // Both are told in every case: Qt makes a push button auto-default when it sits in a dialog
    // and not elsewhere, so there is no single default that could be left out.
    if (const auto* push = qobject_cast<const QPushButton*>(&w)) {
        line.Add("default", push->isDefault());
        line.Add("autodefault", push->autoDefault());
        if (push->menu() != nullptr)
            line.Add("menu", true);
    }
}

// The flags Qt gives a flags value ("DoubleClicked|EditKeyPressed").
template <class Flags> std::string FlagsText(Flags flags) {
    return QMetaEnum::fromType<Flags>().valueToKeys(static_cast<int>(flags)).toStdString();
}

// Scrolling, selecting and editing in views, and how combo boxes and tool bars size and move.
void AddViews(Line& line, const QWidget& w) {
    if (const auto* area = qobject_cast<const QAbstractScrollArea*>(&w)) {
        // What shows through where the contents do not reach; views and editors take Base.
        const QWidget* viewport = area->viewport();
        if (viewport != nullptr && viewport->autoFillBackground() &&
            viewport->backgroundRole() != QPalette::Base)
            line.Add("fill", EnumName(viewport->backgroundRole()));
        if (area->horizontalScrollBarPolicy() != Qt::ScrollBarAsNeeded)
            line.Add("hscroll", EnumName(area->horizontalScrollBarPolicy()));
        if (area->verticalScrollBarPolicy() != Qt::ScrollBarAsNeeded)
            line.Add("vscroll", EnumName(area->verticalScrollBarPolicy()));
    }
    if (const auto* area = qobject_cast<const QScrollArea*>(&w)) {
        if (area->widgetResizable())
            line.Add("resizable", true);
        if (area->alignment() != Qt::Alignment())
            line.Add("align", AlignmentText(area->alignment()));
    }
    if (const auto* view = qobject_cast<const QAbstractItemView*>(&w)) {
        line.Add("selection", EnumName(view->selectionMode()));
        line.Add("triggers", FlagsText(view->editTriggers()));
    }
    if (const auto* tree = qobject_cast<const QTreeView*>(&w)) {
        if (!tree->rootIsDecorated())
            line.Add("root", false);
        // A hidden header's stretching is not told, because header=0 takes its place.
        if (tree->isHeaderHidden())
            line.Add("header", false);
        else if (!tree->header()->stretchLastSection())
            line.Add("stretchlast", false);
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(&w)) {
        if (combo->sizeAdjustPolicy() != QComboBox::AdjustToContentsOnFirstShow)
            line.Add("adjust", EnumName(combo->sizeAdjustPolicy()));
        if (combo->minimumContentsLength() != 0)
            line.Add("minlength", combo->minimumContentsLength());
    }
    if (const auto* bar = qobject_cast<const QToolBar*>(&w)) {
        line.Add("movable", bar->isMovable());
        line.Add("floatable", bar->isFloatable());
        line.Add("iconsize", SizeText(bar->iconSize()));
    }
    if (const auto* bar = qobject_cast<const QStatusBar*>(&w);
        bar != nullptr && bar->isSizeGripEnabled())
        line.Add("sizegrip", true);
}

// The colours a widget's own palette gives other than the application's, and the role it
// fills its background with.
void AddColours(Line& line, const QWidget& w) {
    // Set on a widget that was given a palette of its own. One that merely takes over its parent's
    // colours is passed over, so a colour is reported where it was set and not again on each
    // child.
    if (w.testAttribute(Qt::WA_SetPalette)) {
        const QPalette own = w.palette();
        // Qt can keep a palette per widget class, so the comparison is with the one for this
        // widget and not with the general one.
        const QPalette standard = QApplication::palette(&w);
        // A role set for the enabled state or for the state the widget shows in, with the
        // colour it shows.
        const QPalette::ColorGroup group = w.isEnabled() ? QPalette::Active : QPalette::Disabled;
        for (int r = 0; r < QPalette::NColorRoles; ++r) {
            const auto role = static_cast<QPalette::ColorRole>(r);
            const QColor colour = own.color(group, role);
            // The second test matters for a disabled widget: a colour set for the enabled state
            // alone is still reported, with the colour that shows now. An enabled widget is
            // compared by its active colours in both tests.
            const bool set =
                colour != standard.color(group, role) ||
                own.color(QPalette::Active, role) != standard.color(QPalette::Active, role);
            // The key is the role's name in lower case and the value is the colour as #rrggbb, as
            // in windowtext=#ff0000. NoRole lies inside the loop's range but is no colour.
            if (role != QPalette::NoRole && set)
                line.Add(QString::fromStdString(EnumName(role)).toLower().toStdString(),
                         colour.name().toStdString());
        }
    }
    if (w.autoFillBackground())
        line.Add("fill", EnumName(w.backgroundRole()));
    if (!w.styleSheet().isEmpty())
        line.Add("style", w.styleSheet());
}

// A font as the user sees it: family, size, and the styles set.
std::string FontText(const QFont& font) {
    std::string text = font.family().toStdString() + ",";
    std::ostringstream size;
    // pixelSize() is -1 for a font whose size was set in points, so exactly one of the two units
    // is given, as in Sans,8.25pt,bold.
    if (font.pixelSize() > 0)
        size << font.pixelSize() << "px";
    else
        size << font.pointSizeF() << "pt";
    text += size.str();
    if (font.bold())
        text += ",bold";
    if (font.italic())
        text += ",italic";
    if (font.underline())
        text += ",underline";
    if (font.strikeOut())
        text += ",strikeout";
    return text;
}

// The font a widget shows when it differs from the one it would take over: its parent's, or
// the application's for a window.
void AddFont(Line& line, const QWidget& w) {
    // A window does not take its font from its parent widget by default, so a dialog with a parent
    // is still measured against the application's font.
    const QWidget* parent = w.isWindow() ? nullptr : w.parentWidget();
    const QFont inherited = parent != nullptr ? parent->font() : QApplication::font(&w);
    if (w.font() != inherited)
        line.Add("font", FontText(w.font()));
}

// The mouse pointer a widget sets for itself.
void AddCursor(Line& line, const QWidget& w) {
    // A line edit's I-beam is Qt's own.
    const bool ownBeam =
        qobject_cast<const QLineEdit*>(&w) != nullptr && w.cursor().shape() == Qt::IBeamCursor;
    if (w.testAttribute(Qt::WA_SetCursor) && !ownBeam)
        line.Add("cursor", EnumName(w.cursor().shape()));
}

std::string MarginsText(const QMargins& m) {
    return std::to_string(m.left()) + "," + std::to_string(m.top()) + "," +
           std::to_string(m.right()) + "," + std::to_string(m.bottom());
}

// Stretch factors, given as "0,0,1"; empty when none is set.
template <class Stretch> std::string StretchText(int count, Stretch stretch) {
    std::string text;
    bool any = false;
    for (int i = 0; i < count; ++i) {
        any = any || stretch(i) != 0;
        text += (i == 0 ? "" : ",") + std::to_string(stretch(i));
    }
    // Factors of 0,0,0 give an empty text, which callers take as nothing to tell; 0,2,0 comes back
    // in full, so that the position of the 2 can be read.
    return any ? text : std::string();
}

// How a layout shares out room: its items in order ("w" widget, "l" layout, "~" spacer), with
// their stretch (":1") and alignment ("@AlignCenter"), when any of that is set; for a grid the
// column and row stretches.
std::string GrowthText(const QLayout& layout) {
    // Always built, but used only when told is set by a spacer, a stretch or an alignment. A row
    // with a spacer and then a button of stretch 1 reads {~,w:1}; three plain widgets give
    // nothing.
    std::string items;
    bool told = false;
    // Null for a grid or a form, which have no stretch per item; their spacers and alignments are
    // still told.
    const auto* box = qobject_cast<const QBoxLayout*>(&layout);
    for (int i = 0; i < layout.count(); ++i) {
        QLayoutItem* item = layout.itemAt(i);
        std::string code = item->spacerItem() != nullptr ? "~"
                           : item->layout() != nullptr   ? "l"
                                                         : "w";
        told = told || item->spacerItem() != nullptr;
        if (box != nullptr && box->stretch(i) != 0) {
            code += ":" + std::to_string(box->stretch(i));
            told = true;
        }
        if (item->alignment() != Qt::Alignment()) {
            code += "@" + AlignmentText(item->alignment());
            told = true;
        }
        items += (i == 0 ? "" : ",") + code;
    }
    std::string text = told ? " {" + items + "}" : std::string();
    if (const auto* grid = qobject_cast<const QGridLayout*>(&layout)) {
        const std::string columns =
            StretchText(grid->columnCount(), [grid](int c) { return grid->columnStretch(c); });
        const std::string rows =
            StretchText(grid->rowCount(), [grid](int r) { return grid->rowStretch(r); });
        if (!columns.empty())
            text += " cols=" + columns;
        if (!rows.empty())
            text += " rows=" + rows;
    }
    return text;
}

// A layout and the layouts nested in it: kind, spacing, and margins other than the style's
// ("V6[G10/6 m0,0,0,0,H6]"). Owner is the widget whose own layout it is, else null.
std::string LayoutText(const QLayout& layout, const QWidget* owner) {
    // The kind comes first with its spacing, and grids and forms give the horizontal one before
    // the vertical. A box layout is H or V whichever way it runs, so turning left to right into
    // right to left does not change the text.
    std::string text;
    if (const auto* grid = qobject_cast<const QGridLayout*>(&layout))
        text = "G" + std::to_string(grid->horizontalSpacing()) + "/" +
               std::to_string(grid->verticalSpacing());
    else if (const auto* form = qobject_cast<const QFormLayout*>(&layout))
        text = "F" + std::to_string(form->horizontalSpacing()) + "/" +
               std::to_string(form->verticalSpacing());
    else if (const auto* box = qobject_cast<const QBoxLayout*>(&layout))
        text = std::string(box->direction() == QBoxLayout::LeftToRight ||
                                   box->direction() == QBoxLayout::RightToLeft
                               ? "H"
                               : "V") +
               std::to_string(box->spacing());
    else
        text = layout.metaObject()->className();
    // A widget's own layout takes the style's margins, a nested one none.
    QMargins standard;
    if (owner != nullptr) {
        const QStyle* style = owner->style();
        standard = QMargins(style->pixelMetric(QStyle::PM_LayoutLeftMargin, nullptr, owner),
                            style->pixelMetric(QStyle::PM_LayoutTopMargin, nullptr, owner),
                            style->pixelMetric(QStyle::PM_LayoutRightMargin, nullptr, owner),
                            style->pixelMetric(QStyle::PM_LayoutBottomMargin, nullptr, owner));
    }
    // With a style that gives 9 on each side, a widget's own layout with 9,9,9,9 adds nothing and
    // one with 0,0,0,0 adds m0,0,0,0. For a nested layout it is the other way round, as standard
    // is zero there.
    if (layout.contentsMargins() != standard)
        text += " m" + MarginsText(layout.contentsMargins());
    if (layout.sizeConstraint() != QLayout::SetDefaultConstraint)
        text += " " + EnumName(layout.sizeConstraint());
    text += GrowthText(layout);
    std::vector<std::string> nested;
    for (int i = 0; i < layout.count(); ++i) {
        // The null owner marks the inner layout as nested, so its margins are compared with zero
        // and not with the style's.
        if (const QLayout* inner = layout.itemAt(i)->layout())
            nested.push_back(LayoutText(*inner, nullptr));
    }
    // Nested layouts stand in brackets in the order of their items. Without any, no brackets are
    // written, so a simple column is just V6.
    if (!nested.empty()) {
        text += "[";
        for (std::size_t i = 0; i < nested.size(); ++i)
            text += (i == 0 ? "" : ",") + nested[i];
        text += "]";
    }
    return text;
}

// Where a window placed by its code stands: centred on its screen's free area (by its
// client area, or by its frame's corner and its client size), or its position.
void AddPlacement(Line& line, const QWidget& w) {
    // Set once the window was given a position. For any other window the place is left to the
    // window system and says nothing about the code.
    if (!w.testAttribute(Qt::WA_Moved))
        return;
    const QScreen* screen = w.screen();
    const auto centred = [screen](const QRect& area) {
        // Whole pixels round differently by the way a place was worked out, so one pixel over both
        // axes together is let pass. On a screen 800 wide the centre is x 399; a window 200 wide
        // at x 299 has its centre at 398 and still counts.
        return screen != nullptr &&
               (area.center() - screen->availableGeometry().center()).manhattanLength() <= 1;
    };
    // A centred window gives no numbers, so the line stays the same on a screen of another size.
    if (centred(w.geometry()) || centred(QRect(w.pos(), w.size())))
        line.Add("place", std::string("centred"));
    else
        line.Add("place", std::to_string(w.x()) + "," + std::to_string(w.y()));
}

// What a window shows of itself: title, frame, modality and, once it has one, its size.
void AddWindowStates(Line& line, const QWidget& w) {
    line.Add("title", w.windowTitle());
    const Qt::WindowFlags flags = w.windowFlags();
    const std::pair<const char*, Qt::WindowType> hints[] = {
        {"frameless", Qt::FramelessWindowHint},     {"minimize", Qt::WindowMinimizeButtonHint},
        {"maximize", Qt::WindowMaximizeButtonHint}, {"help", Qt::WindowContextHelpButtonHint},
        {"ontop", Qt::WindowStaysOnTopHint},
    };
    // Only flags that are set are told, so a window without any of these hints adds no key.
    for (const auto& [name, hint] : hints) {
        if (flags.testFlag(hint))
            line.Add(name, true);
    }
    if (w.windowModality() != Qt::NonModal)
        line.Add("modality", EnumName(w.windowModality()));
    if (const auto* dialog = qobject_cast<const QDialog*>(&w);
        dialog != nullptr && dialog->isSizeGripEnabled())
        line.Add("sizegrip", true);
    // A window never sized yet takes its size hint when shown.
    if (w.isVisible() || w.testAttribute(Qt::WA_Resized))
        line.Add("size", SizeText(w.size()));
    AddPlacement(line, w);
    // The widget that takes the keys when the window is active.
    if (const QWidget* focused = w.focusWidget(); focused != nullptr && focused != &w)
        line.Add("focused", PathOf(focused, &w));
}

// Properties the code gives a widget by name.
void AddDynamicProperties(Line& line, const QObject& object) {
    for (const QByteArray& name : object.dynamicPropertyNames()) {
        // Qt uses this prefix for dynamic properties that it sets for itself.
        if (name.startsWith("_q_"))
            continue;
        // A value that QVariant cannot turn into a string comes out as an empty text, so such a
        // property shows only that it is there.
        line.Add("property." + name.toStdString(), object.property(name).toString());
    }
}

// Whether Widget is of one of the code's own classes (many have no meta object of their own,
// so the C++ type decides).
bool OwnClass(const QWidget& widget) {
    int status = 0;
    // The result is allocated with malloc and belongs to the caller, hence the free below. It is
    // null when status is not 0, which is why status is tested before a string is made from it.
    char* name = abi::__cxa_demangle(typeid(widget).name(), nullptr, nullptr, &status);
    // rfind with position 0 can match only at the start, so a name that merely contains lm::
    // further on does not count.
    const bool own = status == 0 && std::string(name).rfind("lm::", 0) == 0;
    std::free(name);
    return own;
}

// How a widget reacts beyond its clicks and keys: its context menu and mouse tracking.
void AddBehaviour(Line& line, const QWidget& w) {
    if (w.contextMenuPolicy() != Qt::DefaultContextMenu)
        line.Add("contextmenu", EnumName(w.contextMenuPolicy()));
    if (w.hasMouseTracking())
        line.Add("tracking", true);
    // A frame keeps its border inside its margins; a group box its title.
    QMargins padding = w.contentsMargins();
    if (const auto* frame = qobject_cast<const QFrame*>(&w)) {
        const int border = frame->frameWidth();
        // A frame with a border 1 wide and no margins set reports 1 on each side; taking the
        // border off leaves zero, and no key is written.
        padding -= QMargins(border, border, border, border);
    }
    if (!padding.isNull() && qobject_cast<const QGroupBox*>(&w) == nullptr)
        line.Add("padding", MarginsText(padding));
    if (w.layout() != nullptr)
        line.Add("layout", LayoutText(*w.layout(), &w));
    // The code's own widget classes choose how they grow; Qt's keep the class's own.
    if (!w.isWindow() && OwnClass(w)) {
        const QSizePolicy policy = w.sizePolicy();
        line.Add("policy",
                 EnumName(policy.horizontalPolicy()) + "/" + EnumName(policy.verticalPolicy()));
    }
}

// Gives the text after the path for one widget, which may be the window itself. tabIndex is the
// widget's place in the Tab chain, or negative when it has none.
std::string WidgetLine(const QWidget& w, const QWidget& window, int tabIndex) {
    Line line;
    line.Add("class", std::string(w.metaObject()->className()));
    line.Add("enabled", w.isEnabled());
    // The window itself gets no such key, so the line does not tell whether the test had shown it.
    if (&w != &window)
        line.Add("visible", VisibleIn(w, window));
    if (&w == &window)
        AddWindowStates(line, w);
    AddTexts(line, w);
    if (!w.toolTip().isEmpty())
        line.Add("tooltip", w.toolTip());
    line.Add("focus", EnumName(w.focusPolicy()));
    if (tabIndex >= 0)
        line.Add("tab", tabIndex);
    AddRanges(line, w);
    AddButtons(line, w);
    AddViews(line, w);
    if (w.minimumSize() != QSize(0, 0))
        line.Add("min", SizeText(w.minimumSize()));
    if (w.maximumSize() != QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX))
        line.Add("max", SizeText(w.maximumSize()));
    AddColours(line, w);
    AddFont(line, w);
    AddCursor(line, w);
    AddBehaviour(line, w);
    AddDynamicProperties(line, w);
    const QWidget* parent = w.parentWidget();
    // Widgets that place their own children (a spin box its edit) leave them out too.
    if (&w != &window && !w.isWindow() && parent != nullptr && !QtInternal(parent) &&
        qobject_cast<const QAbstractSpinBox*>(parent) == nullptr &&
        (parent->layout() == nullptr || !LayoutHolds(parent->layout(), &w))) {
        // Reached for a child that no layout of its parent places, so its position and size come
        // from code and are worth keeping. For a widget in a layout they would follow from fonts
        // and style.
        const QRect g = w.geometry();
        line.Add("geometry", std::to_string(g.x()) + "," + std::to_string(g.y()) + " " +
                                 std::to_string(g.width()) + "x" + std::to_string(g.height()));
    }
    return line.Text();
}

// A timer of the window's code: its interval, whether it fires once, and whether it runs.
// A shown window may have run its timers, so whether one runs is left out then.
std::string TimerLine(const QTimer& timer, const QWidget& window) {
    Line line;
    line.Add("class", std::string("QTimer"));
    line.Add("interval", timer.interval());
    line.Add("single", timer.isSingleShot());
    if (!window.isVisible())
        line.Add("active", timer.isActive());
    return line.Text();
}

std::string ActionLine(const QAction& a) {
    Line line;
    line.Add("class", std::string(a.metaObject()->className()));
    line.Add("text", a.text());
    line.Add("enabled", a.isEnabled());
    line.Add("visible", a.isVisible());
    if (a.isCheckable())
        line.Add("checked", a.isChecked());
    // The portable form does not depend on the platform or the language, unlike the text a menu
    // shows.
    if (!a.shortcut().isEmpty())
        line.Add("shortcut", a.shortcut().toString(QKeySequence::PortableText));
    if (a.menu() != nullptr)
        line.Add("menu", true);
    if (!a.icon().isNull())
        line.Add("icon", true);
    if (a.data().isValid())
        line.Add("data", a.data().toString());
    // As with button groups, the group is named by its first member. Its list holds at least this
    // action.
    if (a.actionGroup() != nullptr && a.actionGroup()->isExclusive())
        line.Add("group", a.actionGroup()->actions().front()->objectName());
    return line.Text();
}

std::filesystem::path ReferencePath(const std::string& reference) {
    return std::filesystem::path(LM_SOURCE_DIR) / "tests" / reference;
}

bool UpdateRequested() {
    // Nothing but the exact text 1 turns updating on; 0 or an empty value leaves the comparison in
    // force.
    const char* flag = std::getenv("LM_UPDATE_WIDGET_STATES");
    return flag != nullptr && std::string(flag) == "1";
}

} // namespace

// Builds the lines in three steps: number the Tab chain, gather a path and a text for each object,
// then make the paths distinct and sort. An object without a name is passed over, except for the
// window and some timers, so it needs a name to be compared.
std::vector<std::string> WidgetStateLines(const QWidget& window) {
    // The places of the window's named widgets in its Tab chain.
    std::map<const QWidget*, int> tabOrder;
    // The chain is a ring that leads back to the window, which ends the loop.
    for (QWidget* w = window.nextInFocusChain(); w != nullptr && w != &window;
         w = w->nextInFocusChain()) {
        // The chain can also hold widgets of child windows, which window() sorts out. Widgets
        // without a name take no number, so adding one does not shift the places of the others.
        if (w->window() == &window && !w->objectName().isEmpty() && !QtInternal(w) &&
            (w->focusPolicy() & Qt::TabFocus) != 0 && tabOrder.count(w) == 0) {
            // Taken before tabOrder[w] adds its entry, so that the first widget gets 1.
            const int next = static_cast<int>(tabOrder.size()) + 1;
            tabOrder[w] = next;
        }
    }
    const auto tabIndex = [&tabOrder](const QWidget* w) {
        const auto it = tabOrder.find(w);
        return it == tabOrder.end() ? -1 : it->second;
    };
    std::vector<std::pair<std::string, std::string>> entries;
    // The window's own path would be empty, so it goes by a dot.
    entries.emplace_back(".", WidgetLine(window, window, tabIndex(&window)));
    for (const QObject* object : window.findChildren<QObject*>()) {
        // Timers of the window's code are named by their owner's path when they have no name.
        if (const auto* timer = qobject_cast<const QTimer*>(object)) {
            const QObject* owner = timer->parent();
            // An unnamed timer is taken when it belongs to the window or to an owner whose class
            // name does not start with Q, and reads panel/QTimer or, for the window, QTimer. The
            // name comes from the meta object: an owner class without one of its own reports its
            // Qt base, and its unnamed timers are left out.
            if (!timer->objectName().isEmpty())
                entries.emplace_back(PathOf(timer, &window), TimerLine(*timer, window));
            else if (owner == &window ||
                     !QByteArray(owner->metaObject()->className()).startsWith('Q'))
                entries.emplace_back(PathOf(owner, &window) + (owner == &window ? "" : "/") +
                                         "QTimer",
                                     TimerLine(*timer, window));
            continue;
        }
        if (object->objectName().isEmpty() || QtInternal(object))
            continue;
        if (const auto* w = qobject_cast<const QWidget*>(object))
            entries.emplace_back(PathOf(w, &window), WidgetLine(*w, window, tabIndex(w)));
        else if (const auto* a = qobject_cast<const QAction*>(object))
            entries.emplace_back(PathOf(a, &window), ActionLine(*a));
    }
    std::map<std::string, int> seen;
    std::vector<std::string> lines;
    for (auto& [path, states] : entries) {
        // Objects may share a path: the first keeps it and the next ones become list#2, list#3 in
        // the order findChildren gives them. This has to come before the sort, which would number
        // them by their text instead.
        const int n = ++seen[path];
        lines.push_back(path + (n > 1 ? "#" + std::to_string(n) : "") + ":" + states);
    }
    // Sorting makes the result independent of the order in which the window creates objects of
    // different paths.
    std::sort(lines.begin(), lines.end());
    return lines;
}

// Puts a backslash before each character that has a meaning in a regular expression, so that a
// plain text such as a path can serve as a Substitution's pattern. The text a.b becomes a\.b and
// no longer matches axb.
std::string LiteralPattern(const std::string& text) {
    static const std::string special = R"(\^$.|?*+()[]{})";
    std::string pattern;
    for (const char c : text) {
        if (special.find(c) != std::string::npos)
            pattern += '\\';
        pattern += c;
    }
    return pattern;
}

::testing::AssertionResult MatchesWidgetStates(const QWidget& window, const std::string& reference,
                                               const std::vector<Substitution>& substitutions) {
    std::vector<std::string> now = WidgetStateLines(window);
    for (std::string& line : now) {
        // The substitutions run in the given order, each on the result of the one before, so an
        // earlier one can hide text from a later one.
        for (const Substitution& s : substitutions)
            line = std::regex_replace(line, std::regex(s.pattern), s.replacement);
    }
    // Replaced text can change the order of the lines, and set_difference below needs both lists
    // sorted.
    std::sort(now.begin(), now.end());
    const std::filesystem::path file = ReferencePath(reference);
    // Update mode writes the lines after the substitutions, so what varies from run to run does
    // not get into the reference. The file is written even if nothing changed.
    if (UpdateRequested()) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        for (const std::string& line : now)
            out << line << '\n';
        if (!out)
            return ::testing::AssertionFailure() << "cannot write " << file;
        return ::testing::AssertionSuccess();
    }
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return ::testing::AssertionFailure()
               << "no reference " << file << " (LM_UPDATE_WIDGET_STATES=1 writes it)";
    std::vector<std::string> kept;
    for (std::string line; std::getline(in, line);)
        kept.push_back(line);
    // The order of lines in the file does not matter, as they are sorted here in the same way as
    // the present ones.
    std::sort(kept.begin(), kept.end());
    if (kept == now)
        return ::testing::AssertionSuccess();
    std::vector<std::string> gone, added;
    // Lines on both sides drop out one for one: a line that is twice in the reference and once in
    // the window is reported once as gone.
    std::set_difference(kept.begin(), kept.end(), now.begin(), now.end(), std::back_inserter(gone));
    std::set_difference(now.begin(), now.end(), kept.begin(), kept.end(),
                        std::back_inserter(added));
    // Each line of the reference beside the line of the same path now.
    std::map<std::string, std::pair<std::vector<std::string>, std::vector<std::string>>> byPath;
    // The path ends at the first colon, so box/ok: class=QPushButton gives box/ok. A mark such as
    // #2 belongs to the path and keeps objects of the same name apart.
    auto pathOf = [](const std::string& line) { return line.substr(0, line.find(':')); };
    for (const std::string& line : gone)
        byPath[pathOf(line)].first.push_back(line);
    for (const std::string& line : added)
        byPath[pathOf(line)].second.push_back(line);
    auto failure = ::testing::AssertionFailure();
    failure << "widget states differ from " << file
            << " (LM_UPDATE_WIDGET_STATES=1 rewrites it):\n";
    // The map goes through the paths in sorted order. A changed widget gives a minus line from the
    // reference and then a plus line from now; a removed or added one gives only one of the two.
    for (const auto& [path, lines] : byPath) {
        for (const std::string& line : lines.first)
            failure << "- " << line << "\n";
        for (const std::string& line : lines.second)
            failure << "+ " << line << "\n";
    }
    return failure;
}

} // namespace lm::test
