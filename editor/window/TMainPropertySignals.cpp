// TMain's connections from the property pages' controls to PropertyApply. Every handler is idle
// while the bar is filled (except the step buttons, which only edit a text whose change then
// applies, and the current object's barcode settings).
#include "editor/card/Selection.h"
#include "editor/document/DataFieldBox.h"
#include "editor/document/Measures.h"
#include "editor/properties/FontColorMenu.h"
#include "editor/properties/PropertyApply.h"
#include "editor/properties/PropertyBar.h"
#include "editor/window/TMain.h"
#include "engine/common/MessageBoxes.h"
#include "engine/controls/TjuRotateLabel.h"
#include "platform/text/Cp1252.h"
#include "platform/ui/MessageBoxFlags.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>

namespace lm::editor {

namespace {

AnsiString Text(const QComboBox* box) {
    return QStringToAnsi(box->currentText());
}

// An editable box applies an item chosen from its list, and a typed text when its edit is left.
template <class Apply> void OnBoxChange(TMain* window, QComboBox* box, Apply apply) {
    // Qt emits activated for a choice made by the user, not for setCurrentIndex called by code.
    QObject::connect(box, &QComboBox::activated, window, [window, box, apply] {
        if (window->FUpdating())
            return;
        // Clears the mark of a typed edit, so that the editingFinished that comes when the box is
        // left does not apply the same text a second time.
        if (QLineEdit* edit = box->lineEdit())
            edit->setModified(false);
        apply(Text(box));
    });
    // This is tested once, while connecting, so a box must already be editable here for its typed
    // text to be applied.
    if (QLineEdit* edit = box->lineEdit())
        QObject::connect(edit, &QLineEdit::editingFinished, window, [window, box, edit, apply] {
            // editingFinished also comes when the focus leaves an untouched box; the modified mark
            // filters that out. After Enter the mark is cleared below, so leaving the box later
            // applies nothing more.
            if (window->FUpdating() || !edit->isModified())
                return;
            edit->setModified(false);
            apply(Text(box));
        });
}

// The apply functor is copied into the connection, so whatever it captures by reference must live
// as long as the connection does. The window is the context object, and Qt ends the connection
// when it or the button is destroyed.
template <class Apply> void OnClick(TMain* window, QAbstractButton* button, Apply apply) {
    QObject::connect(button, &QAbstractButton::clicked, window, [window, apply] {
        if (!window->FUpdating())
            apply();
    });
}

// textChanged also fires when code calls setText. The FUpdating test is therefore what keeps the
// filling from writing back to the objects, while the step handlers rely on the same signal to
// have their new text applied.
template <class Apply> void OnTextChange(TMain* window, QLineEdit* edit, Apply apply) {
    QObject::connect(edit, &QLineEdit::textChanged, window, [window, edit, apply] {
        if (!window->FUpdating())
            apply(QStringToAnsi(edit->text()));
    });
}

} // namespace

void TMain::ConnectPropertyPages() {
    PropertyPageControls& c = propertyBar_->Controls();
    PropertyApply& a = *propertyApply_;
    fontColorMenu_ = std::make_unique<FontColorMenu>(this);
    QMenu* menu = fontColorMenu_->pmFontColor;
    for (QAction* item : menu->actions())
        connect(item, &QAction::triggered, this, [this, item] { Black1Click(item); });

    // Text page.
    OnBoxChange(this, c.cbFontName, [&a](const AnsiString& t) { a.ApplyFontName(t); });
    OnBoxChange(this, c.cbFontSize, [&a](const AnsiString& t) { a.ApplyFontSize(t); });
    OnTextChange(this, c.edExtraSpace, [&a](const AnsiString& t) { a.ApplyExtraSpace(t); });
    OnClick(this, c.toBold, [this] { toBoldClick(); });
    OnClick(this, c.toItalic, [this] { toItalicClick(); });
    for (ui::IndeterminateToolButton* b : {c.toJustifyLeft, c.toJustifyCenter, c.toJustifyRight})
        OnClick(this, b, [this, b] { toJustifyLeftClick(b); });
    OnClick(this, c.btWordWrap, [&a] { a.EditTexts(); });
    for (QToolButton* b : {c.btTillRiktUp, c.btTillRiktDown})
        connect(b, &QToolButton::clicked, this, [this, b] { btTillRiktUpClick(b); });
    c.btFontColor->setPopupMode(QToolButton::DelayedPopup);
    connect(c.btFontColor, &QToolButton::clicked, this,
            [this, b = c.btFontColor] { btIFFontColorClick(b); });

    // Shape page.
    const std::pair<ui::IndeterminateToolButton*, TShapeType> shapes[] = {
        {c.tShapeRect, stRectangle}, {c.tShapeEllips, stEllipse},    {c.tShapeHorz, stSquare},
        {c.tShapeVert, stCircle},    {c.tShapeDiag1, stRoundSquare}, {c.tShapeDiag2, stRoundRect}};
    for (const auto& [button, shape] : shapes) {
        const TShapeType s = shape;
        ui::IndeterminateToolButton* b = button;
        OnClick(this, b, [&a, b, s] {
            b->setChecked(true);
            a.ApplyShapeType(s);
        });
    }
    // A width in the box's range applies as it is typed; leaving the box with anything else
    // brings back the width it held before.
    connect(c.seShapeLine, &QLineEdit::textChanged, this, [this, &a, edit = c.seShapeLine] {
        if (!edit->isModified()) // filled in or stepped, not typed
            lineWidthBefore_ = edit->text();
        if (!FUpdating())
            a.ApplyLineWidth(QStringToAnsi(edit->text()));
    });
    connect(c.seShapeLine, &QLineEdit::editingFinished, this, [this] { seShapeLineExit(); });
    // The arrows only: the box rests at 0 between steps.
    c.udShapeLine->setRange(-1, 1);
    c.udShapeLine->setValue(0);
    connect(c.udShapeLine, &QSpinBox::valueChanged, this, [this](int value) {
        if (value == 0)
            return;
        QSpinBox* ud = propertyBar_->Controls().udShapeLine;
        {
            const QSignalBlocker block(ud);
            ud->setValue(0);
        }
        udShapeLineChangingEx(value > 0);
    });
    for (ColorCombo* box : {c.cbShapePenColor, c.cbShapeBrushColor})
        connect(box, &QComboBox::activated, this, [this, box] {
            if (!FUpdating())
                cbShapeColorChange(box);
        });

    // Card page.
    connect(c.cbCardType, &QComboBox::activated, this, [this, &a](int item) {
        if (!FUpdating())
            a.ApplyCardSize(item);
    });
    OnClick(this, c.btCardFram, [&a] { a.ApplyCardSide(false); });
    OnClick(this, c.btCardBak, [&a] { a.ApplyCardSide(true); });
    for (QToolButton* b : {c.btCardUp, c.btCardRight, c.btCardDown, c.btCardLeft})
        OnClick(this, b, [&a, b] {
            b->setChecked(true);
            a.ApplyCardAngle(ButtonTag(b));
        });

    // Barcode page.
    connect(c.cbBarType, &QComboBox::activated, this, [this, &a](int item) {
        if (!FUpdating())
            a.ApplyBarType(item, Text(propertyBar_->Controls().cbBarType));
    });
    const auto barCheck = [this, &a] {
        if (FUpdating())
            return;
        PropertyPageControls& p = propertyBar_->Controls();
        a.ApplyBarCheck(p.ckBarCheck->isChecked(), p.cbBarCheckType->currentIndex());
        p.cbBarCheckType->setEnabled(p.ckBarCheck->isChecked());
    };
    connect(c.ckBarCheck, &QCheckBox::clicked, this, barCheck);
    connect(c.cbBarCheckType, &QComboBox::activated, this, barCheck);
    connect(c.cbBarCodeDatamatrixType, &QComboBox::activated, this,
            [&a](int item) { a.ApplyDataMatrixType(item); });
    connect(c.cbBarCodeDatamatrixSize, &QComboBox::activated, this, [this, &a](int item) {
        a.ApplyDataMatrixSize(item, Text(propertyBar_->Controls().cbBarCodeDatamatrixSize));
    });
    connect(c.btBarcodeText, &QToolButton::clicked, this, [&a] { a.EditBarcodeText(); });

    // Data-field page.
    OnBoxChange(this, c.cbIFFontName, [&a](const AnsiString& t) { a.ApplyFieldFontName(t); });
    OnBoxChange(this, c.cbIFFontSize, [&a](const AnsiString& t) { a.ApplyFieldFontSize(t); });
    OnBoxChange(this, c.cbIFDatafield, [&a](const AnsiString& t) { a.ApplyFieldData(t); });
    OnTextChange(this, c.edIFFixedText, [&a](const AnsiString& t) { a.ApplyFieldCaptionText(t); });
    // The bold and italic buttons toggle and apply the state they then show.
    OnClick(this, c.btIFBold,
            [this, &a] { a.ApplyFieldBold(propertyBar_->Controls().btIFBold->isChecked()); });
    OnClick(this, c.btIFItalic,
            [this, &a] { a.ApplyFieldItalic(propertyBar_->Controls().btIFItalic->isChecked()); });
    OnClick(this, c.ckIFLabel,
            [this, &a] { a.ApplyFieldCaption(propertyBar_->Controls().ckIFLabel->isChecked()); });
    OnClick(this, c.ckIFFreeHeight, [this, &a] {
        a.ApplyFieldFreeHeight(propertyBar_->Controls().ckIFFreeHeight->isChecked());
    });
    for (QToolButton* b : {c.btIFFontColor, c.btIFFillColor})
        connect(b, &QToolButton::clicked, this, [this, b] { btIFFontColorClick(b); });
}

// The click has already toggled the button when this runs. After ToggleBold the button is set from
// the current label's font, so it shows the applied state and not merely the click. Without a
// current object nothing is applied.
void TMain::toBoldClick() {
    LayoutObject* current = FCurrentObject();
    if (current == nullptr)
        return;
    propertyApply_->ToggleBold();
    if (auto* label = current->ControlAs<TjuRotateLabel>())
        propertyBar_->Controls().toBold->setChecked(label->Font().Bold());
}

// Works as toBoldClick does, with the italic state read back from the label.
void TMain::toItalicClick() {
    LayoutObject* current = FCurrentObject();
    if (current == nullptr)
        return;
    propertyApply_->ToggleItalic();
    if (auto* label = current->ControlAs<TjuRotateLabel>())
        propertyBar_->Controls().toItalic->setChecked(label->Font().Italic());
}

// The button's tag picks the alignment: 2 is centred, 3 is right, and every other value is left.
// The button is set down first so that a repeated click does not release it.
void TMain::toJustifyLeftClick(QToolButton* button) {
    button->setChecked(true);
    switch (ButtonTag(button)) {
    case 2:
        propertyApply_->ApplyAlignment(taCenter);
        break;
    case 3:
        propertyApply_->ApplyAlignment(taRightJustify);
        break;
    default:
        propertyApply_->ApplyAlignment(taLeftJustify);
        break;
    }
}

// Changes only the edit's text; the textChanged connection of OnTextChange then applies it. If the
// stepped text equals the old one, Qt emits no signal and nothing is applied.
void TMain::btTillRiktUpClick(QToolButton* button) {
    QLineEdit* edit = propertyBar_->Controls().edExtraSpace;
    edit->setText(AnsiToQString(
        PropertyApply::StepExtraSpace(QStringToAnsi(edit->text()), ButtonTag(button))));
}

// Takes the same route as btTillRiktUpClick, here through seShapeLine and ApplyLineWidth.
void TMain::udShapeLineChangingEx(bool up) {
    QLineEdit* edit = propertyBar_->Controls().seShapeLine;
    edit->setText(AnsiToQString(PropertyApply::StepLineWidth(QStringToAnsi(edit->text()), up)));
}

void TMain::seShapeLineExit() {
    QLineEdit* edit = propertyBar_->Controls().seShapeLine;
    if (FUpdating() || !edit->isModified())
        return;
    edit->setModified(false);
    const AnsiString text = QStringToAnsi(edit->text());
    const AnsiString refused = MeasureInputError(text, MeasureRange::LineWidth);
    if (refused.empty()) {
        lineWidthBefore_ = edit->text();
        return;
    }
    // The width before the typing comes back, to the shapes too (a part of the text may have
    // been applied on the way).
    edit->setText(lineWidthBefore_);
    // An emptied box only takes the width back.
    if (!text.empty())
        MsgBoxIcon(refused, ui::MB_ICONERROR);
}

// Sorts the chosen item into three cases: no colour, a colour from the dialog, or a listed colour.
// The shared lambda sends the result to the pen or the brush.
void TMain::cbShapeColorChange(ColorCombo* box) {
    const bool pen = box == propertyBar_->Controls().cbShapePenColor;
    const auto apply = [this, pen](std::optional<gfx::Color> colour) {
        if (pen)
            propertyApply_->ApplyPenColor(colour);
        else
            propertyApply_->ApplyBrushColor(colour);
    };
    // An empty optional stands for no colour, which keeps it distinct from black.
    if (ColorComboIsNone(*box)) {
        apply(std::nullopt);
        return;
    }
    // The dialog of the custom item starts from the current shape's colour; cancel keeps all.
    gfx::Color start = gfx::kBlack;
    // Without a current object, or when it is not a shape, the start colour stays black.
    if (LayoutObject* current = FCurrentObject())
        if (auto* shape = current->ControlAs<TExShape>())
            start = pen ? shape->Pen().Color() : shape->Brush().Color();
    // The custom item is recognised by the three dots in its text, so a listed colour's caption
    // must not contain them.
    if (box->Text().find("...") != AnsiString::npos) {
        ui::ColorRequest request;
        request.owner = this;
        request.initial = start;
        bool accepted = false;
        const gfx::Color chosen = RunColorComboDialog(*box, request, &accepted);
        if (accepted)
            apply(chosen);
        return;
    }
    apply(GetColorComboColor(*box, start));
}

// The button has to be stored before the popup opens, because the menu item triggered later does
// not say who opened the menu. The point at x 0 and the button's height puts the menu right below
// the button's left edge.
void TMain::btIFFontColorClick(QToolButton* button) {
    fontColorPopupComponent_ = button;
    fontColorMenu_->pmFontColor->popup(button->mapToGlobal(QPoint(0, button->height())));
}

// Applies a colour to the data fields or to the text labels, depending on the button stored by
// btIFFontColorClick. The start colour comes from the current object if it is of the matching
// kind, and is black otherwise.
void TMain::Black1Click(QAction* item) {
    const int tag = item->data().toInt();
    QWidget* from = fontColorPopupComponent_;
    // Cleared once read, so that a later trigger is not credited to an old button.
    fontColorPopupComponent_ = nullptr;
    const PropertyPageControls& c = propertyBar_->Controls();
    LayoutObject* current = FCurrentObject();
    bool accepted = true;
    // Any other button, or none, falls through to the text label part below.
    if (from == c.btIFFontColor || from == c.btIFFillColor) {
        if (FUpdating())
            return;
        const bool fill = from == c.btIFFillColor;
        gfx::Color start = gfx::kBlack;
        if (current != nullptr)
            if (auto* box = current->ControlAs<DataFieldBox>())
                start = fill ? box->Color() : box->Font().Color();
        // The tag selects the colour, with the field's present colour handed over as the start. If
        // accepted comes back false, nothing is applied.
        const gfx::Color colour = fontColorMenu_->FontColorOf(tag, start, &accepted);
        if (!accepted)
            return;
        if (fill)
            propertyApply_->ApplyFieldFillColor(colour);
        else
            propertyApply_->ApplyFieldFontColor(colour);
        return;
    }
    if (FUpdating())
        return;
    gfx::Color start = gfx::kBlack;
    if (current != nullptr)
        if (auto* label = current->ControlAs<TjuRotateLabel>())
            start = label->Font().Color();
    const gfx::Color colour = fontColorMenu_->FontColorOf(tag, start, &accepted);
    if (accepted)
        propertyApply_->ApplyFontColor(colour);
}

} // namespace lm::editor
