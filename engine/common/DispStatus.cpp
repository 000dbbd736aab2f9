#include "engine/common/DispStatus.h"

#include "engine/common/DesktopCentre.h"
#include "platform/text/Cp1252.h"
#include "platform/ui/Application.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPointer>

namespace lm {
namespace {

// Closing the window through its system menu forgets it and frees it (WA_DeleteOnClose).
QPointer<TdlgDispStatus> statusWindow;

} // namespace

TdlgDispStatus::TdlgDispStatus(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setObjectName("dlgDispStatus");
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    Panel1 = new QFrame(this);
    Panel1->setObjectName("Panel1");
    lStat = new QLabel(Panel1);
    lStat->setObjectName("lStat");
    lStat->setGeometry(6, 5, 380, 60);
    lStat->setAlignment(Qt::AlignCenter);
    lStat->setWordWrap(true);
    lStat->setAttribute(Qt::WA_TranslucentBackground);
    // The width leaves the label the same margin on both sides: 6 + 380 + 6 = 392.
    setFixedWidth(392);
}

void ShowDispStatus(const AnsiString& text, bool stayOnTop) {
    if (!ui::EnsureApplication())
        return;
    const bool created = !statusWindow;
    if (created) {
        statusWindow = new TdlgDispStatus(nullptr);
        QObject::connect(statusWindow, &QDialog::finished, [] { statusWindow = nullptr; });
    }
    TdlgDispStatus& window = *statusWindow;
    if (stayOnTop)
        window.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    window.setFixedHeight(103);
    window.Panel1->setGeometry(0, 0, 392, 103);
    // Centred at the size it shows with; once shown it stays where it is.
    if (created)
        CentreOnDesktop(window);
    window.setWindowTitle(QString());
    window.lStat->setText(AnsiToQString(text));
    window.lStat->setToolTip(AnsiToQString(text));
    window.show();
    window.repaint();
}

void HideDispStatus() {
    if (statusWindow) {
        TdlgDispStatus* window = statusWindow;
        // Cleared before closing, so code that runs during the close already sees no status
        // window.
        statusWindow = nullptr;
        // Turns off Qt's own deletion on close, leaving the delete below as the only one and the
        // window gone on return.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->close();
        delete window;
    }
}

TdlgDispStatus* DispStatusWindow() {
    return statusWindow;
}

} // namespace lm
