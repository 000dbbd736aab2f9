/*
 * Runs a modal text editor that loads a text object or a plain string into its widgets and writes
 * the result back only after OK. The Edit functions at the end each build a dialog, fill it, run
 * it through the ui service and then copy out. FillObject and FillValue check the line buttons
 * first, call btSingleClick(nullptr) to bring the height, the Enter handling and the enabled
 * buttons in line with them, and load the text last through FillText. A text change recolours the
 * data fields, and the field menu and the field dialog share one field list.
 */
#include "editor/dialogs/dlgEditText.h"

#include "editor/dialogs/DataFieldEditing.h"
#include "editor/dialogs/DialogGlyphs.h"
#include "editor/dialogs/DialogSizing.h"
#include "engine/common/TabRecords.h"
#include "engine/common/Translate.h"
#include "engine/controls/TjuRotateLabel.h"
#include "platform/text/Cp1252.h"
#include "platform/ui/UiService.h"
#include "ui_dlgEditText.h"

#include <QAction>
#include <QButtonGroup>
#include <QKeyEvent>
#include <QMenu>
#include <QTextEdit>
#include <algorithm>

namespace lm::editor {
namespace {

constexpr int kSingleLineHeight = 121;
constexpr int kMultiLineHeight = 360;

} // namespace

TdlgEditText::TdlgEditText(QWidget* owner)
    : QDialog(owner), ui_(std::make_unique<Ui::TdlgEditText>()) {
    ui_->setupUi(this);
    re = ui_->re;
    ToolBar5 = ui_->ToolBar5;
    btCombo = ui_->btCombo;
    ToolBar1 = ui_->ToolBar1;
    btSingle = ui_->btSingle;
    btMulti = ui_->btMulti;
    btAutoFontShrink = ui_->btAutoFontShrink;
    btTop = ui_->btTop;
    btMiddle = ui_->btMiddle;
    btBottom = ui_->btBottom;
    btOK = ui_->btOK;
    btCancel = ui_->btCancel;
    FitMinimumToLayout(*this);

    btCombo->setIcon(DialogGlyph("DataField"));
    btSingle->setIcon(DialogGlyph("TextSingleLine"));
    btMulti->setIcon(DialogGlyph("TextMultiLine"));
    btAutoFontShrink->setIcon(DialogGlyph("TextShrink"));
    btTop->setIcon(DialogGlyph("AlignTop"));
    btMiddle->setIcon(DialogGlyph("AlignMiddle"));
    btBottom->setIcon(DialogGlyph("AlignBottom"));

    // Button groups are exclusive by default, so checking one button unchecks its partners; later
    // code just checks the wanted one.
    lineGroup_ = new QButtonGroup(this);
    lineGroup_->addButton(btSingle);
    lineGroup_->addButton(btMulti);
    btSingle->setChecked(true);
    alignGroup_ = new QButtonGroup(this);
    alignGroup_->addButton(btTop, 0);
    alignGroup_->addButton(btMiddle, 1);
    alignGroup_->addButton(btBottom, 2);
    btTop->setChecked(true);

    pmFields = new QMenu(this);
    pmFields->setObjectName("pmFields");
    Dummy1 = pmFields->addAction("Dummy");
    Dummy1->setObjectName("Dummy1");
    Dummy1->setVisible(false);

    // The filter sits on re itself because key presses reach the text edit, while mouse events go
    // to its viewport.
    re->installEventFilter(this);
    connect(re, &QTextEdit::textChanged, this, [this] { reChange(); });
    // The signal gives the point in viewport coordinates, so it must be mapped from the viewport
    // and not from re or the dialog.
    connect(re, &QWidget::customContextMenuRequested, this,
            [this](QPoint at) { pmFields->exec(re->viewport()->mapToGlobal(at)); });
    connect(btCombo, &QToolButton::clicked, this, [this] { btComboClick(); });
    connect(btSingle, &QToolButton::clicked, this, [this] { btSingleClick(btSingle); });
    connect(btMulti, &QToolButton::clicked, this, [this] { btSingleClick(btMulti); });
    connect(btAutoFontShrink, &QToolButton::clicked, this, [this] { btAutoFontShrinkClick(); });
    for (QToolButton* button : {btTop, btMiddle, btBottom})
        connect(button, &QToolButton::clicked, this, [this, button] { btTopClick(button); });
    connect(btOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    FormCreate();
}

// Defined here because the unique_ptr needs the complete Ui class to delete it, and the header
// only declares that class.
TdlgEditText::~TdlgEditText() = default;

void TdlgEditText::FormCreate() {
    TranslateForm(this, "Dummy1");
}

// Returning true swallows the key, so no line break gets into a one-line text. Modifiers are not
// looked at: Shift+Enter also presses OK.
bool TdlgEditText::eventFilter(QObject* watched, QEvent* event) {
    if (watched == re && event->type() == QEvent::KeyPress && !wantReturns_) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Without new lines Enter is the dialog's: the default button.
            btOK->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TdlgEditText::SetAutoFontShrink(bool on) {
    // The tag and the check mark are set together here; btAutoFontShrinkClick relies on the tag to
    // know the state before the click.
    autoFontShrinkTag_ = on ? 1 : 0;
    btAutoFontShrink->setChecked(on);
}

void TdlgEditText::FillText(const AnsiString& text, const AnsiString& fieldList, bool selectAll) {
    re->setPlainText(RecordTextToEditText(text));
    fieldList_ = fieldList;
    HighlightDataFields(*re);
    if (selectAll)
        re->selectAll();
    // actions() returns a copy of the list, so deleting items inside the loop does not disturb it.
    // A deleted action leaves the menu by itself, which lets a second fill start from Dummy1
    // alone.
    for (QAction* item : pmFields->actions())
        if (item != Dummy1)
            delete item;
    for (const AnsiString& field : SplitTabItems(fieldList)) {
        QAction* item = pmFields->addAction(AnsiToQString(field));
        item->setData(AnsiToQString(field));
        connect(item, &QAction::triggered, this, [this, item] { Dummy1Click(item); });
    }
}

void TdlgEditText::FillObject(const TjuRotateLabel& control, const AnsiString& record,
                              const AnsiString& fieldList, bool selectAll) {
    // The alignment buttons are set only for several lines; for a single line they keep their
    // state, since CopyToObject then stores tlTop anyway.
    if (control.WordWrap()) {
        btMulti->setChecked(true);
        const TTextLayout layout = control.Layout();
        (layout == tlCenter ? btMiddle : layout == tlBottom ? btBottom : btTop)->setChecked(true);
    } else {
        btSingle->setChecked(true);
    }
    // Just the exact text "1" turns shrinking on; "0" or any other value leaves it off.
    SetAutoFontShrink(GetTabValue("afs", record) == "1");
    btSingleClick(nullptr);
    FillText(control.Caption(), fieldList, selectAll);
}

void TdlgEditText::CopyToObject(TjuRotateLabel& control, AnsiString& record) const {
    const bool multi = btMulti->isChecked();
    control.SetWordWrap(multi);
    TTextLayout layout = tlTop;
    if (multi && btMiddle->isChecked())
        layout = tlCenter;
    else if (multi && btBottom->isChecked())
        layout = tlBottom;
    control.SetLayout(layout);
    // The check mark is read even when the button is disabled for several lines, so a shrink
    // setting survives a change to several lines and back.
    record = SetTabValue("afs", btAutoFontShrink->isChecked() ? "1" : "0", record, '\t');
    control.SetCaption(Text());
}

void TdlgEditText::FillValue(const AnsiString& text, const AnsiString& fieldList, bool multiLine,
                             bool selectAll) {
    if (multiLine) {
        btMulti->setChecked(true);
        btTop->setChecked(true);
    } else {
        btSingle->setChecked(true);
    }
    SetAutoFontShrink(false);
    btSingleClick(nullptr);
    ToolBar1->hide();
    FillText(text, fieldList, selectAll);
}

AnsiString TdlgEditText::Text() const {
    AnsiString text = EditTextToRecordText(re->toPlainText());
    // The size test comes first because size() - 2 would wrap around on a shorter text. Only one
    // break goes: "A\r\n\r\n" becomes "A\r\n".
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0)
        text.resize(text.size() - 2);
    return text;
}

// With a null sender the buttons stay as they are and only the dependent state is refreshed, which
// is how the fill methods use it after checking a button.
void TdlgEditText::btSingleClick(QToolButton* sender) {
    if (sender == btSingle || sender == btMulti)
        sender->setChecked(true);
    const bool single = btSingle->isChecked();
    wantReturns_ = !single;
    // The fixed heights are lower bounds in effect: if the layout needs 150, a single-line dialog
    // gets 150 and not 121.
    resize(width(), std::max(single ? kSingleLineHeight : kMultiLineHeight, minimumHeight()));
    btAutoFontShrink->setEnabled(single);
    for (QToolButton* button : {btTop, btMiddle, btBottom})
        button->setEnabled(!single);
    re->viewport()->update();
}

void TdlgEditText::btAutoFontShrinkClick() {
    // The new state comes from the tag and not from the check mark, which the click itself may
    // already have flipped.
    SetAutoFontShrink(autoFontShrinkTag_ == 0);
}

void TdlgEditText::btTopClick(QToolButton* sender) {
    // A sender outside the group has id -1, for which the group returns no button, so nothing
    // changes.
    if (QAbstractButton* button = alignGroup_->button(alignGroup_->id(sender)))
        button->setChecked(true);
}

void TdlgEditText::reChange() {
    HighlightDataFields(*re);
}

void TdlgEditText::btComboClick() {
    InsertOrEditDataField(fieldList_, *re);
}

void TdlgEditText::Dummy1Click(QAction* item) {
    if (item)
        ReplaceDataFieldAtCaret(QStringToAnsi(item->data().toString()), *re);
}

bool EditTextObjectEx(TjuRotateLabel& control, AnsiString& record, const AnsiString& fieldList,
                      bool selectAll) {
    TdlgEditText dialog;
    dialog.FillObject(control, record, fieldList, selectAll);
    if (ui::Ui().ExecModal(dialog) != QDialog::Accepted)
        return false;
    // The control and the record are first touched here, after OK; FillObject takes both as const.
    dialog.CopyToObject(control, record);
    return true;
}

bool EditTextObject(TjuRotateLabel& control, AnsiString& record, const AnsiString& fieldList) {
    return EditTextObjectEx(control, record, fieldList, false);
}

bool EditTextValue(AnsiString& text, const AnsiString& fieldList, bool multiLine, bool selectAll) {
    TdlgEditText dialog;
    dialog.FillValue(text, fieldList, multiLine, selectAll);
    if (ui::Ui().ExecModal(dialog) != QDialog::Accepted)
        return false;
    text = dialog.Text();
    return true;
}

} // namespace lm::editor
