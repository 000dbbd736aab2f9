#include "engine/common/DesktopCentre.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace lm {

void CentreOnDesktop(QWidget& window) {
    if (QScreen* screen = QGuiApplication::primaryScreen())
        window.move(screen->availableGeometry().center() - window.rect().center());
}

} // namespace lm
