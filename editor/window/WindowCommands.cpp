#include "editor/window/WindowCommands.h"

#include "editor/card/CardInput.h"
#include "editor/dialogs/dlgMag.h"
#include "editor/document/LayoutFiles.h"
#include "editor/window/Glyphs.h"
#include "editor/window/TMain.h"
#include "platform/ui/GraphicContainer.h"

#include <QAction>
#include <QMouseEvent>
#include <QToolButton>

namespace lm::editor {

WindowCommands::WindowCommands(TMain& window) : main_(window) {
    main_.pCard->installEventFilter(this);
    // Sets the first icon, so btMag must exist before this object is made.
    UpdateEncodingButton();
}

WindowCommands::~WindowCommands() {
    main_.pCard->removeEventFilter(this);
}

bool WindowCommands::btMagClick() {
    const bool accepted = ExecuteMag(main_.document().DataFields().GetDataFieldList());
    if (accepted) {
        main_.Save1->setEnabled(true);
        main_.btSave->setEnabled(true);
        main_.document().SetModified(true);
    }
    UpdateEncodingButton();
    return accepted;
}

void WindowCommands::UpdateEncodingButton() {
    encodingImage_ = EncodingButtonImage();
    main_.btMag->setIcon(Glyph(encodingImage_ == 4 ? "encodingset" : "encoding"));
}

void WindowCommands::pCardDblClick() {
    // The mouse movement after the double click draws no rubber band.
    main_.input().FIgnoreMouseMove = true;
    main_.ToolButton1Click(main_.ToolButton1);
    main_.tLayoutPropertiesClick();
}

bool WindowCommands::eventFilter(QObject* watched, QEvent* event) {
    // A double click is the left button's, as on the card's own controls.
    if (watched == main_.pCard && event->type() == QEvent::MouseButtonDblClick &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        const QPoint pos = static_cast<QMouseEvent*>(event)->position().toPoint();
        // Objects and frames take their own double clicks; the background image is disabled.
        if (main_.pCard->ControlAtPos(pos.x(), pos.y()) == nullptr) {
            main_.pCardDblClick();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace lm::editor
