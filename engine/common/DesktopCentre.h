#pragma once
// Placing the library's own small windows in the middle of the desktop.
class QWidget;

namespace lm {

// Moves Window so that, at its present size, it lies in the middle of the primary screen's
// available area.
void CentreOnDesktop(QWidget& window);

} // namespace lm
