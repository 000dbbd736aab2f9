/*
 * Carries out requests by passing them to the editor window in main_, its document and its
 * widgets. Most methods are plain forwards, so the behaviour lies in TMain and a command takes the
 * same path as when the window starts it. A few do work of their own: scrolling, editing the text
 * of a new object and refitting an object after its frame is dropped. BeginUndo and EndUndo are
 * meant to bracket a change with the same kind.
 */
#include "editor/window/TMainCardHost.h"

#include "editor/card/Selection.h"
#include "editor/dialogs/dlgEditText.h"
#include "editor/document/Measures.h"
#include "editor/document/ObjectAppearance.h"
#include "editor/document/ObjectFactory.h"
#include "editor/properties/PropertyBar.h"
#include "editor/window/TMain.h"
#include "engine/controls/TjuRotateLabel.h"
#include "platform/ui/GraphicContainer.h"
#include "platform/ui/GraphicImage.h"

#include <QApplication>
#include <QCursor>
#include <QDateTime>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleHints>
#include <QToolButton>

namespace lm::editor {

// TMain takes the kind as a plain number, so the UndoKind values must agree with the literals used
// there, such as the 4 in ToolButton8Click.
void TMainCardHost::BeginUndo(UndoKind kind) {
    main_.BeginUndo(static_cast<int>(kind));
}

void TMainCardHost::EndUndo(UndoKind kind) {
    main_.EndUndo(static_cast<int>(kind));
}

LayoutObject* TMainCardHost::CreateLayoutObject(int kind) {
    // The cast checks nothing, so kind must already be a valid ObjectKind value.
    return CreateNewLayoutObject(main_.document(), static_cast<ObjectKind>(kind));
}

void TMainCardHost::DeleteCommand() {
    main_.Delete1Click();
}

void TMainCardHost::CopyCommand() {
    main_.Copy1Click();
}

void TMainCardHost::PasteCommand() {
    main_.Paste1Click();
}

void TMainCardHost::LayoutPropertiesCommand() {
    main_.tLayoutPropertiesClick();
}

void TMainCardHost::PressPointerTool() {
    // setChecked changes the state without emitting clicked.
    main_.ToolButton1->setChecked(true);
}

void TMainCardHost::UpdateStatusInfo() {
    main_.UpdateStatusInfo();
}

void TMainCardHost::UpdatePropertyPage() {
    main_.UpdatePropertyPage();
}

void TMainCardHost::UpdateSelectionCommands() {
    main_.UpdateSelectionCommands();
}

void TMainCardHost::LayoutChanged() {
    main_.Save1->setEnabled(true);
    main_.btSave->setEnabled(true);
}

void TMainCardHost::ShowPositionMarkers(const ui::GraphicControl& control) {
    main_.ShowPositionMarkers(control);
}

void TMainCardHost::HidePositionMarkers() {
    main_.HidePositionMarkers();
}

void TMainCardHost::ShowMouseMarkers(int x, int y) {
    main_.ShowMouseMarkers(x, y);
}

// The scroll bars clamp the new values to their range, so a step past the edge stops there.
void TMainCardHost::ScrollBy(int dx, int dy) {
    QScrollBar* h = main_.ScrollBox1->horizontalScrollBar();
    QScrollBar* v = main_.ScrollBox1->verticalScrollBar();
    h->setValue(h->value() + dx);
    v->setValue(v->value() + dy);
}

void TMainCardHost::SetPanCursor(bool on) {
    if (on)
        main_.pCard->setCursor(Qt::ClosedHandCursor);
    else
        main_.pCard->unsetCursor();
}

void TMainCardHost::FocusKeyboardTrap() {
    main_.eTrap->setFocus();
}

void TMainCardHost::PopupObjectMenu() {
    main_.pmObject->popup(QCursor::pos());
}

// x and y are relative to the card and are mapped to the screen, unlike PopupObjectMenu, which
// opens at the mouse pointer.
void TMainCardHost::PopupBackgroundMenu(int x, int y) {
    main_.pmBg->popup(main_.pCard->mapToGlobal(QPoint(x, y)));
}

// Works on a copy of the stored text and writes it back only when the editor reports success.
// False also means that the object has no text label.
bool TMainCardHost::EditNewText(LayoutObject& object) {
    auto* label = object.ControlAs<TjuRotateLabel>();
    if (label == nullptr)
        return false;
    AnsiString record = object.StoredText();
    if (!EditTextObjectEx(*label, record, main_.document().DataFields().GetDataFieldList(), true))
        return false;
    object.SetStoredText(record);
    return true;
}

void TMainCardHost::OpenTextEditor() {
    // Going through the button's click means nothing happens while it is disabled.
    main_.propertyBar().Controls().btWordWrap->click();
}

void TMainCardHost::FitAfterFrameDrop(LayoutObject& object, bool resizedByHandle) {
    LayoutDocument& doc = main_.document();
    // Barcodes are picked out by kind before the image test, so the ratio fit never handles them.
    // An image takes that fit only after a handle resize; if merely moved, it goes to the last
    // branch.
    if (object.Kind() == ObjectKind::BarcodeImage)
        RefreshCurrentBarcode(&object);
    else if (object.ControlAs<ui::ImageControl>() != nullptr && resizedByHandle)
        FitImageToRatio(doc, object);
    else
        AutoSizeCurrentText(doc, object);
}

void TMainCardHost::RenderSelectedImageObjects() {
    main_.RenderSelectedImageObjects(nullptr);
}

std::int64_t TMainCardHost::TickCount() {
    // Milliseconds, the same unit as DoubleClickTime, so a difference between two ticks can be
    // compared with it.
    return QDateTime::currentMSecsSinceEpoch();
}

int TMainCardHost::DoubleClickTime() {
    return QGuiApplication::styleHints()->mouseDoubleClickInterval();
}

} // namespace lm::editor
