// The routing of the card's mouse events: while it lives the card and every object's control
// report to the input controller, and the card shows the cursor of the frame handle under the
// mouse; once it is gone none of them reaches it any more.
#include "editor/card/CardMouseRouting.h"
#include "tests/editor/card/CardFixture.h"
#include "tests/editor/card/FakeCardHost.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <optional>

namespace lm::editor::test {
namespace {

// Sends synthetic Qt mouse events to a card, or looks at its handler slots, to check what a
// CardMouseRouting does. The fixture adds a host and an input controller to the shared card,
// document and selection. Each test builds its routing after the fixture, so the routing is
// destroyed first. Results are read from the card's cursor or from the object's control.
struct RoutingFixture : CardFixture {
    FakeCardHost host{doc};
    CardInput input{sel, host};
};

TEST(CardMouseRouting, GoneRoutingLeavesNoHandlerOnTheCardOrItsObjects) {
    RoutingFixture f;
    LayoutObject& shape = f.AddShape(10, 10, 40, 40);
    ui::GraphicControl& control = shape.Control();
    // Held in an optional so that reset() can destroy it while the card and the control still
    // exist.
    std::optional<CardMouseRouting> routing(std::in_place, f.input, nullptr);
    struct Handler {
        const char* name;
        bool (*set)(const ui::GraphicContainer&, const ui::GraphicControl&);
    };
    // The lambdas capture nothing, so they convert to plain function pointers. The first pass over
    // the table keeps the second from succeeding on slots that were empty all along.
    const Handler handlers[] = {
        {"card down", [](const auto& c, const auto&) { return bool(c.OnMouseDown); }},
        {"card move", [](const auto& c, const auto&) { return bool(c.OnMouseMove); }},
        {"card up", [](const auto& c, const auto&) { return bool(c.OnMouseUp); }},
        {"object down", [](const auto&, const auto& o) { return bool(o.OnMouseDown); }},
        {"object move", [](const auto&, const auto& o) { return bool(o.OnMouseMove); }},
        {"object up", [](const auto&, const auto& o) { return bool(o.OnMouseUp); }},
    };
    for (const Handler& h : handlers)
        EXPECT_TRUE(h.set(f.card, control)) << h.name;
    routing.reset();
    for (const Handler& h : handlers)
        EXPECT_FALSE(h.set(f.card, control)) << h.name;
}

void MoveMouse(ui::GraphicContainer& card, int x, int y, Qt::MouseButtons held = Qt::NoButton) {
    // A move names no button of its own; buttons down during a drag go in the held mask. sendEvent
    // delivers at once, so callers can check the result straight after.
    QMouseEvent move(QEvent::MouseMove, QPointF(x, y), card.mapToGlobal(QPointF(x, y)),
                     Qt::NoButton, held, Qt::NoModifier);
    QApplication::sendEvent(&card, &move);
}

TEST(CardMouseRouting, TheCardShowsTheCursorOfTheHandleUnderTheMouse) {
    struct Case {
        int x, y; // in the 40 x 40 frame
        Qt::CursorShape cursor;
    };
    // In a 40 pixel frame the far handles start at 36 and the middle ones cover 19 to 21, so 38,1
    // is the top right corner and 20,1 the top middle.
    const Case cases[] = {
        {1, 1, Qt::SizeFDiagCursor}, {20, 1, Qt::SizeVerCursor},    {38, 1, Qt::SizeBDiagCursor},
        {1, 20, Qt::SizeHorCursor},  {38, 20, Qt::SizeHorCursor},   {1, 38, Qt::SizeBDiagCursor},
        {20, 38, Qt::SizeVerCursor}, {38, 38, Qt::SizeFDiagCursor},
    };
    for (const Case& c : cases) {
        RoutingFixture f;
        f.card.resize(200, 200);
        LayoutObject& shape = f.AddShape(40, 40, 40, 40);
        CardMouseRouting routing(f.input, nullptr);
        f.sel.SelectObject(&shape);
        const TExShapeAtt* frame = f.sel.FrameOfObject(&shape);
        ASSERT_NE(frame, nullptr);
        ASSERT_EQ(frame->Width(), 40);
        // Into the frame's middle, then on to the handle without leaving the frame.
        MoveMouse(f.card, frame->Left() + 12, frame->Top() + 12);
        // 12,12 lies between the corner and middle handles in both directions, which leaves the
        // plain move cursor.
        EXPECT_EQ(f.card.cursor().shape(), Qt::DragMoveCursor) << c.x << "," << c.y;
        MoveMouse(f.card, frame->Left() + c.x, frame->Top() + c.y);
        EXPECT_EQ(f.card.cursor().shape(), c.cursor) << c.x << "," << c.y;
        MoveMouse(f.card, frame->Left() + 12, frame->Top() + 12);
        EXPECT_EQ(f.card.cursor().shape(), Qt::DragMoveCursor) << c.x << "," << c.y;
    }
}

void SendButton(ui::GraphicContainer& card, QEvent::Type type, int x, int y) {
    // The mask holds the state after the event, so a released button is no longer in it.
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QMouseEvent event(type, QPointF(x, y), card.mapToGlobal(QPointF(x, y)), Qt::LeftButton, held,
                      Qt::NoModifier);
    QApplication::sendEvent(&card, &event);
}

TEST(CardMouseRouting, EveryFramePressTakesTheSettingsInForceThen) {
    struct Case {
        const char* what;
        DragSettings settings;
        int dx;
        int leftWhileDragging; // the object's control, before the drop
    };
    // From a left edge of 40, a drag of 13 gives 53 when the object itself follows and 40 when it
    // does not. On the grid, 27 would reach 67 but lands on 60. The last row repeats the first to
    // show that no earlier setting lingers.
    const Case cases[] = {
        {"not moved directly", {0.0, 0.0, 1.0, false}, 13, 40},
        {"moved directly", {0.0, 0.0, 1.0, true}, 13, 53},
        {"on a 5 mm grid", {5.0, 5.0, 1.0, true}, 27, 60},
        {"not moved directly again", {0.0, 0.0, 1.0, false}, 13, 40},
    };
    RoutingFixture f;
    f.card.resize(300, 300);
    DragSettings inForce;
    // The callback reads inForce by reference, so that variable is declared first and outlives the
    // routing.
    CardMouseRouting routing(f.input, [&inForce] { return inForce; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LayoutObject& shape = f.AddShape(40, 40, 40, 40);
        // Shapes of earlier cases stay in the document, so the selection is cleared to leave only
        // the new one selected.
        f.sel.ClearSelection();
        f.sel.SelectObject(&shape);
        const TExShapeAtt* frame = f.sel.FrameOfObject(&shape);
        ASSERT_NE(frame, nullptr);
        inForce = c.settings; // changed after the routing was made
        const int x = frame->Left() + 20, y = frame->Top() + 20;
        MoveMouse(f.card, x, y);
        SendButton(f.card, QEvent::MouseButtonPress, x, y);
        MoveMouse(f.card, x + c.dx, y, Qt::LeftButton);
        EXPECT_EQ(shape.Control().Left(), c.leftWhileDragging);
        SendButton(f.card, QEvent::MouseButtonRelease, x + c.dx, y);
    }
}

} // namespace
} // namespace lm::editor::test
