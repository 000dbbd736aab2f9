/*
 * Turns a text, caption and flags into one message-box request and returns the UI service's
 * answer; the shorter variants all end in MsgBox, which alone settles caption, owner and modality.
 */
#include "engine/common/MessageBoxes.h"

#include "platform/ui/Application.h"
#include "platform/ui/UiService.h"

#include <QPointer>
#include <QWidget>

namespace lm {

int MsgBox(const AnsiString& text, const AnsiString& caption, unsigned flags, unsigned extraFlags) {
    ui::MessageBoxRequest request;
    request.text = text;
    request.caption = caption.empty() ? ui::ApplicationTitle() : caption;
    request.flags = flags | extraFlags;
    QPointer<QWidget> form = ui::ActiveForm();
    if (form) {
        ui::ProcessMessages();
        // The form may have closed while the pending messages ran.
        request.owner = form.data();
    }
    // Tests the request rather than form: a form destroyed while the messages ran leaves a null
    // owner, and the box is then shown as if no form had been active.
    if (!request.owner) {
        request.ownerIsApplicationWindow = true;
        request.flags |= ui::MB_SYSTEMMODAL;
    }
    return ui::Ui().MessageBox(request);
}

int MsgBoxFlags(const AnsiString& text, unsigned iconFlags, unsigned buttonFlags) {
    return MsgBox(text, AnsiString(), iconFlags, buttonFlags);
}

int MsgBoxIcon(const AnsiString& text, unsigned flags) {
    return MsgBox(text, AnsiString(), flags);
}

int ShowInfo(const AnsiString& text) {
    return MsgBox(text, AnsiString(), ui::MB_ICONINFORMATION | ui::MB_OK);
}

} // namespace lm
