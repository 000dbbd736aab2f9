#include "editor/dialogs/dlgEditCol.h"
#include "editor/dialogs/MeasureInput.h"

#include "engine/common/MessageBoxes.h"
#include "engine/common/StringHelpers.h"
#include "engine/common/Translate.h"
#include "engine/controls/TLinjalx.h"
#include "platform/text/Cp1252.h"
#include "platform/text/FloatFormat.h"
#include "platform/text/NumberText.h"
#include "platform/text/Rounding.h"
#include "platform/ui/GraphicContainer.h"
#include "platform/ui/UiService.h"

#include "ui_dlgEditCol.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>

namespace lm::editor {

namespace {

// Width in millimetres, used when Fill gets an empty width and by NewListColumnDefault.
constexpr const char* kDefaultWidth = "40,00";

// Draws a five-cornered arrow pointing down at (6, 20). Its corners span 0 to 12 across and 0 to
// 20 down, which is why the pixmap needs 13 by 21 pixels.
QPixmap MarkerPicture() {
    QPixmap pixmap(TdlgEditCol::kMarkerWidth, TdlgEditCol::kMarkerHeight);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(Qt::black);
    p.setBrush(QColor(200, 0, 0));
    const QPoint arrow[] = {{0, 0}, {12, 0}, {12, 12}, {6, 20}, {0, 12}};
    p.drawPolygon(arrow, 5);
    return pixmap;
}

// Accepts either decimal sign, so "12.5" and "12,5" both give 12.5. False means the text is not a
// number in either form, for example while it is half typed.
bool ParseMillimetres(const AnsiString& text, double& value) {
    return TryStrToFloat(text, '.', value) || TryStrToFloat(text, ',', value);
}

} // namespace

TdlgEditCol::TdlgEditCol(QWidget* parent) : QDialog(parent), form_(new Ui::TdlgEditCol) {
    form_->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* ruler = new lm::ui::GraphicContainer;
    ruler->setObjectName("RulerPanel");
    ruler->setFixedSize(kRulerLength, 28);
    auto* linjal = ruler->Add(std::make_unique<TLinjalx>());
    linjal->SetBounds(0, 0, kRulerLength, 28);
    linjal->SetSida(lsTop);
    linjal->SetProp(10, 1, 5, 4.0);
    form_->ScrollBox1->setWidget(ruler);
    // A child of the ruler, not of the box, so the marker scrolls along with the ruler and its
    // coordinates are ruler coordinates.
    Image1 = new QLabel(ruler);
    Image1->setObjectName("Image1");
    Image1->setPixmap(MarkerPicture());
    Image1->setFixedSize(kMarkerWidth, kMarkerHeight);
    Image1->installEventFilter(this);
    Image1->raise();
    // Keeps scroll_ in step when the bar moves. It also runs inside SetScroll's setValue call.
    connect(form_->ScrollBox1->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            [this](int value) { scroll_ = value; });
    connect(form_->Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
    connect(form_->btOK, &QPushButton::clicked, this, [this] { btOKClick(); });
    connect(form_->btCancel, &QPushButton::clicked, this, &QDialog::reject);
    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(kTimerMs);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    // Runs as long as the dialog lives; a tick does nothing unless the marker stands at one of the
    // box's edges.
    Timer1->start();
    PlaceMarker();
    FormCreate();
}

TdlgEditCol::~TdlgEditCol() = default;

void TdlgEditCol::FormCreate() {
    TranslateForm(this);
}

void TdlgEditCol::SetFields(const AnsiStringList& fields) {
    form_->ComboBox1->clear();
    for (const AnsiString& f : fields)
        form_->ComboBox1->addItem(AnsiToQString(f));
}

void TdlgEditCol::Fill(const AnsiString& fieldPart, const AnsiString& width) {
    AnsiString field = fieldPart;
    // The first "=" separates field from display name, so later ones stay in the name: "Namn=A=B"
    // gives the field "Namn" and the display name "A=B".
    const std::size_t eq = fieldPart.find('=');
    if (eq != AnsiString::npos) {
        form_->edDisplay->setText(AnsiToQString(fieldPart.substr(eq + 1)));
        field = fieldPart.substr(0, eq);
    }
    int index = -1;
    for (int i = 0; i < form_->ComboBox1->count() && index < 0; ++i)
        if (SameTextCI(QStringToAnsi(form_->ComboBox1->itemText(i)), field))
            index = i;
    if (index < 0 && form_->ComboBox1->count() > 0)
        index = 0;
    form_->ComboBox1->setCurrentIndex(index);
    // Setting the text fires Edit1Change, which is what places the marker for the initial width.
    form_->Edit1->setText(AnsiToQString(width.empty() ? AnsiString(kDefaultWidth) : width));
}

void TdlgEditCol::FillNew(const AnsiString& previousFieldPart, const AnsiString& width) {
    SelectFieldAfter(form_->ComboBox1, previousFieldPart);
    form_->edDisplay->clear();
    form_->Edit1->setText(AnsiToQString(width));
}

// The width goes out as typed, without being parsed or rounded to the ruler's quarter millimetres.
AnsiString TdlgEditCol::Result() const {
    AnsiString r = QStringToAnsi(form_->ComboBox1->currentText());
    const AnsiString display = QStringToAnsi(form_->edDisplay->text());
    if (!display.empty())
        r += "=" + display;
    return r + "\t" + QStringToAnsi(form_->Edit1->text());
}

AnsiString TdlgEditCol::InputError() const {
    const QString display = form_->edDisplay->text();
    if (display.contains(';') || display.contains('\t'))
        return Translate("The display name may not hold a semicolon or a tab.",
                         "Ben\xE4mningen f\xE5r inte inneh\xE5lla semikolon eller tabb.");
    return FirstMeasureError({{form_->Edit1}});
}

void TdlgEditCol::btOKClick() {
    const AnsiString error = InputError();
    if (!error.empty()) {
        if (!CheckMeasureBoxes({{form_->Edit1}}))
            return;
        MsgBox(error, AnsiString(), lm::ui::MB_OK | lm::ui::MB_ICONWARNING);
        form_->edDisplay->setFocus();
        return;
    }
    accept();
}

void TdlgEditCol::SetScroll(int position) {
    // The scroll stays within 0 to 687 (848 - 161), so the box does not run past the ruler's end.
    scroll_ = std::clamp(position, 0, kRulerLength - kBoxWidth);
    QScrollBar* bar = form_->ScrollBox1->horizontalScrollBar();
    // Before layout the bar's range can be too short. Setting the value then would clamp it, and
    // the valueChanged handler would copy the clamped value over scroll_.
    if (bar->maximum() >= scroll_)
        bar->setValue(scroll_);
    PlaceMarker();
}

void TdlgEditCol::PlaceMarker() {
    Image1->move(markerLeft_ + scroll_, 0);
}

// Four pixels make a millimetre: position 253 is written as 63.25 mm. The new text fires
// Edit1Change, which ignores it during a drag.
void TdlgEditCol::WritePosition() {
    form_->Edit1->setText(AnsiToQString(FormatFloat("0.00", MarkerPosition() / 4.0)));
}

void TdlgEditCol::Edit1Change() {
    if (dragging_ || form_->Edit1->text().isEmpty())
        return;
    double mm = 0;
    if (!ParseMillimetres(QStringToAnsi(form_->Edit1->text().trimmed()), mm))
        return;
    // Far beyond the ruler a width only needs to stay off it (and within int).
    const int position = RoundToInt(std::clamp(mm * 4, -1e6, 1e6));
    markerLeft_ = position - 5 - scroll_;
    const int oldScroll = scroll_;
    SetScroll(position - kBoxWidth / 2);
    markerLeft_ += oldScroll - scroll_; // the marker moves with the ruler
    PlaceMarker();
}

void TdlgEditCol::Image1MouseDown(int x) {
    downX_ = x;
    dragging_ = true;
}

void TdlgEditCol::Image1MouseMove(int x) {
    if (!dragging_)
        return;
    // The limits 3 and 148 are the exact values Timer1Timer compares with, so holding the marker
    // against an edge starts the scrolling. Change them in both places.
    markerLeft_ = std::clamp(markerLeft_ + x - downX_, 3, kBoxWidth - kMarkerWidth);
    PlaceMarker();
    WritePosition();
}

void TdlgEditCol::Image1MouseUp() {
    dragging_ = false;
    // Read before scrolling, because SetScroll changes scroll_ and with it MarkerPosition. At left
    // 148 and scroll 200 the position is 353; the scroll becomes 273 and the left edge 75, which
    // keeps the position and takes the marker off the edge.
    const int position = MarkerPosition();
    SetScroll(position - kBoxWidth / 2);
    markerLeft_ = position - 5 - scroll_;
    PlaceMarker();
}

// Scrolls the ruler under a marker held at an edge. markerLeft_ stays put, so each step changes
// the width by 10 mm until the scroll reaches its limit: at left 148, going from scroll 100 to 140
// turns 63.25 into 73.25.
void TdlgEditCol::Timer1Timer() {
    if (markerLeft_ == kBoxWidth - kMarkerWidth) {
        SetScroll(scroll_ + kScrollStep);
        WritePosition();
    } else if (markerLeft_ == 3) {
        SetScroll(scroll_ - kScrollStep);
        WritePosition();
    }
}

bool TdlgEditCol::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    const bool mouseEvent = type == QEvent::MouseButtonPress || type == QEvent::MouseMove ||
                            type == QEvent::MouseButtonRelease;
    if (watched == Image1 && mouseEvent) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Positions on the box, so that a moving marker does not shift the reference.
        const int x =
            static_cast<int>(Image1->mapTo(form_->ScrollBox1, mouse->position().toPoint()).x());
        switch (type) {
        case QEvent::MouseButtonPress:
            Image1MouseDown(x);
            return true;
        case QEvent::MouseMove:
            Image1MouseMove(x);
            // Makes the next move relative to this one. Image1MouseMove adds the distance from
            // downX_ to the current left edge and does not update downX_ itself, so without this
            // line earlier distances would be added again.
            downX_ = x;
            return true;
        case QEvent::MouseButtonRelease:
            Image1MouseUp();
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void SelectFieldAfter(QComboBox* combo, const AnsiString& field) {
    // The preset also serves an unknown field and a match on the last item; -1 is for an empty
    // list.
    int index = combo->count() > 0 ? 0 : -1;
    if (!field.empty())
        for (int i = 0; i < combo->count(); ++i)
            if (SameTextCI(QStringToAnsi(combo->itemText(i)), field)) {
                if (i + 1 < combo->count())
                    index = i + 1;
                break;
            }
    combo->setCurrentIndex(index);
}

namespace {

AnsiString Run(TdlgEditCol& dialog) {
    // The entries are checked again here, so a dialog accepted by another way than btOKClick still
    // gives no column with an invalid name.
    if (lm::ui::Ui().ExecModal(dialog) != QDialog::Accepted || !dialog.InputError().empty())
        return AnsiString();
    return dialog.Result();
}

} // namespace

AnsiString EditListColumn(const AnsiStringList& fields, const AnsiString& fieldPart,
                          const AnsiString& width, QWidget* owner) {
    TdlgEditCol dialog(owner);
    dialog.setWindowTitle(AnsiToQString(Translate("Edit column", "\xC4ndra kollumn")));
    dialog.SetFields(fields);
    dialog.Fill(fieldPart, width);
    return Run(dialog);
}

// The new column starts from its predecessor: the next field in the list and the same width. An
// empty width is not replaced by the default here, unlike in Fill.
AnsiString NewListColumn(const AnsiStringList& fields, const AnsiString& previousFieldPart,
                         const AnsiString& previousWidth, QWidget* owner) {
    TdlgEditCol dialog(owner);
    dialog.setWindowTitle(AnsiToQString(Translate("New column", "Ny kollumn")));
    dialog.SetFields(fields);
    dialog.FillNew(previousFieldPart, previousWidth);
    return Run(dialog);
}

AnsiString NewListColumnDefault(const AnsiStringList& fields, QWidget* owner) {
    return NewListColumn(fields, AnsiString(), kDefaultWidth, owner);
}

} // namespace lm::editor
