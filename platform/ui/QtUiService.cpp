/*
 * Carries out the program's requests for messages, files, folders, colours, fonts and the
 * clipboard with Qt's own dialogs and the system clipboard. Most dialog methods first call
 * Started, which makes sure of an application and its Swedish texts; if that fails they return the
 * same result as a cancelled dialog, except that MessageBox turns to the console service. The
 * clipboard methods need only the application and otherwise use the local clipboard of the base
 * class. Requests arrive with message box flags, filter strings and packed colours, which are
 * converted to Qt's forms and back here.
 */
#include "platform/ui/QtUiService.h"

#include "platform/text/Cp1252.h"
#include "platform/ui/Application.h"
#include "platform/ui/ConsoleUiService.h"
#include "platform/ui/MessageBoxFlags.h"
#include "platform/ui/QtTranslations.h"

#include <QClipboard>
#include <QColorDialog>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cctype>

namespace lm::ui {

namespace {

// An application to show windows in, speaking Swedish; false when the process cannot show any.
bool Started() {
    if (!EnsureApplication())
        return false;
    InstallQtTranslations();
    return true;
}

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

// "Desc|*.a;*.b|Other|*.c" -> "Desc (*.a *.b)", "Other (*.c)".
QStringList QtFilters(const AnsiString& filter) {
    const QStringList parts = AnsiToQString(filter).split(QLatin1Char('|'));
    QStringList filters;
    // Parts are taken in pairs, so a description without a pattern at the end is dropped:
    // "A|*.a|B" gives only "A (*.a)".
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        filters << parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return filters;
}

// An empty result means the dialog was cancelled, and filterIndex is then left untouched.
AnsiString RunFileDialog(const FileDialogRequest& request, int* filterIndex, bool save) {
    QFileDialog dialog(request.owner, AnsiToQString(request.title));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (save && !request.overwritePrompt)
        dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    const QStringList filters = QtFilters(request.filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // The request counts filters from 1. With three filters, 0 selects the first and 5 the
        // last. The clamp needs at least one filter, which the test above ensures.
        const int index = std::clamp(request.filterIndex, 1, int(filters.size())) - 1;
        dialog.selectNameFilter(filters[index]);
    }
    if (!request.defaultExt.empty())
        dialog.setDefaultSuffix(AnsiToQString(request.defaultExt));
    const QString dir = AnsiToQString(request.initialDir);
    if (!dir.isEmpty() && QDir(dir).exists())
        dialog.setDirectory(dir);
    if (!request.fileName.empty())
        dialog.selectFile(AnsiToQString(request.fileName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    // Back to counting from 1; indexOf gives -1 when there is no match, so a dialog without
    // filters reports 0.
    if (filterIndex)
        *filterIndex = int(filters.indexOf(dialog.selectedNameFilter())) + 1;
    return QStringToAnsi(dialog.selectedFiles().front());
}

} // namespace

unsigned QtUiService::ChooseColor(const ColorRequest& request, bool& accepted) {
    accepted = false;
    if (!Started())
        return request.initial;
    // Red is in the lowest byte: 0x0000FF is pure red and 0xFF0000 pure blue. The return value
    // below is packed the same way.
    const auto qtColor = [](unsigned c) {
        return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    };
    for (const AnsiString& line : request.customColors) {
        // "ColorA=BBGGRR": slot A to P, the colour value in hex.
        if (line.size() < 8 || line.compare(0, 5, "Color") != 0 || line[6] != '=')
            continue;
        // Lower-case slot letters count too. A character before 'A' gives a negative slot, which
        // the test below rejects: '1' gives 49 - 65 = -16. The cast is needed because toupper is
        // undefined for negative char values.
        const int slot = std::toupper(static_cast<unsigned char>(line[5])) - 'A';
        bool ok = false;
        const unsigned value = QString::fromLatin1(line.substr(7)).toUInt(&ok, 16);
        if (ok && slot >= 0 && slot < QColorDialog::customCount())
            QColorDialog::setCustomColor(slot, qtColor(value));
    }
    const QColor chosen = QColorDialog::getColor(qtColor(request.initial), request.owner);
    // An invalid colour is how getColor reports a cancelled dialog.
    if (!chosen.isValid())
        return request.initial;
    accepted = true;
    return unsigned(chosen.red()) | (unsigned(chosen.green()) << 8) |
           (unsigned(chosen.blue()) << 16);
}

bool QtUiService::ChooseFont(QWidget* owner, FontChoice& font) {
    if (!Started())
        return false;
    QFont initial(AnsiToQString(font.name), font.size);
    initial.setBold(font.bold);
    initial.setItalic(font.italic);
    initial.setUnderline(font.underline);
    initial.setStrikeOut(font.strikeOut);
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, initial, owner);
    if (!ok)
        return false;
    font.name = QStringToAnsi(chosen.family());
    // pointSize is -1 for a font sized in pixels; the earlier size is kept then.
    font.size = chosen.pointSize() > 0 ? chosen.pointSize() : font.size;
    font.bold = chosen.bold();
    font.italic = chosen.italic();
    font.underline = chosen.underline();
    font.strikeOut = chosen.strikeOut();
    return true;
}

AnsiString QtUiService::ChooseOpenFile(const FileDialogRequest& request, int* filterIndex) {
    if (!Started())
        return {};
    return RunFileDialog(request, filterIndex, false);
}

AnsiString QtUiService::ChooseSaveFile(const FileDialogRequest& request, int* filterIndex) {
    if (!Started())
        return {};
    return RunFileDialog(request, filterIndex, true);
}

void QtUiService::SetClipboard(std::unique_ptr<QMimeData> data) {
    if (!EnsureApplication())
        return UiService::SetClipboard(std::move(data));
    // setMimeData takes ownership of the object, hence release rather than get.
    QGuiApplication::clipboard()->setMimeData(data.release());
}

QtUiService::~QtUiService() {
    // The connection's lambda holds this, so it must not outlive the service. Disconnecting does
    // nothing if no connection was ever made.
    QObject::disconnect(clipboardChanged_);
}

UiService::ClipboardWatch QtUiService::WatchClipboard(std::function<void()> listener) {
    // One connection serves all listeners. If no application can be had yet, the listener is still
    // registered below and the connection is tried again at the next call.
    if (!clipboardChanged_ && EnsureApplication())
        clipboardChanged_ = QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged,
                                             [this] { NotifyClipboardChanged(); });
    return UiService::WatchClipboard(std::move(listener));
}

const QMimeData* QtUiService::Clipboard() {
    if (!EnsureApplication())
        return UiService::Clipboard();
    return QGuiApplication::clipboard()->mimeData();
}

int QtUiService::MessageBox(const MessageBoxRequest& request) {
    if (!Started())
        return ConsoleUiService().MessageBox(request);

    const bool systemModal = (request.flags & MB_SYSTEMMODAL) != 0;
    // A system modal box gets no parent, so it blocks the whole application instead of only the
    // owner's window, and it stays on top.
    QWidget* parent = systemModal ? nullptr : request.owner;
    QMessageBox box(IconOf(request.flags), AnsiToQString(request.caption),
                    AnsiToQString(request.text), QMessageBox::NoButton, parent);
    // The default format guesses, and could show a text containing tags as rich text.
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    if (systemModal || (request.flags & MB_TOPMOST))
        box.setWindowFlag(Qt::WindowStaysOnTopHint, true);

    const std::vector<int> ids = MessageBoxButtons(request.flags);
    // clickedButton returns a pointer, so each button is kept beside the identifier it stands for.
    std::vector<std::pair<QPushButton*, int>> buttons;
    for (int id : ids)
        buttons.emplace_back(box.addButton(StandardButtonOf(id)), id);
    // For example MB_YESNO | MB_DEFBUTTON2 is 0x104: the buttons are Yes and No, the index is 1,
    // and No becomes the default.
    const int defaultId = MessageBoxDefaultButton(request.flags);
    int escapeId = 0; // closing is refused when the set has no cancelling button
    for (auto& [button, id] : buttons) {
        if (id == defaultId)
            box.setDefaultButton(button);
        // A lone OK button also answers Escape, so an MB_OK box that is dismissed returns IDOK.
        if (id == IDCANCEL || (ids.size() == 1 && id == IDOK)) {
            box.setEscapeButton(button);
            escapeId = id;
        }
    }

    box.exec();
    for (auto& [button, id] : buttons)
        if (box.clickedButton() == button)
            return id;
    // Reached when none of the listed buttons was recorded as clicked.
    return escapeId ? escapeId : IDCANCEL;
}

int QtUiService::ExecModal(QDialog& dialog) {
    // No call to EnsureApplication is needed: a QDialog can exist only once there is a
    // QApplication.
    InstallQtTranslations();
    // $LM_UI_GRAB=FILE.png (real-window tests of programs that run a dialog): the dialog is
    // shown, drawn into FILE once it is on screen, and cancelled.
    const QString grab = qEnvironmentVariable("LM_UI_GRAB");
    if (!grab.isEmpty()) {
        // The timer is a child of the dialog and ends with it. It has to start before exec, which
        // blocks and whose event loop delivers the ticks.
        auto* poll = new QTimer(&dialog);
        poll->setInterval(50);
        QObject::connect(
            poll, &QTimer::timeout, &dialog, [&dialog, grab, poll, ticks = 0]() mutable {
                const bool exposed = dialog.windowHandle() && dialog.windowHandle()->isExposed();
                // Waits for at most 200 ticks of 50 ms, about 10 seconds; after that the dialog is
                // drawn and cancelled even if it never got on screen.
                if (!exposed && ++ticks < 200)
                    return;
                poll->stop();
                dialog.grab().save(grab, "PNG");
                dialog.reject();
            });
        poll->start();
    }
    return dialog.exec();
}

AnsiString QtUiService::BrowseForFolder(const AnsiString& startFolder, bool& accepted) {
    accepted = false;
    if (!Started())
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
    // Set only once a folder is certain. Every earlier return hands back startFolder, which the
    // user could also have picked, so the flag alone tells the two cases apart.
    accepted = true;
    return QStringToAnsi(chosen.front());
}

} // namespace lm::ui
