#include "padruntime/core/SigningWindow.h"

#include "tests/support/RealWindow.h"

#include <QImage>
#include <QPushButton>
#include <QWindow>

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

TEST(SigningWindow, BackgroundIsShownAsThePadsScreenShowsIt) {
    // The pad's form of a rendered card (back.bmp): one bit a pixel, every pixel inverted.
    QImage stored(320, 199, QImage::Format_Mono);
    stored.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    stored.fill(0);               // a blank white card, stored black
    for (int y = 40; y < 60; ++y) // a black mark on the card, stored white
        for (int x = 100; x < 140; ++x)
            stored.setPixel(x, y, 1);
    QImage colour(320, 199, QImage::Format_RGB32);
    colour.fill(qRgb(0, 0, 255));
    const struct {
        const char* name;
        QImage picture;
        QRgb card, mark;
    } cases[] = {
        {"one-bit", stored, qRgb(255, 255, 255), qRgb(0, 0, 0)},
        {"24-bit", colour, qRgb(0, 0, 255), qRgb(0, 0, 255)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SigningArea area;
        area.resize(320, 240); // the pad's surface, one pixel a unit
        area.SetBackground(c.picture, QRectF(0, 0, 320, 199));
        const QImage shown = area.grab().toImage();
        EXPECT_EQ(shown.pixel(10, 10), c.card);
        EXPECT_EQ(shown.pixel(300, 190), c.card);
        EXPECT_EQ(shown.pixel(120, 50), c.mark);
        EXPECT_EQ(shown.pixel(10, 220), qRgb(255, 255, 255)); // below the picture
    }
    EXPECT_EQ(stored.pixelIndex(10, 10), 0); // the caller's picture is left as it was
}

// The interactive pad's window on a real display: the signing area and its three buttons whole,
// a stroke drawn where the pen went (run by ctest under xvfb-run with LM_REAL_WINDOW=1).
TEST(RealWindow, SigningWindowShowsItsAreaAndButtonsWhole) {
    if (!test::RealWindows())
        GTEST_SKIP() << "needs a display (run under xvfb-run with LM_REAL_WINDOW=1)";
    SigningWindow window;
    window.show();
    ASSERT_TRUE(test::RunEventsUntil(
        [&] { return window.windowHandle() != nullptr && window.windowHandle()->isExposed(); }));
    SigningArea* area = window.Area();
    area->PenDown({20, 20});
    area->PenMove(QPointF(area->width() - 20, area->height() - 20));
    area->PenUp();
    const QImage image = test::ShowAndGrab(window, QStringLiteral("pad-signing.png"));
    const QRect inside = window.rect();
    EXPECT_TRUE(inside.contains(QRect(area->mapTo(&window, QPoint(0, 0)), area->size())));
    for (const char* name : {"btOK", "btClear", "btCancel"}) {
        auto* button = window.findChild<QPushButton*>(name);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_TRUE(inside.contains(QRect(button->mapTo(&window, QPoint(0, 0)), button->size())))
            << name;
        EXPECT_GE(button->width(), button->sizeHint().width()) << name;
    }
    // The stroke's middle is ink.
    const QPoint middle = area->mapTo(&window, QPoint(area->width() / 2, area->height() / 2));
    int ink = 0;
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx)
            ink += qGray(image.pixel(middle.x() + dx, middle.y() + dy)) < 128;
    EXPECT_GT(ink, 0);
    window.reject();
}

} // namespace
} // namespace lm::padrt
