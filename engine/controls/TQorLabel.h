#pragma once
// A label that reports the mouse entering and leaving it.
#include "engine/common/NotifyEvent.h"
#include "platform/text/AnsiString.h"

#include <QLabel>

namespace lm {

class TQorLabel : public QLabel {
public:
    explicit TQorLabel(QWidget* parent = nullptr);

    AnsiString Caption() const;
    void SetCaption(const AnsiString& caption);

    // Called with the label as sender; unassigned events do nothing.
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
};

} // namespace lm
