/*
 * Works through a list of window steps from a repeating timer. Then() fills the list and Start()
 * sets the timer going; after that Tick() looks at the active modal window and either starts the
 * next step, waits, or gives up through Fail(). The position in the list, the actions still
 * running and the first failure are the state these methods share.
 */
#include "tests/tools/WindowScript.h"

#include "tests/support/RealWindow.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QWidget>
#include <QWindow>

namespace lm::test {

namespace {

constexpr int kTickMs = 20;
// 20000 ms at 20 ms a tick is 1000 ticks, so each step waits about 20 seconds for its window.
constexpr int kStepTimeoutTicks = 20000 / kTickMs;

} // namespace

bool Shown(const QWidget& window) {
    if (!window.isVisible())
        return false;
    if (!RealWindows())
        return true;
    // A window can count as visible before the display has shown it, so a real display also has to
    // report it exposed.
    return window.windowHandle() != nullptr && window.windowHandle()->isExposed();
}

void WindowScript::Then(std::string window, Act act) {
    steps_.push_back({std::move(window), std::move(act)});
}

void WindowScript::Start() {
    poll_.setInterval(kTickMs);
    connect(&poll_, &QTimer::timeout, this, [this] { Tick(); });
    poll_.start();
}

std::string WindowScript::Progress() const {
    std::string text = "steps done:";
    for (std::size_t i = 0; i < next_ && i < steps_.size(); ++i)
        text += " " + steps_[i].window;
    return text;
}

QWidget* WindowScript::Ready(const Step& step) const {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || modal->objectName().toStdString() != step.window || !Shown(*modal))
        return nullptr;
    // While an action on this window has not returned, the window is not offered to the next step.
    return running_.count(modal) == 0 ? modal : nullptr;
}

void WindowScript::Fail(const std::string& why) {
    // Keeps the first reason only. Progress() has to be read before next_ moves to the end, or it
    // would list steps that never ran.
    if (failure_.empty())
        failure_ = why + " (" + Progress() + ")";
    next_ = steps_.size();
}

void WindowScript::Tick() {
    if (!failure_.empty()) {
        // Closes the modal windows one by one until the call into the library returns.
        if (QWidget* modal = QApplication::activeModalWidget()) {
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else
                modal->close();
        }
        return;
    }
    // Checked before the steps, so a message box ends the script even if a step is waiting for a
    // window.
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        Fail("unexpected message box \"" + box->text().toStdString() + "\"");
        return;
    }
    if (next_ == steps_.size()) {
        // Polling goes on until the last action has returned, so a message box it opens is still
        // noticed.
        if (running_.empty())
            poll_.stop();
        return;
    }
    QWidget* window = Ready(steps_[next_]);
    if (window == nullptr) {
        if (++waitedTicks_ > kStepTimeoutTicks) {
            const QWidget* modal = QApplication::activeModalWidget();
            Fail("no window " + steps_[next_].window + ", the modal window is " +
                 (modal ? modal->metaObject()->className() + std::string(" ") +
                              modal->objectName().toStdString()
                        : std::string("none")));
        }
        return;
    }
    waitedTicks_ = 0;
    // next_ moves on before the action runs. If the action opens a window with its own event loop,
    // the ticks inside it already look for the following step.
    Act act = steps_[next_++].act;
    running_.insert(window);
    QPointer<QWidget> guard(window);
    QTimer::singleShot(0, this, [this, act, window, guard] {
        if (guard)
            act(*guard);
        // The window may be gone by now, so its address serves only as a key. Erasing through the
        // iterator removes one entry, not all equal ones.
        running_.erase(running_.find(window));
    });
}

} // namespace lm::test
