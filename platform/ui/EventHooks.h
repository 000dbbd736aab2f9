#pragma once
// Handlers for events a Qt widget has no signal for (the resize, mouse-enter and mouse-leave
// events of the original platform's controls, a label's click): the hook watches one object
// and calls its handler for events of one type; the event then goes on to the object as
// before. The hook is a child of the watched object and goes with it; deleting the hook
// earlier (before the handler's owner goes) ends the watch.
#include <QEvent>
#include <functional>

class QObject;

namespace lm::ui {

QObject* OnEvent(QObject* watched, QEvent::Type type, std::function<void(QEvent&)> handler);

} // namespace lm::ui
