#pragma once
// Drives the windows a loaded library shows while the test's call into it runs: a timer of the
// test polls the application's windows, and each step waits until the modal window it names is
// up (on a real display also drawn), then acts on it. A step's action runs from a timer of its
// own, so that a modal window the action opens keeps the script going; a window is acted on
// again only once the actions started on it have returned. A message box, or a step whose window
// does not come, ends the script: it records why and closes the modal
// windows so that the call returns.
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <set>
#include <string>
#include <vector>

class QWidget;

namespace lm::test {

class WindowScript : public QObject {
public:
    using Act = std::function<void(QWidget& window)>;

    // Adds a step acting on the active modal window whose object name is Window.
    void Then(std::string window, Act act);
    // Starts polling; the steps run while the caller's own call runs the event loop.
    void Start();
    bool Finished() const { return next_ == steps_.size() && running_.empty(); }
    // Empty while nothing went wrong.
    const std::string& Failure() const { return failure_; }
    // The steps acted on so far, for failure messages.
    std::string Progress() const;

private:
    struct Step {
        std::string window;
        Act act;
    };
    void Tick();
    QWidget* Ready(const Step& step) const;
    void Fail(const std::string& why);

    std::vector<Step> steps_;
    std::size_t next_ = 0;
    int waitedTicks_ = 0;
    std::multiset<const QWidget*> running_;
    std::string failure_;
    QTimer poll_;
};

// Whether Window is on the screen: shown, and on a real display exposed.
bool Shown(const QWidget& window);

} // namespace lm::test
