// The editor window shown on a real display with a 100 x 80 mm card and a 1 mm grid, and the
// real mouse steps the card tests take: choosing a zoom, choosing from a pop-up menu.
#pragma once

#include "editor/card/Selection.h"
#include "editor/window/EditorState.h"
#include "editor/window/RulerPanel.h"
#include "editor/window/TMain.h"
#include "engine/layout/LayoutRecordsFile.h"
#include "platform/gfx/BmpCodec.h"
#include "platform/ui/FakeUi.h"
#include "platform/ui/GraphicContainer.h"
#include "tests/support/RealWindow.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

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

// The middle of the object's control on the card.
inline QPoint MiddleOf(const editor::LayoutObject* o) {
    const ui::GraphicControl& c = o->Control();
    return QPoint(c.Left() + c.Width() / 2, c.Top() + c.Height() / 2);
}

// A blue bitmap of Width x Height written into Dir as logo.bmp; its path.
inline std::string WritePicture(const QTemporaryDir& dir, int width, int height) {
    const std::string bmp = dir.filePath("logo.bmp").toStdString();
    gfx::Bitmap picture(width, height);
    picture.Fill(0x3060C0);
    const std::vector<std::uint8_t> bytes = gfx::WriteBmp(picture);
    WriteFileAtomically(bmp, std::string(bytes.begin(), bytes.end()));
    return bmp;
}

// The position boxes show the current object's stored place and size, and the rulers mark its
// edges and middle.
inline void ExpectBoxesAndMarkersOnTheCurrentObject(const editor::TMain& window) {
    const editor::LayoutObject* c = window.FCurrentObject();
    ASSERT_NE(c, nullptr);
    const std::pair<const QLineEdit*, const char*> boxes[] = {{window.eLeft, "lft"},
                                                              {window.eTop, "top"},
                                                              {window.eWidth, "wid"},
                                                              {window.eHeight, "hei"}};
    for (const auto& [box, key] : boxes)
        EXPECT_EQ(box->text().toStdString(), c->StoredValue(key)) << key;
    const ui::GraphicControl& o = c->Control();
    const editor::RulerPanel& top = *window.Linjalx2Panel;
    const editor::RulerPanel& left = *window.Linjalx1Panel;
    const int along[] = {o.Left(), o.Left() + o.Width() / 2, o.Left() + o.Width()};
    const int down[] = {o.Top(), o.Top() + o.Height() / 2, o.Top() + o.Height()};
    for (int i = 0; i < 3; ++i) {
        const editor::RulerMarker& h = top.PositionMarker(i);
        const editor::RulerMarker& v = left.PositionMarker(i);
        EXPECT_TRUE(h.Visible());
        EXPECT_TRUE(v.Visible());
        EXPECT_EQ(h.Left() + h.Tip(), top.Origin() + along[i]) << i;
        EXPECT_EQ(v.Top() + v.Tip(), left.Origin() + down[i]) << i;
    }
}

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
