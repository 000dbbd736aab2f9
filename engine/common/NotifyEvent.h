#pragma once
// A plain notification with its sender, for the events of widgets.
#include <functional>

class QObject;

namespace lm {

using TNotifyEvent = std::function<void(QObject* sender)>;

} // namespace lm
