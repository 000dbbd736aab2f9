// TMain's handlers that apply the property bar; the work is PropertyApply's.
#include "editor/card/Selection.h"
#include "editor/properties/FontColorMenu.h"
#include "editor/properties/PropertyApply.h"
#include "editor/window/TMain.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QToolButton>

namespace lm::editor {

void TMain::CreatePropertyApply() {
    propertyApply_ = std::make_unique<PropertyApply>(*selection_);
    propertyApply_->beginUndo = [this](int kind) { BeginUndo(kind); };
    propertyApply_->endUndo = [this](int kind) { EndUndo(kind); };
    propertyApply_->markChanged = [this] { MarkLayoutChanged(); };
    // clicked is the user's click only: the filling's setChecked never writes prn.
    connect(ckNotPrint, &QCheckBox::clicked, this, [this] { ckNotPrintClick(); });
    miLabelTextSeparator = pmObject->addSeparator();
    miLabelText = pmObject->addAction(QStringLiteral("Ange som ledtext..."));
    miLabelText->setObjectName(QStringLiteral("miLabelText"));
    connect(miLabelText, &QAction::triggered, this, [this] { miLabelTextClick(); });
    ConnectPropertyPages();
}

void TMain::MarkLayoutChanged() {
    Save1->setEnabled(true);
    btSave->setEnabled(Save1->isEnabled());
}

void TMain::ckNotPrintClick() {
    propertyApply_->ApplyNotPrint(ckNotPrint->isChecked());
}

void TMain::miLabelTextClick() {
    propertyApply_->EditLeadingText();
}

} // namespace lm::editor
