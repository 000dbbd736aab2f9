/*
 * Replaces the wait for a user's answer by a bounded one: events are pumped until the dialog is
 * exposed or 5 seconds have passed, then it is grabbed, hidden and reported as rejected.
 */
#include "GrabbingUi.h"

#include "platform/ui/QtTranslations.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPixmap>
#include <QThread>
#include <QWidget>
#include <QWindow>

namespace lm::tools {

int GrabbingUi::ExecModal(QDialog& dialog) {
    ui::InstallQtTranslations(); // the window as a user sees it
    dialog.show();
    // Let the window manager map the window and the first paint happen.
    QElapsedTimer waited;
    waited.start();
    while ((!dialog.isVisible() || dialog.windowHandle() == nullptr ||
            !dialog.windowHandle()->isExposed()) &&
           waited.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(10);
    }
    // Exposed does not yet mean painted: twenty more rounds, each sleeping 10 ms, let queued paint
    // events run before the grab.
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
    const bool window = dialog.grab().save(prefix_ + QStringLiteral("-window.png"));
    bool card = false;
    if (auto* cardWidget = dialog.findChild<QWidget*>(QStringLiteral("pCard")))
        card = cardWidget->grab().save(prefix_ + QStringLiteral("-card.png"));
    // Both pictures must be written; without a child named "pCard" this stays false.
    grabbed_ = window && card;
    dialog.hide();
    return QDialog::Rejected;
}

} // namespace lm::tools
