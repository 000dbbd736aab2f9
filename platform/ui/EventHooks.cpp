/*
 * Runs a handler from an event filter parented to the watched object, before that object gets the
 * event.
 */
#include "platform/ui/EventHooks.h"

#include <QObject>

namespace lm::ui {

namespace {

class EventHook : public QObject {
public:
    EventHook(QObject* watched, QEvent::Type type, std::function<void(QEvent&)> handler)
        : QObject(watched), type_(type), handler_(std::move(handler)) {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A hook answers for its parent alone, even if it is also installed as a filter on another
        // object.
        if (watched == parent() && event->type() == type_)
            handler_(*event);
        // Returning true would swallow the event.
        return false;
    }

private:
    QEvent::Type type_;
    std::function<void(QEvent&)> handler_;
};

} // namespace

QObject* OnEvent(QObject* watched, QEvent::Type type, std::function<void(QEvent&)> handler) {
    return new EventHook(watched, type, std::move(handler));
}

} // namespace lm::ui
