#pragma once

#include <QPoint>
#include <QTest>
#include <QWidget>

namespace lm::test {

// A double click ending with its release, as a user makes it. QTest's mouseDClick alone leaves the
// button down in QTest's own state, so every later mouse move of the process would be a drag.
inline void DoubleClick(QWidget* widget, Qt::MouseButton button, QPoint at = QPoint()) {
    QTest::mouseDClick(widget, button, {}, at);
    QTest::mouseRelease(widget, button, {}, at);
}

} // namespace lm::test
