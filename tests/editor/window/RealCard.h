// The editor window shown on a real display with a 100 x 80 mm card and a 1 mm grid, and the
// real mouse steps the card tests take: choosing a zoom, choosing from a pop-up menu.
#pragma once

#include "editor/window/EditorState.h"
#include "editor/window/TMain.h"
#include "platform/ui/FakeUi.h"
#include "platform/ui/GraphicContainer.h"
#include "tests/support/RealWindow.h"

#include <QAction>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <functional>

namespace lm::test {

struct RealCard {
    ui::FakeUi fake;
    ui::ScopedUi scoped{fake};
    editor::TMain window;
    bool ok = false;

    RealCard() {
        editor::GridStepX = 1.0;
        editor::GridStepY = 1.0;
        window.ShowCardArea();
        window.document().SetCardSizeMm("100", "80");
        window.SetCardPixelSize(400, 320);
        window.resize(1200, 760);
        window.show();
        window.activateWindow();
        ok = RunEventsUntil([&] {
            return window.windowHandle() != nullptr && window.windowHandle()->isExposed() &&
                   window.isActiveWindow();
        });
        Settle();
    }
    QWidget* card() const { return window.pCard; }
    static void Settle() {
        RunEventsUntil([] { return false; }, 100);
    }
};

// Open (a click that opens Menu, or pops it up) and then a click on Item once the menu shows;
// the menu may run its own loop. A GrabName saves the menu as shown. True once the item was
// clicked and the menu has closed.
inline bool ChooseFromMenu(QMenu& menu, QAction* item, const std::function<void()>& open,
                           const QString& grabName = {}) {
    bool clicked = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, &menu, [&] {
        if (clicked || !menu.isVisible())
            return;
        clicked = true;
        poll.stop();
        if (!grabName.isEmpty())
            SaveGrab(menu.grab().toImage(), grabName);
        QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(item).center());
    });
    poll.start();
    open();
    return RunEventsUntil([&] { return clicked && !menu.isVisible(); });
}

// The zoom button's menu, then the item; true once the card has the item's zoom.
inline bool ZoomByMenu(editor::TMain& window, QAction* item) {
    if (!ChooseFromMenu(*window.pmZoom, item,
                        [&] { QTest::mouseClick(window.btZoom, Qt::LeftButton); }))
        return false;
    RealCard::Settle();
    return window.document().ZoomPercent() == item->data().toInt();
}

} // namespace lm::test
