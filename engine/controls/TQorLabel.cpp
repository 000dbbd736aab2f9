/*
 * Converts the caption between AnsiString and Qt's string type and passes mouse enter and leave on
 * to optional handlers.
 */
#include "engine/controls/TQorLabel.h"

#include "platform/text/Cp1252.h"

namespace lm {

TQorLabel::TQorLabel(QWidget* parent) : QLabel(parent) {
    // Keeps a caption with markup characters from being shown as rich text.
    setTextFormat(Qt::PlainText);
}

AnsiString TQorLabel::Caption() const {
    return QStringToAnsi(text());
}

void TQorLabel::SetCaption(const AnsiString& caption) {
    setText(AnsiToQString(caption));
}

void TQorLabel::enterEvent(QEnterEvent*) {
    if (OnMouseEnter)
        OnMouseEnter(this);
}

void TQorLabel::leaveEvent(QEvent*) {
    if (OnMouseLeave)
        OnMouseLeave(this);
}

} // namespace lm
