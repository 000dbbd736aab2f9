// The routing of the card's mouse events: while it lives the card and every object's control
// report to the input controller; once it is gone none of them reaches it any more.
#include "editor/card/CardMouseRouting.h"
#include "tests/editor/card/CardFixture.h"
#include "tests/editor/card/FakeCardHost.h"

#include <gtest/gtest.h>

#include <optional>

namespace lm::editor::test {
namespace {

struct RoutingFixture : CardFixture {
    FakeCardHost host{doc};
    CardInput input{sel, host};
};

TEST(CardMouseRouting, GoneRoutingLeavesNoHandlerOnTheCardOrItsObjects) {
    RoutingFixture f;
    LayoutObject& shape = f.AddShape(10, 10, 40, 40);
    ui::GraphicControl& control = shape.Control();
    std::optional<CardMouseRouting> routing(std::in_place, f.input, nullptr);
    struct Handler {
        const char* name;
        bool (*set)(const ui::GraphicContainer&, const ui::GraphicControl&);
    };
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

} // namespace
} // namespace lm::editor::test
