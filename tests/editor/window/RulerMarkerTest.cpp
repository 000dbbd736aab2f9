// The rulers' markers: a triangle filling the marker from its base on the ruler's far side to
// its tip, and nothing outside the marker; markers that follow their ruler.
#include "editor/window/RulerMarker.h"
#include "editor/window/RulerPanel.h"

#include "platform/gfx/CanvasRaster.h"

#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

namespace lm::editor {
namespace {

// Marker Colour painted at the top left of a white picture larger than the marker.
QImage Painted(RulerMarker& marker) {
    QImage image(marker.Width() + 4, marker.Height() + 4, QImage::Format_RGB32);
    image.fill(Qt::white);
    gfx::RasterCanvas canvas(image);
    marker.Paint(canvas);
    return image;
}

// Whether Colour lies somewhere across the grabbed ruler at position At along it.
bool PaintedAcross(const QImage& image, bool horizontal, int at, QRgb colour) {
    const int across = horizontal ? image.height() : image.width();
    for (int i = 0; i < across; ++i)
        if ((horizontal ? image.pixel(at, i) : image.pixel(i, at)) == colour)
            return true;
    return false;
}

TEST(RulerMarker, TheTriangleFillsTheMarkerFromItsBaseToItsTip) {
    for (bool horizontal : {true, false}) {
        RulerMarker marker(horizontal, false);
        marker.SetBounds(0, 0, 5, 5);
        const QImage image = Painted(marker);
        const QRgb white = qRgb(255, 255, 255);
        // The base: the whole first row (column) of the marker.
        for (int i = 0; i < 5; ++i) {
            const QRgb base = horizontal ? image.pixel(i, 0) : image.pixel(0, i);
            EXPECT_NE(base, white) << horizontal << " " << i;
        }
        // The tip on the far edge, and nothing past the marker.
        EXPECT_NE(horizontal ? image.pixel(marker.Tip(), 4) : image.pixel(4, marker.Tip()), white)
            << horizontal;
        for (int i = 0; i < 9; ++i) {
            EXPECT_EQ(image.pixel(5, i), white) << horizontal << " " << i;
            EXPECT_EQ(image.pixel(i, 5), white) << horizontal << " " << i;
        }
    }
}

TEST(RulerMarker, APositionMarkerIsDarkRedAndAMouseMarkerBlueInsideAsOnItsEdge) {
    struct Case {
        bool mouse;
        QRgb colour;
    };
    for (const Case c : {Case{false, qRgb(128, 0, 0)}, Case{true, qRgb(0, 0, 255)}}) {
        RulerMarker marker(true, c.mouse);
        marker.SetBounds(0, 0, 9, 8);
        const QImage image = Painted(marker);
        EXPECT_EQ(image.pixel(4, 0), c.colour) << c.mouse; // the base
        EXPECT_EQ(image.pixel(4, 2), c.colour) << c.mouse; // inside
    }
}

TEST(RulerPanel, MarkersKeepTheirCardPositionsWhenTheRulerMoves) {
    for (const TLinjalxSida side : {lsTop, lsLeft}) {
        RulerPanel panel(side, 20);
        panel.resize(400, 400);
        panel.PlaceRuler(30);
        panel.ShowPositionMarkers(40, 20);
        panel.ShowMouseMarker(100);
        panel.PlaceRuler(-15); // the card scrolled
        const bool horizontal = side == lsTop;
        const auto tip = [horizontal](const RulerMarker& m) {
            return (horizontal ? m.Left() : m.Top()) + m.Tip();
        };
        EXPECT_EQ(tip(panel.PositionMarker(0)), -15 + 40) << horizontal;
        EXPECT_EQ(tip(panel.PositionMarker(1)), -15 + 50) << horizontal;
        EXPECT_EQ(tip(panel.PositionMarker(2)), -15 + 60) << horizontal;
        EXPECT_EQ(tip(panel.MouseMarker()), -15 + 100) << horizontal;
    }
}

TEST(RulerPanel, ShownMarkersArePaintedOnBothRulersAtTheirPositions) {
    for (const TLinjalxSida side : {lsTop, lsLeft}) {
        RulerPanel panel(side, 20);
        panel.resize(300, 300);
        panel.PlaceRuler(10);
        panel.ShowPositionMarkers(40, 100);
        panel.ShowMouseMarker(200);
        const QImage image = panel.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const bool horizontal = side == lsTop;
        const auto painted = [&](int at, QRgb colour) {
            return PaintedAcross(image, horizontal, at, colour);
        };
        struct Case {
            int at;
            QRgb colour;
        };
        for (const Case c : {Case{10 + 40, qRgb(128, 0, 0)}, Case{10 + 90, qRgb(128, 0, 0)},
                             Case{10 + 140, qRgb(128, 0, 0)}, Case{10 + 200, qRgb(0, 0, 255)}})
            EXPECT_TRUE(painted(c.at, c.colour)) << horizontal << " " << c.at;
    }
}

TEST(RulerPanel, OnlyTheLeftRulersMouseMarkerIsThreePixelsAlongItsRuler) {
    struct Case {
        TLinjalxSida side;
        bool mouse;
        int along;
    };
    for (const Case c : {Case{lsTop, false, 5}, Case{lsTop, true, 5}, Case{lsLeft, false, 5},
                         Case{lsLeft, true, 3}}) {
        RulerPanel panel(c.side, 20);
        panel.resize(300, 300);
        panel.PlaceRuler(10);
        if (c.mouse)
            panel.ShowMouseMarker(100);
        else
            panel.ShowPositionMarkers(100, 100);
        const QImage image = panel.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRgb colour = c.mouse ? qRgb(0, 0, 255) : qRgb(128, 0, 0);
        const bool horizontal = c.side == lsTop;
        // The columns (rows) of the ruler that hold some of the marker's colour.
        int along = 0;
        for (int at = 0; at < 300; ++at)
            along += PaintedAcross(image, horizontal, at, colour) ? 1 : 0;
        const int markers = c.mouse ? 1 : 3;
        EXPECT_EQ(along, markers * c.along) << horizontal << " " << c.mouse;
    }
}

} // namespace
} // namespace lm::editor
