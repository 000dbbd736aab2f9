// The hover panel and label: mouse enter and leave reach the assigned events with the
// control as sender; a transparent panel lets its parent's drawing show.
#include "engine/controls/TQorPanel.h"
#include "engine/controls/TQorLabel.h"

#include "tests/engine/support/ControlPixels.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QImage>
#include <QPalette>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace lm {
namespace {

// The events are sent directly, so the handlers have run when this returns, and the widget need
// not be shown or be under the mouse. sendEvent does not take the events over, so they can live on
// the stack.
void Hover(QWidget& w) {
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(&w, &enter);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&w, &leave);
}

template <class W> void ExpectHoverEvents() {
    W w;
    std::vector<std::string> log;
    // Both events are still unassigned, and the control must cope with that; the same call after
    // the assignments must log exactly one enter followed by one leave.
    Hover(w); // unassigned: nothing happens
    w.OnMouseEnter = [&](QObject* sender) {
        EXPECT_EQ(sender, &w);
        log.push_back("enter");
    };
    w.OnMouseLeave = [&](QObject* sender) {
        EXPECT_EQ(sender, &w);
        log.push_back("leave");
    };
    Hover(w);
    EXPECT_EQ(log, (std::vector<std::string>{"enter", "leave"}));
}

TEST(TQorPanel, MouseEnterAndLeaveCallTheEvents) {
    ExpectHoverEvents<TQorPanel>();
}

TEST(TQorLabel, MouseEnterAndLeaveCallTheEvents) {
    ExpectHoverEvents<TQorLabel>();
}

TEST(TQorLabel, CaptionIsPlainText) {
    TQorLabel l;
    // \xE4 is one byte, ä in the Windows and Latin-1 code pages. The caption gives back the same
    // bytes, while the Qt text holds the decoded character. The escape ends at the l, which is not
    // a hex digit.
    l.SetCaption("F\xE4lt <b>");
    EXPECT_EQ(l.Caption(), "F\xE4lt <b>");
    EXPECT_EQ(l.text(), QString::fromUtf8("Fält <b>"));
}

TEST(TQorLabel, MarkupInACaptionIsDrawnAsTyped) {
    TQorLabel label;
    QLabel typed;
    // By default a QLabel guesses the format and would show these tags as bold and italic. This
    // one is fixed to plain text and serves as the pattern, so equal images mean that the tags
    // appear as characters.
    typed.setTextFormat(Qt::PlainText);
    label.resize(120, 20);
    typed.resize(120, 20);
    label.SetCaption("<b>Fet</b> <i>text</i>");
    typed.setText("<b>Fet</b> <i>text</i>");
    EXPECT_EQ(label.sizeHint(), typed.sizeHint());
    EXPECT_TRUE(label.grab().toImage() == typed.grab().toImage());
}

TEST(TQorPanel, TransparentPanelShowsItsParent) {
    constexpr gfx::Color kParent = 0x0000FF, kPanel = 0x00FF00;
    QWidget parent;
    parent.resize(100, 100);
    QPalette pal = parent.palette();
    pal.setColor(QPalette::Window, QColor::fromRgb(gfx::ToQRgb(kParent)));
    parent.setPalette(pal);
    parent.setAutoFillBackground(true);
    auto* panel = new TQorPanel(&parent);
    panel->setGeometry(20, 20, 50, 50);
    panel->SetColor(kPanel);
    // Without a bevel the corner pixel (20, 20) has the fill colour and can be checked like the
    // middle.
    panel->SetBevelOuter(bvNone);
    // Going back to false shows that the panel's own background returns after it has been
    // transparent.
    for (bool transparent : {false, true, false}) {
        panel->SetTransparent(transparent);
        const QImage shot = parent.grab().toImage();
        EXPECT_EQ(test::PixelOf(shot, 40, 40), transparent ? kParent : kPanel) << transparent;
        EXPECT_EQ(test::PixelOf(shot, 20, 20), transparent ? kParent : kPanel) << transparent;
        EXPECT_EQ(test::PixelOf(shot, 10, 10), kParent);
    }
}

TEST(TQorPanel, RaisedBevelFramesThePanel) {
    TQorPanel panel;
    panel.resize(30, 20);
    panel.SetColor(0x00FF00);
    const QImage shot = panel.grab().toImage();
    EXPECT_EQ(shot.pixel(0, 0), panel.palette().color(QPalette::Light).rgb());
    EXPECT_EQ(shot.pixel(29, 19), panel.palette().color(QPalette::Dark).rgb());
    // Row 2 already has the fill colour, so the bevel is at most two pixels deep.
    EXPECT_EQ(test::PixelOf(shot, 15, 2), 0x00FF00u);
}

TEST(TQorPanel, EachBevelFramesThePanelItsWay) {
    TQorPanel panel;
    panel.resize(30, 20);
    panel.SetColor(0x00FF00);
    const QRgb light = panel.palette().color(QPalette::Light).rgb();
    const QRgb dark = panel.palette().color(QPalette::Dark).rgb();
    const QRgb fill = gfx::ToQRgb(0x00FF00);
    struct Case {
        TPanelBevel bevel;
        QRgb topLeft, bottomRight;
    } cases[] = {{bvLowered, dark, light}, {bvNone, fill, fill}, {bvRaised, light, dark}};
    // One panel goes through all the bevels, so each one must replace the frame before it. The
    // samples lie in the middle of the sides, away from the corners where light and dark meet.
    for (const Case& c : cases) {
        panel.SetBevelOuter(c.bevel);
        const QImage shot = panel.grab().toImage();
        EXPECT_EQ(shot.pixel(0, 10), c.topLeft) << c.bevel;
        EXPECT_EQ(shot.pixel(15, 0), c.topLeft) << c.bevel;
        EXPECT_EQ(shot.pixel(29, 10), c.bottomRight) << c.bevel;
        EXPECT_EQ(shot.pixel(15, 19), c.bottomRight) << c.bevel;
    }
}

TEST(TQorPanel, TheCaptionIsCentredInTheTextColour) {
    TQorPanel panel;
    panel.resize(120, 40);
    panel.SetColor(0x00FF00);
    // A bevel would count as ink below and hide where the text is.
    panel.SetBevelOuter(bvNone);
    const QRgb text = panel.palette().color(QPalette::WindowText).rgb();
    const QRgb fill = gfx::ToQRgb(0x00FF00);
    bool textColour = false;
    const auto inked = [&] {
        const QImage shot = panel.grab().toImage();
        QRect box;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (shot.pixel(x, y) != fill) {
                    // The empty box united with a pixel is that pixel, so the box grows to enclose
                    // all ink and stays empty if there is none.
                    box |= QRect(x, y, 1, 1);
                    // One pixel in the pure text colour is enough, as smoothed edges of letters
                    // mix text and fill.
                    textColour = textColour || shot.pixel(x, y) == text;
                }
        return box;
    };
    EXPECT_TRUE(inked().isEmpty());
    panel.SetCaption("Hej");
    EXPECT_EQ(panel.Caption(), "Hej");
    const QRect box = inked();
    ASSERT_FALSE(box.isEmpty());
    EXPECT_TRUE(textColour);
    // The middle of 120 x 40 is (60, 20). The few pixels allowed are for letters whose ink does
    // not fill their text box evenly.
    EXPECT_NEAR(box.center().x(), 60, 3);
    EXPECT_NEAR(box.center().y(), 20, 3);
}

} // namespace
} // namespace lm
