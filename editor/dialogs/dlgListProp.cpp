/*
 * Edits the list layout's settings: Fill puts them into the controls, handlers keep dependent
 * controls and the two font samples in step, and CopyBack writes everything back after an accepted
 * dialog. Columns are rows of lvCol, field in column 0 and width in column 1, and are stored as
 * two parallel TAB lists. Several signals used here fire only for user actions, so Fill calls the
 * matching handlers itself once the controls are loaded. updating_ holds back the table handler
 * while code refills its combo.
 */
#include "editor/dialogs/dlgListProp.h"
#include "editor/dialogs/MeasureInput.h"

#include "editor/dialogs/DialogText.h"
#include "editor/dialogs/SheetGeometry.h"
#include "editor/dialogs/TableFileList.h"
#include "editor/dialogs/dlgEditCol.h"
#include "editor/properties/ColorCombo.h"
#include "engine/common/Colors.h"
#include "engine/common/ControlHelpers.h"
#include "engine/common/Paths.h"
#include "engine/common/StringHelpers.h"
#include "engine/common/Translate.h"
#include "engine/images/BitmapOpsColors.h"
#include "engine/layout/DataFieldTables.h"
#include "engine/layout/LayoutRecordsFile.h"
#include "platform/sys/PathMapping.h"
#include "platform/text/Cp1252.h"
#include "platform/text/FloatFormat.h"
#include "platform/text/Locale.h"
#include "platform/text/NumberText.h"
#include "platform/text/Rounding.h"
#include "platform/ui/UiService.h"

#include "ui_dlgListProp.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPainter>
#include <optional>

namespace lm::editor {

namespace {

AnsiString Text(const QLineEdit* edit) {
    return QStringToAnsi(edit->text());
}

AnsiString Trimmed(const QComboBox* combo) {
    return QStringToAnsi(combo->currentText().trimmed());
}

void SetText(QLineEdit* edit, const AnsiString& text) {
    edit->setText(AnsiToQString(text));
}

// For the margins, which MeasureBoxes lets the user leave empty.
AnsiString ZeroIfEmpty(const AnsiString& text) {
    return text.empty() ? AnsiString("0") : text;
}

// The items of a text in which each is followed by TAB (the last TAB may be missing).
AnsiStringList TabItems(const AnsiString& text) {
    // "A", TAB, "B" gives two items with or without a TAB at the end, because the loop stops once
    // start reaches the end of the text. Two TABs in a row give an empty item between them, which
    // keeps positions in line with a parallel list. An empty text gives no items.
    AnsiStringList items;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t tab = text.find('\t', start);
        if (tab == AnsiString::npos) {
            items.push_back(text.substr(start));
            break;
        }
        items.push_back(text.substr(start, tab - start));
        start = tab + 1;
    }
    return items;
}

// The colour names of the list dialog's boxes, then the custom entry.
AnsiStringList ListColorItems() {
    // The order is fixed: a name's position is the index StdColorFromIndex looks up. The sixteen
    // names take 0 to 15, so the custom entry lands at 16, which kListCustomColorIndex has to
    // match.
    AnsiStringList items;
    for (const char* name :
         {"Svart", "Mörkröd", "Mörkgrön", "Olivgrön", "Mörkblå", "Lila", "Mörk turkos", "Mörkgrå",
          "Ljusgrå", "Röd", "Grön", "Gul", "Blå", "Magenta", "Turkos", "Vit"})
        items.push_back(Sv(name));
    items.push_back(Translate("Other color", Sv("Annan färg")) + "...");
    return items;
}

// The size of a font-size text when it is a whole number.
std::optional<int> WholeSize(const QComboBox* size) {
    std::int32_t value = 0;
    // A size such as "10,5", an empty box or a half-typed text gives no value here, and the sample
    // then keeps its last size. CopyBack does not use this function and rounds fractions instead.
    if (!TryStrToInt(QStringToAnsi(size->currentText().trimmed()), value) || value <= 0)
        return std::nullopt;
    return value;
}

} // namespace

// An index outside the table gives black. That covers -1, which a combo reports when nothing is
// selected.
gfx::Color StdColorFromIndex(int index) {
    if (index < 0 || index >= int(StdColors.size()))
        return gfx::kBlack;
    return StdColors[std::size_t(index)];
}

int StdColorIndex(gfx::Color colour) {
    return IndexOfStdColor(colour);
}

TdlgListProp::TdlgListProp(QWidget* parent)
    : QDialog(parent), form_(new Ui::TdlgListProp), hostFolder_(ExeDir()) {
    form_->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // clicked fires for the user only, not for setChecked. So when SetPageSizeEdits checks an A4
    // button, rbA4PortraitClick does not run and replace the formatted "210,00" with "210".
    for (QRadioButton* rb : {form_->rbA4Portrait, form_->rbA4Landscape, form_->rbOther})
        connect(rb, &QRadioButton::clicked, this, [this] { rbA4PortraitClick(); });
    // The handler reads a table file. Without the test, clearing and refilling the combo in Fill
    // could load tables the user never chose.
    connect(form_->cbTable, &QComboBox::currentTextChanged, this, [this] {
        if (!updating_)
            cbTableChange();
    });
    for (QRadioButton* rb : {form_->rbColVariable, form_->rbColFixed})
        connect(rb, &QRadioButton::clicked, this, [this] { rbColVariableClick(); });
    connect(form_->btNew, &QToolButton::clicked, this, [this] { btNewClick(); });
    connect(form_->btEdit, &QToolButton::clicked, this, [this] { btEditClick(); });
    connect(form_->btDelete, &QToolButton::clicked, this, [this] { btDeleteClick(); });
    connect(form_->lvCol, &QTreeWidget::itemSelectionChanged, this, [this] { lvColSelectItem(); });
    // Goes through the button because click() does nothing while a button is disabled, so a
    // double-click cannot edit when btEdit is off.
    connect(form_->lvCol, &QTreeWidget::itemDoubleClicked, this,
            [this] { form_->btEdit->click(); });
    connect(form_->cbColFontName, &QComboBox::currentTextChanged, this,
            [this] { cbColFontNameChange(); });
    connect(form_->cbColFontSize, &QComboBox::currentTextChanged, this,
            [this] { cbColFontSizeChange(); });
    connect(form_->btColFontBold, &QToolButton::toggled, this, [this] { btColFontBoldClick(); });
    connect(form_->btColFontItalic, &QToolButton::toggled, this, [this] { btColFontBoldClick(); });
    connect(form_->cbRowFontName, &QComboBox::currentTextChanged, this,
            [this] { cbRowFontNameChange(); });
    connect(form_->cbRowFontSize, &QComboBox::currentTextChanged, this,
            [this] { cbRowFontSizeChange(); });
    connect(form_->btRowFontBold, &QToolButton::toggled, this, [this] { btRowFontBoldClick(); });
    connect(form_->btRowFontItalic, &QToolButton::toggled, this, [this] { btRowFontBoldClick(); });
    // activated fires for a user's choice, even of the entry already selected. So the custom entry
    // can be chosen again to change its colour, and setting the index from code opens no colour
    // dialog.
    connect(form_->cbColFontColor, &QComboBox::activated, this, [this] { cbColFontColorChange(); });
    connect(form_->cbRowFontColor, &QComboBox::activated, this, [this] { cbRowFontColorChange(); });
    connect(form_->cbLinesColor, &QComboBox::activated, this, [this] { cbLinesColorChange(); });
    connect(form_->btOK, &QPushButton::clicked, this, [this] { btOKClick(); });
    connect(form_->btCancel, &QPushButton::clicked, this, &QDialog::reject);
    FormCreate();
    // The form's initial button choices raised no signal to the handlers, so both are run once to
    // set the enabled states.
    rbA4PortraitClick();
    rbColVariableClick();
}

TdlgListProp::~TdlgListProp() = default;

void TdlgListProp::FormCreate() {
    TranslateForm(this);
    const AnsiStringList items = ListColorItems();
    // The three boxes share one item list and one draw routine. What differs is each box's Hint,
    // which holds its custom colour as hex text and starts as black.
    for (ColorCombo* box : {form_->cbLinesColor, form_->cbColFontColor, form_->cbRowFontColor}) {
        box->SetItems(items);
        // Room for the sixteen colours and the custom entry without scrolling.
        box->setMaxVisibleItems(17);
        box->SetHint("000000");
        box->SetDrawItem(cbColFontColorDrawItem);
        box->setCurrentIndex(0);
    }
}

// A standard colour is known by its index alone, while the custom entry takes its colour from the
// box's Hint. A box with no selection gives black.
gfx::Color TdlgListProp::ListColor(const ColorCombo& box) {
    const int index = box.currentIndex();
    if (index == kListCustomColorIndex)
        return HintColor(box.Hint());
    return StdColorFromIndex(index);
}

void TdlgListProp::SetListColor(ColorCombo& box, gfx::Color colour) {
    // A colour outside the standard table goes into the Hint and selects the custom entry. A
    // standard colour leaves the Hint alone, so the previous custom colour is still there if that
    // entry is chosen again.
    const int index = StdColorIndex(colour);
    if (index >= 0) {
        box.setCurrentIndex(index);
    } else {
        box.SetHint(ColorToHex(std::int32_t(colour)));
        box.setCurrentIndex(kListCustomColorIndex);
    }
    // Going from one custom colour to another leaves the index unchanged, so the box is told to
    // repaint.
    box.update();
}

void TdlgListProp::cbColFontColorDrawItem(ColorCombo& box, QPainter& painter, int index,
                                          const QRect& rect, bool selected) {
    FillColorItem(box, painter, rect, selected);
    // The custom entry has two looks. In the drop-down list, where sixteen entries stand above it,
    // it shows its text; with a rectangle that starts near the top edge, as in the closed box, it
    // shows a swatch of the Hint's colour.
    if (index == kListCustomColorIndex && rect.top() >= 11) {
        DrawColorItemText(box, painter, rect, selected, box.ItemText(index));
        return;
    }
    const gfx::Color fill =
        index == kListCustomColorIndex ? HintColor(box.Hint()) : StdColorFromIndex(index);
    painter.setPen(QPen(box.palette().color(QPalette::Button), 0));
    painter.setBrush(ToQColor(fill));
    // An outlined rectangle in Qt reaches one pixel further right and down than its size. Taking 2
    // off those sides therefore leaves the same one-pixel margin all round.
    painter.drawRect(rect.adjusted(1, 1, -2, -2));
}

// An A4 choice sets both size edits and the matching orientation entry, 1 for portrait and 2 for
// landscape. With rbOther the values stay, so the user starts from the size last shown.
void TdlgListProp::rbA4PortraitClick() {
    {
        const bool was = updating_;
        updating_ = true;
        if (form_->rbA4Portrait->isChecked()) {
            form_->eWidth->setText("210");
            form_->eHeight->setText("297");
            form_->cbOrient->setCurrentIndex(1);
        } else if (form_->rbA4Landscape->isChecked()) {
            form_->eWidth->setText("297");
            form_->eHeight->setText("210");
            form_->cbOrient->setCurrentIndex(2);
        }
        updating_ = was;
    }
    EnableSizeEdits();
}

// Kept apart from rbA4PortraitClick so that SetPageSizeEdits can refresh the enabled states
// without the edits being rewritten.
void TdlgListProp::EnableSizeEdits() {
    const bool other = form_->rbOther->isChecked();
    form_->laWidth->setEnabled(other);
    form_->laHeight->setEnabled(other);
    form_->laMM->setEnabled(other);
    SetEditEnabled(form_->eWidth, other);
    SetEditEnabled(form_->eHeight, other);
    SetComboEnabled(form_->cbOrient, other);
}

void TdlgListProp::SetPageSizeEdits(const AnsiString& width, const AnsiString& height) {
    const bool was = updating_;
    updating_ = true;
    // Both sizes get two decimals before they are compared, so "210", "210,0" and "210.00" all
    // count as the same width.
    const AnsiString w = FormatFloat("0.00", StrToFloatAnySep(width));
    const AnsiString h = FormatFloat("0.00", StrToFloatAnySep(height));
    SetText(form_->eWidth, w);
    SetText(form_->eHeight, h);
    // The A4 texts are built with the current decimal separator, to match what FormatFloat
    // produced. With a comma they are "210,00" and "297,00".
    const AnsiString sep(1, DecimalSeparator());
    const AnsiString a4Short = "210" + sep + "00";
    const AnsiString a4Long = "297" + sep + "00";
    if (w == a4Short && h == a4Long) {
        form_->rbA4Portrait->setChecked(true);
        form_->cbOrient->setCurrentIndex(1);
    } else if (w == a4Long && h == a4Short) {
        form_->rbA4Landscape->setChecked(true);
        form_->cbOrient->setCurrentIndex(2);
    } else {
        // The orientation is not touched for other sizes, so the entry Fill selected before this
        // call remains.
        form_->rbOther->setChecked(true);
    }
    updating_ = was;
    EnableSizeEdits(); // the edits keep the formatted size
}

// Makes the lines of the chosen table file the field list that the column dialogs offer. A hidden
// group, an empty name, a table that is not found or a file that cannot be read leaves the
// previous list in place.
void TdlgListProp::cbTableChange() {
    // isHidden looks at the group's own flag. isVisible would be false for as long as the dialog
    // itself is not shown, which is the case when Fill calls this.
    if (form_->gbOther->isHidden())
        return;
    const AnsiString table = QStringToAnsi(form_->cbTable->currentText());
    if (table.empty())
        return;
    const std::optional<std::filesystem::path> file =
        FindTableFile(sys::NativePath(hostFolder_), table);
    if (!file)
        return;
    try {
        if (std::optional<AnsiStringList> lines = LoadTextLines(*file))
            fields_ = std::move(*lines);
    } catch (const LayoutFileError&) {
        // A file beyond the line limits is read as no table: the list stays.
    }
}

// Switches the column list between fixed columns, which can be edited, and variable ones. In
// variable mode the rows stay in the list, italic and greyed, so switching back brings them into
// use again; CopyBack stores none of them in that mode.
void TdlgListProp::rbColVariableClick() {
    const bool fixed = form_->rbColFixed->isChecked();
    QTreeWidget* list = form_->lvCol;
    const bool selected = !list->selectedItems().isEmpty();
    form_->btNew->setEnabled(fixed);
    // Edit and Delete also need a selected row, the same rule as in lvColSelectItem.
    form_->btEdit->setEnabled(fixed && selected);
    form_->btDelete->setEnabled(fixed && selected);
    list->setEnabled(fixed);
    QFont font = list->font();
    font.setItalic(!fixed);
    list->setFont(font);
    QPalette palette = list->palette();
    const QPalette standard = QApplication::palette(list);
    if (fixed) {
        palette.setColor(QPalette::Disabled, QPalette::Text,
                         standard.color(QPalette::Active, QPalette::Text));
        // Without a colour group this sets Base for all of them, which also undoes the disabled
        // background that the other branch sets.
        palette.setColor(QPalette::Base, standard.color(QPalette::Base));
    } else {
        palette.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x80, 0x80));
        palette.setColor(QPalette::Disabled, QPalette::Base,
                         standard.color(QPalette::Active, QPalette::Button));
    }
    list->setPalette(palette);
}

void TdlgListProp::btNewClick() {
    QTreeWidget* list = form_->lvCol;
    AnsiString spec;
    if (list->topLevelItemCount() > 0) {
        const QTreeWidgetItem* last = list->topLevelItem(list->topLevelItemCount() - 1);
        // The last row's field and width are handed over as the starting point for the new column.
        // An empty list has no such row and uses the default variant.
        spec = NewListColumn(fields_, QStringToAnsi(last->text(0)), QStringToAnsi(last->text(1)),
                             this);
    } else {
        spec = NewListColumnDefault(fields_, this);
    }
    if (spec.empty())
        return;
    // The result is the field, a TAB and the width. Without a TAB, substr takes the whole text as
    // the field and the width is left empty.
    const std::size_t tab = spec.find('\t');
    // Creating the item with the list as its parent appends it and gives the list ownership.
    auto* item = new QTreeWidgetItem(list);
    item->setText(0, AnsiToQString(spec.substr(0, tab)));
    item->setText(1, AnsiToQString(tab == AnsiString::npos ? AnsiString() : spec.substr(tab + 1)));
    list->clearSelection();
    list->setCurrentItem(item);
    // Selecting the new row raises the selection signal, which enables Edit and Delete for it.
    item->setSelected(true);
}

void TdlgListProp::btEditClick() {
    QList<QTreeWidgetItem*> selected = form_->lvCol->selectedItems();
    if (selected.isEmpty())
        return;
    QTreeWidgetItem* item = selected.first();
    const AnsiString spec =
        EditListColumn(fields_, QStringToAnsi(item->text(0)), QStringToAnsi(item->text(1)), this);
    // An empty result leaves the row as it was; otherwise both cells are replaced, split as in
    // btNewClick.
    if (spec.empty())
        return;
    const std::size_t tab = spec.find('\t');
    item->setText(0, AnsiToQString(spec.substr(0, tab)));
    item->setText(1, AnsiToQString(tab == AnsiString::npos ? AnsiString() : spec.substr(tab + 1)));
}

void TdlgListProp::btDeleteClick() {
    QTreeWidget* list = form_->lvCol;
    QList<QTreeWidgetItem*> selected = list->selectedItems();
    if (selected.isEmpty())
        return;
    // Deleting a tree item also removes it from its list. The item that is current afterwards gets
    // selected, so repeated clicks on Delete keep working; after the last row there is none.
    delete selected.first();
    if (QTreeWidgetItem* focused = list->currentItem())
        focused->setSelected(true);
    // Run directly so that both buttons are off once the list is empty, whether or not a selection
    // signal came.
    lvColSelectItem();
}

void TdlgListProp::lvColSelectItem() {
    const bool selected = !form_->lvCol->selectedItems().isEmpty();
    const bool fixed = form_->rbColFixed->isChecked();
    form_->btEdit->setEnabled(fixed && selected);
    form_->btDelete->setEnabled(fixed && selected);
}

// Rebuilds the sample's font and text colour from all the controls of its group, so one function
// serves a change to any of them. A size without a whole value leaves the sample's present size.
void TdlgListProp::UpdateSample(QPlainTextEdit* sample, QComboBox* name, QComboBox* size,
                                ColorCombo* colour, QToolButton* bold, QToolButton* italic) {
    QFont font = sample->font();
    font.setFamily(name->currentText());
    if (const std::optional<int> points = WholeSize(size))
        font.setPointSize(*points);
    font.setBold(bold->isChecked());
    font.setItalic(italic->isChecked());
    sample->setFont(font);
    QPalette palette = sample->palette();
    palette.setColor(QPalette::Text, ToQColor(ListColor(*colour)));
    sample->setPalette(palette);
}

// The size, style and colour handlers of the heading font all end here.
void TdlgListProp::cbColFontNameChange() {
    UpdateSample(form_->mFontCol, form_->cbColFontName, form_->cbColFontSize, form_->cbColFontColor,
                 form_->btColFontBold, form_->btColFontItalic);
}

void TdlgListProp::cbColFontSizeChange() {
    cbColFontNameChange();
}

void TdlgListProp::btColFontBoldClick() {
    cbColFontNameChange();
}

// The same for the row font, with its own sample and controls.
void TdlgListProp::cbRowFontNameChange() {
    UpdateSample(form_->mFontRow, form_->cbRowFontName, form_->cbRowFontSize, form_->cbRowFontColor,
                 form_->btRowFontBold, form_->btRowFontItalic);
}

void TdlgListProp::cbRowFontSizeChange() {
    cbRowFontNameChange();
}

void TdlgListProp::btRowFontBoldClick() {
    cbRowFontNameChange();
}

void TdlgListProp::ColorChosen(ColorCombo* box) {
    // For a standard entry the index already says everything. Only the custom entry needs the
    // colour dialog, which starts from the colour in the Hint.
    if (box->currentIndex() != kListCustomColorIndex)
        return;
    ui::ColorRequest request;
    request.initial = HintColor(box->Hint());
    request.fullOpen = true;
    RunColorComboDialog(*box, request);
}

void TdlgListProp::cbColFontColorChange() {
    // The colour dialog has to finish before the sample is drawn, or the sample would show the
    // earlier custom colour.
    ColorChosen(form_->cbColFontColor);
    cbColFontNameChange();
}

void TdlgListProp::cbRowFontColorChange() {
    ColorChosen(form_->cbRowFontColor);
    cbRowFontNameChange();
}

void TdlgListProp::cbLinesColorChange() {
    // The line colour has no sample to refresh.
    ColorChosen(form_->cbLinesColor);
}

void TdlgListProp::FillFont(QComboBox* name, QComboBox* size, ColorCombo* colour, QToolButton* bold,
                            QToolButton* italic, const gfx::Font& font, const AnsiString& sizeText,
                            const AnsiStringList& fonts) {
    name->clear();
    for (const AnsiString& f : fonts)
        name->addItem(AnsiToQString(f));
    SelectComboItem(name, font.Name(), -1);
    // If the layout's font leaves the box empty, the first font offered is taken, so CopyBack does
    // not store an empty name while there are fonts to choose from.
    if (name->currentText().isEmpty() && name->count() > 0)
        name->setCurrentIndex(0);
    SelectComboItem(size, sizeText, -1);
    SetListColor(*colour, font.Color());
    bold->setChecked(font.Bold());
    italic->setChecked(font.Italic());
}

void TdlgListProp::Fill(const ListLayoutSettings& list, const AnsiStringList& tables,
                        const AnsiStringList& fonts) {
    SetText(form_->eTop, list.ListMarginTop);
    SetText(form_->eLeft, list.ListMarginLeft);
    SetText(form_->eBottom, list.ListMarginBottom);
    SetText(form_->eRight, list.ListMarginRight);
    // A stored index outside the combo's entries falls back to entry 0. This has to come before
    // SetPageSizeEdits, which replaces the orientation when the size is A4.
    form_->cbOrient->setCurrentIndex(list.LastOrientationIndex >= 0 &&
                                             list.LastOrientationIndex < form_->cbOrient->count()
                                         ? list.LastOrientationIndex
                                         : 0);
    SetPageSizeEdits(list.ListPageWidth, list.ListPageHeight);

    {
        const bool was = updating_;
        // The combo is refilled under the guard, and cbTableChange is then called once for the
        // table finally selected.
        updating_ = true;
        form_->cbTable->clear();
        for (const AnsiString& name : tables)
            form_->cbTable->addItem(AnsiToQString(name));
        SelectStartTable(form_->cbTable, list.ListTable);
        updating_ = was;
    }
    cbTableChange();

    FillFont(form_->cbColFontName, form_->cbColFontSize, form_->cbColFontColor,
             form_->btColFontBold, form_->btColFontItalic, list.ListHeadFont, list.ListHeadFontSize,
             fonts);
    // Setting the colour box from code raises no activated signal, so the sample is refreshed here
    // after all the heading controls are set.
    cbColFontNameChange();

    form_->lvCol->clear();
    const AnsiStringList columns = TabItems(list.ListColumnFields);
    const AnsiStringList widths = TabItems(list.ListColumnWidths);
    // An empty field list stands for variable columns; any stored field means fixed ones.
    if (!columns.empty()) {
        form_->rbColFixed->setChecked(true);
        for (std::size_t i = 0; i < columns.size(); ++i) {
            auto* item = new QTreeWidgetItem(form_->lvCol);
            item->setText(0, AnsiToQString(columns[i]));
            // The fields decide the number of rows. Three fields with two widths give a third row
            // with an empty width, and surplus widths are ignored.
            item->setText(1, AnsiToQString(i < widths.size() ? widths[i] : AnsiString()));
        }
        // The first row is selected so that Edit and Delete can be used at once.
        form_->lvCol->setCurrentItem(form_->lvCol->topLevelItem(0));
        form_->lvCol->topLevelItem(0)->setSelected(true);
    } else {
        form_->rbColVariable->setChecked(true);
    }
    // setChecked raises no clicked signal, so the enabled states and the look of the list are set
    // by this call.
    rbColVariableClick();

    FillFont(form_->cbRowFontName, form_->cbRowFontSize, form_->cbRowFontColor,
             form_->btRowFontBold, form_->btRowFontItalic, list.ListRowFont, list.ListRowFontSize,
             fonts);
    cbRowFontNameChange();
    if (list.ListRowHeight.empty())
        form_->cbRowHeight->setCurrentIndex(0);
    else
        SelectComboItem(form_->cbRowHeight, list.ListRowHeight, -1);

    form_->ckLinesCol->setChecked(list.ListColumnLines);
    form_->ckLinesRow->setChecked(list.ListRowLines);
    SetListColor(*form_->cbLinesColor, list.ListLineColor);
    SelectComboItem(form_->cbLinesSize, list.ListLineWidth, -1);

    form_->gbOther->setHidden(list.ListTableHidden);
}

// Does no checking of its own, so the caller has to make sure that InputError is empty first, as
// ExecuteListProp does.
void TdlgListProp::CopyBack(ListLayoutSettings& list) const {
    list.ListPageWidth = Text(form_->eWidth);
    list.ListPageHeight = Text(form_->eHeight);
    list.ListMarginTop = ZeroIfEmpty(Text(form_->eTop));
    list.ListMarginLeft = ZeroIfEmpty(Text(form_->eLeft));
    list.ListMarginBottom = ZeroIfEmpty(Text(form_->eBottom));
    list.ListMarginRight = ZeroIfEmpty(Text(form_->eRight));
    list.LastOrientationIndex = form_->cbOrient->currentIndex();
    list.ListTable = QStringToAnsi(form_->cbTable->currentText());
    list.ListHeadFont.SetName(QStringToAnsi(form_->cbColFontName->currentText()));
    list.ListRowFont.SetName(QStringToAnsi(form_->cbRowFontName->currentText()));
    const auto style = [](const QToolButton* bold, const QToolButton* italic) {
        return (bold->isChecked() ? unsigned(gfx::FontBold) : 0u) |
               (italic->isChecked() ? unsigned(gfx::FontItalic) : 0u);
    };
    list.ListHeadFont.SetStyle(style(form_->btColFontBold, form_->btColFontItalic));
    list.ListRowFont.SetStyle(style(form_->btRowFontBold, form_->btRowFontItalic));
    const AnsiString rowSize = Trimmed(form_->cbRowFontSize);
    const AnsiString headSize = Trimmed(form_->cbColFontSize);
    // An empty size box keeps both the stored size text and the font's size.
    if (!rowSize.empty()) {
        list.ListRowFontSize = rowSize;
        // The text keeps its fraction while the font gets a whole size, with halves going to the
        // even number: "10,5" gives 10 and "11,5" gives 12.
        list.ListRowFont.SetSize(int(RoundHalfEven(StrToFloatAnySep(rowSize))));
    }
    if (!headSize.empty()) {
        list.ListHeadFontSize = headSize;
        list.ListHeadFont.SetSize(int(RoundHalfEven(StrToFloatAnySep(headSize))));
    }
    list.ListLineColor = ListColor(*form_->cbLinesColor);
    list.ListHeadFont.SetColor(ListColor(*form_->cbColFontColor));
    list.ListRowFont.SetColor(ListColor(*form_->cbRowFontColor));
    list.ListRowHeight.clear();
    list.ListColumnLines = form_->ckLinesCol->isChecked();
    list.ListRowLines = form_->ckLinesRow->isChecked();
    const AnsiString lineWidth = Trimmed(form_->cbLinesSize);
    // The line width may be left empty in the dialog and is then stored as 0,25.
    list.ListLineWidth = lineWidth.empty() ? AnsiString("0,25") : lineWidth;
    // Both lists are emptied first and stay empty for variable columns, which is what Fill reads
    // as that mode.
    list.ListColumnFields.clear();
    list.ListColumnWidths.clear();
    if (form_->rbColFixed->isChecked()) {
        for (int i = 0; i < form_->lvCol->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = form_->lvCol->topLevelItem(i);
            // A TAB follows every entry, also an empty width, so the same position in both lists
            // belongs to the same column.
            list.ListColumnFields += QStringToAnsi(item->text(0)) + "\t";
            list.ListColumnWidths += QStringToAnsi(item->text(1)) + "\t";
        }
    }
    // Comes last because it works from the settings stored above.
    list.ListPrintRect = DeriveListPrintRect(list, 1.0);
}

std::vector<MeasureBox> TdlgListProp::MeasureBoxes() const {
    // Margins and the line width may be zero or empty. The font sizes below may be empty too, but
    // a size that is given must be above zero.
    const auto margin = [](QWidget* box) {
        return MeasureBox{box, MeasureRange::NotNegative, true};
    };
    // The order counts: FirstMeasureError reports the first box that fails, so the page size comes
    // before the margins, and those before the widths and font sizes.
    return {{form_->eWidth},
            {form_->eHeight},
            margin(form_->eTop),
            margin(form_->eLeft),
            margin(form_->eBottom),
            margin(form_->eRight),
            margin(form_->cbLinesSize),
            {form_->cbColFontSize, MeasureRange::Positive, true},
            {form_->cbRowFontSize, MeasureRange::Positive, true}};
}

AnsiString TdlgListProp::InputError() const {
    return FirstMeasureError(MeasureBoxes());
}

void TdlgListProp::btOKClick() {
    // Tests the same boxes as InputError, so the dialog does not close on input that
    // ExecuteListProp would then refuse.
    if (CheckMeasureBoxes(MeasureBoxes()))
        accept();
}

bool ExecuteListProp(const AnsiString& fields, QWidget* owner) {
    TdlgListProp dialog(owner);
    // Goes in before Fill, because Fill may load the selected table's lines as the field list
    // instead.
    dialog.SetFieldList(TabItems(fields));
    AnsiStringList fonts;
    for (const QString& family : QFontDatabase::families())
        fonts.push_back(QStringToAnsi(family));
    // A reference to the shared layout, not a copy, so it must not be written before the dialog
    // was accepted and its input tested.
    ListLayoutSettings& list = ListLayout();
    dialog.Fill(list, ListTableFiles(ExeDir(), "*.tab"), fonts);
    if (ui::Ui().ExecModal(dialog) != QDialog::Accepted || !dialog.InputError().empty())
        return false;
    dialog.CopyBack(list);
    return true;
}

} // namespace lm::editor
