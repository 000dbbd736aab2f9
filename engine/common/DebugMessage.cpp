/*
 * Shows debugging text through the UI service and reads the mouse position.
 */
#include "engine/common/DebugMessage.h"

#include "platform/ui/MessageBoxFlags.h"
#include "platform/ui/UiService.h"

#include <QCursor>
#include <QGuiApplication>

namespace lm {

void ShowDebugMessage(const AnsiString& text) {
    ui::MessageBoxRequest request;
    request.text = text;
    request.caption = "String";
    request.flags = ui::MB_SYSTEMMODAL | ui::MB_ICONINFORMATION | ui::MB_OK;
    ui::Ui().MessageBox(request);
}

namespace {

QPoint CursorPos() {
    // QCursor needs a GUI application. The cast gives null both for a console application and for
    // no application at all, and the position is then (0, 0).
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return QPoint();
    return QCursor::pos();
}

} // namespace

int CursorPosX() {
    return CursorPos().x();
}

int CursorPosY() {
    return CursorPos().y();
}

} // namespace lm
