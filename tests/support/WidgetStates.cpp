#include "tests/support/WidgetStates.h"

#include "platform/ui/IndeterminateToolButton.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMetaEnum>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

namespace lm::test {

namespace {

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
    auto side = [](int v) { return v == QWIDGETSIZE_MAX ? std::string("-") : std::to_string(v); };
    return side(size.width()) + "x" + side(size.height());
}

// Whether Layout or one of its nested layouts places Widget.
bool LayoutHolds(const QLayout* layout, const QWidget* widget) {
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == widget)
            return true;
        if (item->layout() != nullptr && LayoutHolds(item->layout(), widget))
            return true;
    }
    return false;
}

// Widgets of Qt's own making (viewports, the spin box's edit, the tool bar's extension).
bool QtInternal(const QObject* object) {
    return object->objectName().startsWith(QLatin1String("qt_"));
}

// Whether Widget shows when Window does. In a tool bar, the widget's action decides (the bar
// hides what does not fit, which depends on the window's width).
bool VisibleIn(const QWidget& widget, const QWidget& window) {
    for (const QWidget* w = &widget; w != nullptr && w != &window; w = w->parentWidget()) {
        if (const auto* bar = qobject_cast<const QToolBar*>(w->parentWidget())) {
            const QList<QAction*> actions = bar->actions();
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
    for (const QObject* o = object; o != nullptr && o != window; o = o->parent()) {
        if (!o->objectName().isEmpty() && !QtInternal(o))
            names.push_back(o->objectName());
    }
    std::string path;
    for (auto it = names.rbegin(); it != names.rend(); ++it)
        path += (path.empty() ? "" : "/") + it->toStdString();
    return path;
}

class Line {
public:
    void Add(const std::string& key, const std::string& value) { text_ += " " + key + "=" + value; }
    void Add(const std::string& key, const QString& value) { Add(key, Quoted(value)); }
    void Add(const std::string& key, bool value) { Add(key, std::string(value ? "1" : "0")); }
    void Add(const std::string& key, int value) { Add(key, std::to_string(value)); }
    void Add(const std::string& key, double value) {
        std::ostringstream out;
        out << value;
        Add(key, out.str());
    }
    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

QString ActionItems(const QWidget& widget) {
    QStringList items;
    for (const QAction* action : widget.actions())
        items << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return items.join(QLatin1Char('|'));
}

// A text editor (QTextEdit, QPlainTextEdit): its text, wrapping and read-only state.
// The texts of items 0 .. Count - 1, joined by "|".
template <class Text> QString Joined(int count, Text text) {
    QStringList items;
    for (int i = 0; i < count; ++i)
        items << text(i);
    return items.join(QLatin1Char('|'));
}

template <class Editor> void AddEditorTexts(Line& line, const Editor& edit) {
    line.Add("text", edit.toPlainText());
    if (edit.lineWrapMode() == Editor::NoWrap)
        line.Add("wrap", false);
    if (edit.isReadOnly())
        line.Add("readonly", true);
}

void AddTexts(Line& line, const QWidget& w) {
    if (const auto* button = qobject_cast<const QAbstractButton*>(&w)) {
        if (!button->text().isEmpty())
            line.Add("text", button->text());
        if (button->isCheckable())
            line.Add("checked", button->isChecked());
    }
    if (const auto* box = qobject_cast<const QCheckBox*>(&w);
        box != nullptr && box->checkState() == Qt::PartiallyChecked)
        line.Add("grey", true);
    if (const auto* tool = dynamic_cast<const ui::IndeterminateToolButton*>(&w);
        tool != nullptr && tool->Indeterminate())
        line.Add("indeterminate", true);
    if (const auto* label = qobject_cast<const QLabel*>(&w)) {
        line.Add("text", label->text());
        const QPixmap picture = label->pixmap();
        if (!picture.isNull())
            line.Add("picture", SizeText(picture.size()));
    }
    if (const auto* group = qobject_cast<const QGroupBox*>(&w)) {
        line.Add("title", group->title());
        if (group->isCheckable())
            line.Add("checked", group->isChecked());
    }
    // A spin box's own edit shows its value, which the spin box's line gives.
    const bool spinEdit = qobject_cast<const QSpinBox*>(w.parentWidget()) != nullptr ||
                          qobject_cast<const QDoubleSpinBox*>(w.parentWidget()) != nullptr;
    if (const auto* edit = qobject_cast<const QLineEdit*>(&w)) {
        if (!spinEdit)
            line.Add("text", edit->text());
        if (edit->isReadOnly())
            line.Add("readonly", true);
        if (edit->maxLength() != 32767)
            line.Add("maxlength", edit->maxLength());
        if (!edit->hasFrame())
            line.Add("frame", false);
    }
    if (const auto* edit = qobject_cast<const QTextEdit*>(&w))
        AddEditorTexts(line, *edit);
    if (const auto* edit = qobject_cast<const QPlainTextEdit*>(&w))
        AddEditorTexts(line, *edit);
    if (const auto* combo = qobject_cast<const QComboBox*>(&w)) {
        line.Add("current", combo->currentIndex());
        line.Add("items", Joined(combo->count(), [combo](int i) { return combo->itemText(i); }));
        if (combo->isEditable())
            line.Add("edit", combo->currentText());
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
        for (int c = 0; c < tree->columnCount(); ++c)
            columns << tree->headerItem()->text(c) + QLatin1Char(':') +
                           QString::number(tree->columnWidth(c));
        line.Add("columns", columns.join(QLatin1Char('|')));
        QStringList rows;
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = tree->topLevelItem(i);
            QStringList cells;
            for (int c = 0; c < tree->columnCount(); ++c)
                cells << item->text(c);
            const QString check = item->checkState(0) == Qt::Checked ? QStringLiteral("[x] ")
                                                                     : QStringLiteral("[ ] ");
            // A row shows a check box once it has a check state.
            const bool box = item->data(0, Qt::CheckStateRole).isValid();
            rows << (box ? check : QString()) + cells.join(QLatin1Char(','));
        }
        line.Add("rows", rows.join(QLatin1Char('|')));
        line.Add("selected", static_cast<int>(tree->selectedItems().size()));
    }
    if (const auto* tabs = qobject_cast<const QTabWidget*>(&w)) {
        line.Add("current", tabs->currentIndex());
        line.Add("tabs", Joined(tabs->count(), [tabs](int i) { return tabs->tabText(i); }));
    }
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

void AddRanges(Line& line, const QWidget& w) {
    if (const auto* slider = qobject_cast<const QAbstractSlider*>(&w)) {
        line.Add("range",
                 std::to_string(slider->minimum()) + ".." + std::to_string(slider->maximum()));
        line.Add("step",
                 std::to_string(slider->singleStep()) + "/" + std::to_string(slider->pageStep()));
        line.Add("value", slider->value());
        if (slider->orientation() == Qt::Vertical)
            line.Add("vertical", true);
    }
    if (const auto* slider = qobject_cast<const QSlider*>(&w)) {
        if (slider->tickPosition() != QSlider::NoTicks)
            line.Add("ticks", EnumName(slider->tickPosition()) + "/" +
                                  std::to_string(slider->tickInterval()));
    }
    if (const auto* spin = qobject_cast<const QSpinBox*>(&w)) {
        line.Add("range", std::to_string(spin->minimum()) + ".." + std::to_string(spin->maximum()));
        line.Add("step", spin->singleStep());
        line.Add("value", spin->value());
    }
    if (const auto* spin = qobject_cast<const QDoubleSpinBox*>(&w)) {
        std::ostringstream range;
        range << spin->minimum() << ".." << spin->maximum();
        line.Add("range", range.str());
        line.Add("step", spin->singleStep());
        line.Add("decimals", spin->decimals());
        line.Add("value", spin->value());
    }
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(&w)) {
        if (qobject_cast<const QSpinBox*>(&w) == nullptr &&
            qobject_cast<const QDoubleSpinBox*>(&w) == nullptr)
            line.Add("text", spin->text());
        if (spin->isReadOnly())
            line.Add("readonly", true);
        if (spin->buttonSymbols() == QAbstractSpinBox::NoButtons)
            line.Add("buttons", false);
        const auto* edit = spin->findChild<QLineEdit*>(QStringLiteral("qt_spinbox_lineedit"));
        if (edit != nullptr && edit->focusPolicy() != spin->focusPolicy())
            line.Add("editfocus", EnumName(edit->focusPolicy()));
    }
}

void AddButtons(Line& line, const QWidget& w) {
    if (const auto* tool = qobject_cast<const QToolButton*>(&w)) {
        line.Add("popup", EnumName(tool->popupMode()));
        if (tool->menu() != nullptr)
            line.Add("menu", PathOf(tool->menu(), tool->window()) == ""
                                 ? std::string("1")
                                 : PathOf(tool->menu(), tool->window()));
        if (tool->defaultAction() != nullptr)
            line.Add("action", tool->defaultAction()->objectName());
    }
    if (const auto* push = qobject_cast<const QPushButton*>(&w)) {
        line.Add("default", push->isDefault());
        line.Add("autodefault", push->autoDefault());
        if (push->menu() != nullptr)
            line.Add("menu", true);
    }
}

// The colours a widget's own palette gives other than the application's.
void AddColours(Line& line, const QWidget& w) {
    const QPalette own = w.palette();
    const QPalette standard = QApplication::palette(&w);
    const std::pair<const char*, QPalette::ColorRole> roles[] = {
        {"window", QPalette::Window}, {"windowtext", QPalette::WindowText},
        {"base", QPalette::Base},     {"text", QPalette::Text},
        {"button", QPalette::Button}, {"buttontext", QPalette::ButtonText},
    };
    for (const auto& [name, role] : roles) {
        const QColor colour = own.color(QPalette::Active, role);
        if (colour != standard.color(QPalette::Active, role))
            line.Add(name, colour.name().toStdString());
    }
}

std::string WidgetLine(const QWidget& w, const QWidget& window) {
    Line line;
    line.Add("class", std::string(w.metaObject()->className()));
    line.Add("enabled", w.isEnabled());
    if (&w != &window)
        line.Add("visible", VisibleIn(w, window));
    if (&w == &window) {
        line.Add("title", w.windowTitle());
        const Qt::WindowFlags flags = w.windowFlags();
        if (flags.testFlag(Qt::FramelessWindowHint))
            line.Add("frameless", true);
        if (flags.testFlag(Qt::WindowMinimizeButtonHint))
            line.Add("minimize", true);
        if (flags.testFlag(Qt::WindowMaximizeButtonHint))
            line.Add("maximize", true);
    }
    AddTexts(line, w);
    if (!w.toolTip().isEmpty())
        line.Add("tooltip", w.toolTip());
    line.Add("focus", EnumName(w.focusPolicy()));
    AddRanges(line, w);
    AddButtons(line, w);
    if (w.minimumSize() != QSize(0, 0))
        line.Add("min", SizeText(w.minimumSize()));
    if (w.maximumSize() != QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX))
        line.Add("max", SizeText(w.maximumSize()));
    if (w.testAttribute(Qt::WA_SetPalette))
        AddColours(line, w);
    const QWidget* parent = w.parentWidget();
    // Widgets that place their own children (a spin box its edit) leave them out too.
    if (&w != &window && !w.isWindow() && parent != nullptr && !QtInternal(parent) &&
        qobject_cast<const QAbstractSpinBox*>(parent) == nullptr &&
        (parent->layout() == nullptr || !LayoutHolds(parent->layout(), &w))) {
        const QRect g = w.geometry();
        line.Add("geometry", std::to_string(g.x()) + "," + std::to_string(g.y()) + " " +
                                 std::to_string(g.width()) + "x" + std::to_string(g.height()));
    }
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
    if (!a.shortcut().isEmpty())
        line.Add("shortcut", a.shortcut().toString(QKeySequence::PortableText));
    if (a.menu() != nullptr)
        line.Add("menu", true);
    return line.Text();
}

std::filesystem::path ReferencePath(const std::string& reference) {
    return std::filesystem::path(LM_SOURCE_DIR) / "tests" / reference;
}

bool UpdateRequested() {
    const char* flag = std::getenv("LM_UPDATE_WIDGET_STATES");
    return flag != nullptr && std::string(flag) == "1";
}

} // namespace

std::vector<std::string> WidgetStateLines(const QWidget& window) {
    std::vector<std::pair<std::string, std::string>> entries;
    entries.emplace_back(".", WidgetLine(window, window));
    for (const QObject* object : window.findChildren<QObject*>()) {
        if (object->objectName().isEmpty() || QtInternal(object))
            continue;
        if (const auto* w = qobject_cast<const QWidget*>(object))
            entries.emplace_back(PathOf(w, &window), WidgetLine(*w, window));
        else if (const auto* a = qobject_cast<const QAction*>(object))
            entries.emplace_back(PathOf(a, &window), ActionLine(*a));
    }
    std::map<std::string, int> seen;
    std::vector<std::string> lines;
    for (auto& [path, states] : entries) {
        const int n = ++seen[path];
        lines.push_back(path + (n > 1 ? "#" + std::to_string(n) : "") + ":" + states);
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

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
        for (const Substitution& s : substitutions)
            line = std::regex_replace(line, std::regex(s.pattern), s.replacement);
    }
    std::sort(now.begin(), now.end());
    const std::filesystem::path file = ReferencePath(reference);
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
    std::sort(kept.begin(), kept.end());
    if (kept == now)
        return ::testing::AssertionSuccess();
    std::vector<std::string> gone, added;
    std::set_difference(kept.begin(), kept.end(), now.begin(), now.end(), std::back_inserter(gone));
    std::set_difference(now.begin(), now.end(), kept.begin(), kept.end(),
                        std::back_inserter(added));
    // Each line of the reference beside the line of the same path now.
    std::map<std::string, std::pair<std::vector<std::string>, std::vector<std::string>>> byPath;
    auto pathOf = [](const std::string& line) { return line.substr(0, line.find(':')); };
    for (const std::string& line : gone)
        byPath[pathOf(line)].first.push_back(line);
    for (const std::string& line : added)
        byPath[pathOf(line)].second.push_back(line);
    auto failure = ::testing::AssertionFailure();
    failure << "widget states differ from " << file
            << " (LM_UPDATE_WIDGET_STATES=1 rewrites it):\n";
    for (const auto& [path, lines] : byPath) {
        for (const std::string& line : lines.first)
            failure << "- " << line << "\n";
        for (const std::string& line : lines.second)
            failure << "+ " << line << "\n";
    }
    return failure;
}

} // namespace lm::test
