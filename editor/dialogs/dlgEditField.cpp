/*
 * Lets the user pick a data field and describe its format, either as a start and count of
 * characters or as a date picture, and turns the choice into a reference text. Fill loads the
 * controls and keeps the given format; Result returns that same format until a format control has
 * been changed, and builds a new one from the controls after that. The flags filling_ and
 * formatTouched_ carry this distinction, since some control signals fire for program changes as
 * well as for the user's. ParseFormat and FormatFromControls translate between text and controls,
 * but not every text survives the round trip.
 */
#include "editor/dialogs/dlgEditField.h"

#include "editor/dialogs/DialogSizing.h"
#include "editor/dialogs/DialogText.h"
#include "engine/common/ControlHelpers.h"
#include "engine/common/TabRecords.h"
#include "engine/common/Translate.h"
#include "platform/text/CaseRules.h"
#include "platform/text/Cp1252.h"
#include "platform/text/DateTime.h"
#include "platform/text/NumberText.h"
#include "platform/ui/UiService.h"
#include "ui_dlgEditField.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <cstdint>
#include <cstdlib>

namespace lm::editor {
namespace {

// One entry of the date-code menu. The name becomes the action's object name and the code is the
// text it inserts; an empty code is what marks a separator.
struct DateFormatItem {
    const char* name;
    const char* caption; // UTF-8; empty for the separator
    const char* code;
};

constexpr DateFormatItem kDateFormatItems[] = {
    {"miDateFormat_yy", "yy - År som 2 siffror", "yy"},
    {"miDateFormat_yyyy", "yyyy - År som 4 siffror", "yyyy"},
    {"miDateFormat_m", "m - Månad som siffra", "m"},
    {"miDateFormat_mm", "mm - Månad som 2 siffror", "mm"},
    {"miDateFormat_mmm", "mmm - Månad som kort text", "mmm"},
    {"miDateFormat_mmmm", "mmmm - Månad som text", "mmmm"},
    {"miDateFormat_d", "d - Dag som siffra", "d"},
    {"miDateFormat_dd", "dd - Dag som 2 siffror", "dd"},
    {"miDateFormat_ddd", "ddd - Dag som kort text", "ddd"},
    {"miDateFormat_dddd", "dddd - Dag som text", "dddd"},
    {"miDateFormat_ddddd", "ddddd - Standarddatum", "ddddd"},
    {"miDateFormat_dddddd", "dddddd - Långt datum", "dddddd"},
    {"N1", "", ""},
    {"miDateFormat_h", "h - Timme", "h"},
    {"miDateFormat_hh", "hh - Timme som 2 siffror", "hh"},
    {"miDateFormat_n", "n - Minut", "n"},
    {"miDateFormat_nn", "nn - Minut som 2 siffror", "nn"},
    {"miDateFormat_s", "s - Sekund", "s"},
    {"miDateFormat_ss", "ss - Sekund som 2 siffror", "ss"},
    {"miDateFormat_t", "t - Standardtid", "t"},
    {"miDateFormat_tt", "tt - Lång tid", "tt"},
};

// Item indexes of cbDirection; the order of the items in the form must match.
enum DirectionItem { dirStart = 0, dirEnd = 1 };

// A whole decimal number with an optional sign, in 32 bits.
bool ReadWholeNumber(const AnsiString& text, std::int64_t& value) {
    // The number is read in 32 bits but handed on in 64, so the caller can add two of them or take
    // the size of -2147483648 without overflow. On failure value is left alone.
    std::int32_t number = 0;
    if (!IsInteger(text) || !TryStrToInt(text, number))
        return false;
    value = number;
    return true;
}

} // namespace

TdlgEditField::TdlgEditField(QWidget* owner)
    : QDialog(owner), ui_(std::make_unique<Ui::TdlgEditField>()) {
    ui_->setupUi(this);
    laDatafield = ui_->laDatafield;
    cbFields = ui_->cbFields;
    gbFormat = ui_->gbFormat;
    rbText = ui_->rbText;
    laDirection = ui_->laDirection;
    cbDirection = ui_->cbDirection;
    laStartPosition = ui_->laStartPosition;
    udStart = ui_->udStart;
    laNumberOfFigures = ui_->laNumberOfFigures;
    udCount = ui_->udCount;
    rbDate = ui_->rbDate;
    laFormat = ui_->laFormat;
    cbDateFormat = ui_->cbDateFormat;
    btOK = ui_->btOK;
    btCancel = ui_->btCancel;
    // The up-downs' edit fields are the form's edits.
    edStart = udStart->findChild<QLineEdit*>();
    edStart->setObjectName("edStart");
    edCount = udCount->findChild<QLineEdit*>();
    edCount->setObjectName("edCount");
    // Needs the control pointers set above, as it attaches the menu to cbDateFormat and its line
    // edit.
    BuildDateFormatMenu();
    FitMinimumToLayout(*this);

    connect(btOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Clicked fires for the user's click but not for setChecked, so code that checks a button has
    // to call rbTextClick itself.
    connect(rbText, &QRadioButton::clicked, this, [this] {
        MarkFormatTouched();
        rbTextClick();
    });
    connect(rbDate, &QRadioButton::clicked, this, [this] {
        MarkFormatTouched();
        rbTextClick();
    });
    connect(cbDirection, &QComboBox::activated, this, [this] { MarkFormatTouched(); });
    // Unlike the clicked and activated signals, valueChanged and editTextChanged also fire when
    // code sets the control. The filling_ flag keeps those changes from counting as the user's.
    connect(udStart, &QSpinBox::valueChanged, this, [this] { MarkFormatTouched(); });
    connect(udCount, &QSpinBox::valueChanged, this, [this] { MarkFormatTouched(); });
    connect(cbDateFormat, &QComboBox::activated, this, [this] { MarkFormatTouched(); });
    connect(cbDateFormat, &QComboBox::editTextChanged, this, [this] { MarkFormatTouched(); });
    FormCreate();
}

TdlgEditField::~TdlgEditField() = default;

// Passes the names of the date-code items to TranslateForm as one list, each name followed by ";".
// The separator has no code and is left out.
void TdlgEditField::FormCreate() {
    AnsiString exclusions;
    for (const DateFormatItem& item : kDateFormatItems)
        if (*item.code)
            exclusions += AnsiString(item.name) + ";";
    TranslateForm(this, exclusions);
}

void TdlgEditField::BuildDateFormatMenu() {
    pmDateFormat = new QMenu(this);
    pmDateFormat->setObjectName("pmDateFormat");
    for (const DateFormatItem& item : kDateFormatItems) {
        if (!*item.code) {
            pmDateFormat->addSeparator()->setObjectName(item.name);
            continue;
        }
        QAction* action = pmDateFormat->addAction(QString::fromUtf8(item.caption));
        action->setObjectName(item.name);
        action->setData(QString::fromLatin1(item.code));
        connect(action, &QAction::triggered, this,
                [this, action] { miDateFormat_yyClick(action); });
    }
    // The combo box and its inner line edit are separate widgets, and a right click in the text
    // reaches the line edit, so both need the menu.
    for (QWidget* target :
         {static_cast<QWidget*>(cbDateFormat), static_cast<QWidget*>(cbDateFormat->lineEdit())}) {
        target->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(target, &QWidget::customContextMenuRequested, this, [this, target](QPoint at) {
            // Refreshes the examples just before the menu opens, so they show the current time.
            pmDateFormatPopup(Now());
            pmDateFormat->exec(target->mapToGlobal(at));
        });
    }
}

void TdlgEditField::MarkFormatTouched() {
    if (!filling_)
        formatTouched_ = true;
}

void TdlgEditField::Fill(const AnsiString& caption, const AnsiString& field,
                         const AnsiString& format, const AnsiString& fieldList) {
    filling_ = true;
    setWindowTitle(AnsiToQString(caption));
    cbFields->clear();
    for (const AnsiString& item : SplitTabItems(fieldList)) {
        const auto equals = item.find('=');
        cbFields->addItem(
            AnsiToQString(equals == AnsiString::npos ? item : item.substr(equals + 1)));
    }
    // The field is tried as given first, then in its other spelling: "Namn" is also looked up as
    // "Namn[DB]", and "Namn[DB]" as "Namn".
    bool found = SelectComboItem(cbFields, field, -1);
    if (!found && !field.empty()) {
        const auto bracket = field.find('[');
        found = SelectComboItem(
            cbFields, bracket == AnsiString::npos ? field + "[DB]" : field.substr(0, bracket), -1);
    }
    // An unknown field is appended and selected, and an empty field selects the first item. An
    // empty list stays empty, which makes Result return nothing.
    if (!found && cbFields->count() > 0) {
        if (!field.empty())
            cbFields->addItem(AnsiToQString(field));
        cbFields->setCurrentIndex(field.empty() ? 0 : cbFields->count() - 1);
    }
    originalFormat_ = format;
    ParseFormat(format);
    // ParseFormat can return early without touching the controls, so their enabled state is
    // brought in line here in every case.
    rbTextClick();
    filling_ = false;
    formatTouched_ = false;
}

// Changes the controls without marking the format as touched. Called on its own after Fill, it
// therefore does not alter what Result returns until the user changes something.
void TdlgEditField::ParseFormat(const AnsiString& format) {
    const bool wasFilling = filling_;
    filling_ = true;
    // Puts filling_ back on every return path. It restores the earlier value instead of false,
    // because Fill calls this method while its own filling is still going on.
    struct Restore {
        bool& flag;
        bool value;
        ~Restore() { flag = value; }
    } restore{filling_, wasFilling};

    if (format.empty())
        return;
    if (format.size() >= 5 && SameTextAscii(format.substr(0, 5), "date|")) {
        rbDate->setChecked(true);
        rbTextClick();
        const AnsiString picture = format.substr(format.find('|') + 1);
        // The first two list items stand for "date|" and "date|long". Any other picture, such as
        // "date|yyyy-mm-dd", goes in as free text with no item selected.
        if (picture.empty()) {
            cbDateFormat->setCurrentIndex(0);
        } else if (SameTextAscii(picture, "long")) {
            cbDateFormat->setCurrentIndex(1);
        } else {
            cbDateFormat->setCurrentIndex(-1);
            cbDateFormat->setEditText(AnsiToQString(picture));
        }
        return;
    }
    // Without a comma the text is a count alone: "5" leaves start at 0. With one, "3,5" is start 3
    // and count 5, "*" on either side reads as 0, and anything from "&" on is dropped from the
    // count.
    std::int64_t start = 0;
    std::int64_t count = 0;
    const auto comma = format.find(',');
    if (comma != AnsiString::npos) {
        AnsiString startText = format.substr(0, comma);
        AnsiString countText = format.substr(comma + 1);
        const auto amp = countText.find('&');
        if (amp != AnsiString::npos)
            countText.resize(amp);
        if (startText == "*")
            startText = "0";
        if (countText == "*")
            countText = "0";
        if (!ReadWholeNumber(startText, start) || !ReadWholeNumber(countText, count))
            return;
        // Nothing is selected by "0,0" or "*,*", so the controls keep their state.
        if (start + count == 0)
            return;
    } else if (!ReadWholeNumber(format, count)) {
        return;
    }
    // One negative part is enough to choose the end, and the spin boxes get sizes only, at most
    // 100: "-3,-5" shows as 3 and 5 from the end, and "250" as 100.
    const bool fromEnd = start < 0 || count < 0;
    cbDirection->setCurrentIndex(fromEnd ? dirEnd : dirStart);
    udStart->setValue(static_cast<int>(std::llabs(start) > 100 ? 100 : std::llabs(start)));
    udCount->setValue(static_cast<int>(std::llabs(count) > 100 ? 100 : std::llabs(count)));
}

AnsiString TdlgEditField::FormatFromControls() const {
    if (rbDate->isChecked()) {
        const QString text = cbDateFormat->currentText();
        // The text is looked up because typing in an editable combo box does not change its
        // current index. The first item gives no format at all, so "date|" comes back as an empty
        // text once the controls are used.
        const int index = cbDateFormat->findText(text, Qt::MatchExactly);
        if (index == 0)
            return {};
        return index == 1 ? AnsiString("date|long") : "date|" + QStringToAnsi(text);
    }
    const int start = udStart->value();
    const int count = udCount->value();
    if (start == 0 && count == 0)
        return {};
    // One direction serves both numbers, so the sign goes on each: 3 and 5 from the end give
    // "-3,-5". A start of 0 is left out, giving "5" or "-5", while a count of 0 is written, as in
    // "3,0".
    const AnsiString sign = cbDirection->currentIndex() == dirEnd ? "-" : "";
    if (start == 0)
        return sign + IntToStr(count);
    return sign + IntToStr(start) + "," + sign + IntToStr(count);
}

AnsiString TdlgEditField::Result() const {
    AnsiString result = QStringToAnsi(cbFields->currentText());
    if (result.empty())
        return {};
    // Rebuilding an untouched format could change it: "250" would come back as "100" and "-3,5" as
    // "-3,-5".
    const AnsiString format = formatTouched_ ? FormatFromControls() : originalFormat_;
    if (format.empty())
        return result;
    // A name that already holds "[" or ":" is kept as it is. A bare "Namn" with format "3,5"
    // becomes "Namn[DB]", TAB, "3,5"; without a format it stays bare.
    if (result.find_first_of("[:") == AnsiString::npos)
        result += "[DB]";
    return result + "\t" + format;
}

// Serves both radio buttons by reading their state, so it can also be called after a change from
// code. Only the controls of the checked kind are enabled.
void TdlgEditField::rbTextClick() {
    const bool text = rbText->isChecked();
    const bool date = rbDate->isChecked();
    for (QWidget* control :
         {static_cast<QWidget*>(laDirection), static_cast<QWidget*>(laStartPosition),
          static_cast<QWidget*>(udStart), static_cast<QWidget*>(laNumberOfFigures),
          static_cast<QWidget*>(udCount)})
        control->setEnabled(text);
    SetComboEnabled(cbDirection, text);
    laFormat->setEnabled(date);
    SetComboEnabled(cbDateFormat, date);
}

void TdlgEditField::miDateFormat_yyClick(QAction* item) {
    if (!item || !cbDateFormat->isEditable() || !cbDateFormat->lineEdit())
        return;
    // Inserts at the caret and replaces any selected text, so a picture can be put together from
    // several codes. The edit fires editTextChanged, which marks the format as touched.
    cbDateFormat->lineEdit()->insert(item->data().toString());
}

void TdlgEditField::pmDateFormatPopup(double now) {
    for (QAction* action : pmDateFormat->actions()) {
        if (action->isSeparator())
            continue;
        QString caption = action->text();
        // Cuts off the example from the previous opening, since otherwise each opening would add
        // another. A caption in the table must therefore not contain " (" itself.
        const int example = caption.indexOf(QStringLiteral(" ("));
        if (example >= 0)
            caption.truncate(example);
        const AnsiString code = QStringToAnsi(action->data().toString());
        action->setText(caption + QStringLiteral(" ( ") + AnsiToQString(FormatDateTime(code, now)) +
                        QStringLiteral(" )"));
    }
}

void ParseDataFieldFormat(TdlgEditField& dialog, const AnsiString& format) {
    dialog.ParseFormat(format);
}

// Cancel and a dialog with no field to choose both give an empty text, so a caller cannot tell
// them apart.
AnsiString EditDataField(const AnsiString& caption, const AnsiString& field,
                         const AnsiString& format, const AnsiString& fieldList) {
    TdlgEditField dialog;
    dialog.Fill(caption, field, format, fieldList);
    if (ui::Ui().ExecModal(dialog) != QDialog::Accepted)
        return {};
    return dialog.Result();
}

} // namespace lm::editor
