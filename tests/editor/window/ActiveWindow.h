// An editor window shown with its card area and active (offscreen), with the strict fake ui
// installed, for the tests that need the focus and the window's shortcuts.
#pragma once

#include "editor/document/ObjectFactory.h"
#include "editor/properties/PropertyBar.h"
#include "editor/window/TMain.h"
#include "platform/ui/FakeUi.h"

#include <QTest>
#include <gtest/gtest.h>

#include <stdexcept>

namespace lm::editor::test {

struct ActiveWindow : ::testing::Test {
    ui::FakeUi fake;
    ui::ScopedUi scoped{fake};
    TMain window;

    void SetUp() override {
        window.ShowCardArea();
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    LayoutObject* Add(const char* record) {
        LayoutObject* o = CreateLayoutObject(window.document(), record);
        if (o == nullptr)
            throw std::logic_error("no object");
        return o;
    }
    PropertyPageControls& C() { return window.propertyBar().Controls(); }
};

} // namespace lm::editor::test
