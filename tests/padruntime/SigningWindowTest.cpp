/*
 * Drives the signing window the way a user would and checks what it yields. Pen calls go to the
 * window's area, which gathers them into strokes in pad units, and the buttons then decide whether
 * those strokes become a result. The area is resized before the pen tests because the widget size
 * sets the scale of the stored points.
 */
#include "padruntime/core/SigningWindow.h"

#include <QPushButton>

#include <gtest/gtest.h>

namespace lm::padrt {
namespace {

TEST(SigningWindow, PenInputBecomesStrokesInPadUnits) {
    SigningWindow window;
    SigningArea* area = window.Area();
    area->resize(640, 480);
    area->PenMove({10, 10}); // no stroke before the pen is down
    area->PenDown({64, 48});
    area->PenMove({64, 48}); // repeated points are dropped
    area->PenMove({640, 480});
    area->PenMove({900, -20}); // clamped to the surface
    area->PenUp();
    area->PenMove({100, 100});
    area->PenDown({320, 240});
    area->PenUp();
    const StrokeSet& strokes = area->Strokes();
    ASSERT_EQ(strokes.strokes.size(), 2u);
    // The 640 x 480 area maps onto 320 x 240 pad units, so points are halved: (64, 48) gives (32,
    // 24). (900, -20) is first clamped to (640, 0) and then stored as (320, 0).
    EXPECT_EQ(strokes.strokes[0], (Stroke{{32, 24}, {320, 240}, {320, 0}}));
    // A tap without a move is still a stroke, of one point.
    EXPECT_EQ(strokes.strokes[1], (Stroke{{160, 120}}));
}

TEST(SigningWindow, ButtonsDecideTheResult) {
    struct Case {
        bool sign;
        const char* button;
        bool hasResult;
    };
    const Case cases[] = {
        {true, "btOK", true},
        {false, "btOK", false}, // OK without strokes is no signature
        {true, "btCancel", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        SigningWindow window;
        window.Area()->resize(320, 240);
        if (c.sign) {
            window.Area()->PenDown({10, 10});
            window.Area()->PenMove({50, 60});
            window.Area()->PenUp();
        }
        window.findChild<QPushButton*>(c.button)->click();
        EXPECT_EQ(window.Result().has_value(), c.hasResult);
    }
    SigningWindow cleared;
    cleared.Area()->PenDown({10, 10});
    cleared.btClearClick();
    EXPECT_TRUE(cleared.Area()->Strokes().Empty());
    cleared.btOKClick();
    EXPECT_FALSE(cleared.Result());
}

} // namespace
} // namespace lm::padrt
