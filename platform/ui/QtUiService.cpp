#include "platform/ui/QtUiService.h"

#include "platform/text/Cp1252.h"
#include "platform/ui/Application.h"
#include "platform/ui/ConsoleUiService.h"
#include "platform/ui/MessageBoxFlags.h"

#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace lm::ui {

namespace {

QMessageBox::StandardButton StandardButtonOf(int id) {
    switch (id) {
    case IDOK:
        return QMessageBox::Ok;
    case IDCANCEL:
        return QMessageBox::Cancel;
    case IDABORT:
        return QMessageBox::Abort;
    case IDRETRY:
        return QMessageBox::Retry;
    case IDIGNORE:
        return QMessageBox::Ignore;
    case IDYES:
        return QMessageBox::Yes;
    case IDNO:
        return QMessageBox::No;
    default:
        return QMessageBox::NoButton;
    }
}

QMessageBox::Icon IconOf(unsigned flags) {
    switch (flags & MB_ICONMASK) {
    case MB_ICONHAND:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

} // namespace

int QtUiService::MessageBox(const MessageBoxRequest& request) {
    if (!EnsureApplication())
        return ConsoleUiService().MessageBox(request);

    const bool systemModal = (request.flags & MB_SYSTEMMODAL) != 0;
    QWidget* parent = systemModal ? nullptr : request.owner;
    QMessageBox box(IconOf(request.flags), AnsiToQString(request.caption),
                    AnsiToQString(request.text), QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    if (systemModal || (request.flags & MB_TOPMOST))
        box.setWindowFlag(Qt::WindowStaysOnTopHint, true);

    const std::vector<int> ids = MessageBoxButtons(request.flags);
    std::vector<std::pair<QPushButton*, int>> buttons;
    for (int id : ids)
        buttons.emplace_back(box.addButton(StandardButtonOf(id)), id);
    const int defaultId = MessageBoxDefaultButton(request.flags);
    int escapeId = 0; // closing is refused when the set has no cancelling button
    for (auto& [button, id] : buttons) {
        if (id == defaultId)
            box.setDefaultButton(button);
        if (id == IDCANCEL || (ids.size() == 1 && id == IDOK)) {
            box.setEscapeButton(button);
            escapeId = id;
        }
    }

    box.exec();
    for (auto& [button, id] : buttons)
        if (box.clickedButton() == button)
            return id;
    return escapeId ? escapeId : IDCANCEL;
}

int QtUiService::ExecModal(QDialog& dialog) {
    return dialog.exec();
}

AnsiString QtUiService::BrowseForFolder(const AnsiString& startFolder, bool& accepted) {
    accepted = false;
    if (!EnsureApplication())
        return startFolder;
    QFileDialog dialog(nullptr, QString());
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    const QString start = AnsiToQString(startFolder);
    if (!start.isEmpty() && QDir(start).exists())
        dialog.setDirectory(start);
    if (dialog.exec() != QDialog::Accepted)
        return startFolder;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty() || chosen.front().isEmpty())
        return startFolder;
    accepted = true;
    return QStringToAnsi(chosen.front());
}

} // namespace lm::ui
