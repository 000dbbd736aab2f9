#include "platform/ui/ConsoleUiService.h"

#include "platform/text/Cp1252.h"
#include "platform/text/ShownText.h"
#include "platform/ui/MessageBoxFlags.h"

#include <QDialog>
#include <iostream>

namespace lm::ui {

ConsoleUiService::ConsoleUiService() : out_(&std::cerr) {}

ConsoleUiService::ConsoleUiService(std::ostream& out) : out_(&out) {}

int ConsoleUiService::MessageBox(const MessageBoxRequest& request) {
    // Texts may quote file contents: control characters are shown, not sent to the terminal.
    *out_ << ShownText(AnsiToUtf8(request.caption)) << ": " << ShownText(AnsiToUtf8(request.text))
          << std::endl;
    return MessageBoxDefaultButton(request.flags);
}

int ConsoleUiService::ExecModal(QDialog& dialog) {
    // A window that closes itself (the capture window) runs; one that waits for a user can't.
    if (dialog.property(kSelfClosingProperty).toBool())
        return dialog.exec();
    *out_ << ShownText(AnsiToUtf8(QStringToAnsi(dialog.windowTitle()))) << ": (dialog not shown)"
          << std::endl;
    return QDialog::Rejected;
}

AnsiString ConsoleUiService::BrowseForFolder(const AnsiString& startFolder, bool& accepted) {
    accepted = false;
    return startFolder;
}

} // namespace lm::ui
