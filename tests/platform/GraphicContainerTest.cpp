// Windowless controls in their container: ids, paint order, PaintTo, hit test from the top,
// mouse capture during a drag, hover enter and leave, deletion from within a handler.
#include "platform/ui/GraphicContainer.h"
#include "platform/gfx/CanvasRaster.h"

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace lm::ui {
namespace {

// Fills itself and logs the mouse events it gets.
class Probe : public GraphicControl {
public:
    // All probes of a test write into one log, so it shows the order of events between controls as
    // well as within one.
    Probe(std::string name, gfx::Color color, std::vector<std::string>* log)
        : name_(std::move(name)), color_(color), log_(log) {}
    // Fills from 0,0 in its own size, so it lands in the right place only if the container has
    // moved the canvas origin to the control's corner.
    void Paint(gfx::Canvas& c) override {
        c.Brush().SetColor(color_);
        c.FillRect(gfx::Rect{0, 0, Width(), Height()});
    }
    void MouseDown(MouseButton, ShiftState, int x, int y) override { Log("down", x, y); }
    void MouseMove(ShiftState, int x, int y) override { Log("move", x, y); }
    // Logs first and then hands the release to the base class, whereas the down and move overrides
    // end with the log entry.
    void MouseUp(MouseButton b, ShiftState s, int x, int y) override {
        Log("up", x, y);
        GraphicControl::MouseUp(b, s, x, y);
    }
    void Click() override { log_->push_back(name_ + " click"); }
    void MouseEnter() override { log_->push_back(name_ + " enter"); }
    void MouseLeave() override { log_->push_back(name_ + " leave"); }

private:
    // Coordinates are relative to the control: a press at 15,15 on a control placed at 10,10 gives
    // "a down 5,5".
    void Log(const char* what, int x, int y) {
        log_->push_back(name_ + " " + what + " " + std::to_string(x) + "," + std::to_string(y));
    }
    std::string name_;
    gfx::Color color_;
    std::vector<std::string>* log_;
};

// sendEvent delivers before it returns and does not take ownership, so the event can live on the
// stack and the log can be read straight afterwards. "button" is the one that changed, "buttons"
// those held after the event.
void Send(QWidget& w, QEvent::Type type, int x, int y, Qt::MouseButton button,
          Qt::MouseButtons buttons) {
    QMouseEvent e(type, QPointF(x, y), QPointF(x, y), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &e);
}

// Control a covers 10 to 49 and b covers 30 to 69 on both axes. They share 30 to 49, where b lies
// on top because it was added later.
struct GraphicContainerTest : ::testing::Test {
    GraphicContainer box;
    std::vector<std::string> log;
    Probe* a = nullptr;
    Probe* b = nullptr;
    void SetUp() override {
        box.resize(100, 100);
        // The container owns the control; the pointer kept here dangles once the control is
        // deleted.
        a = box.Add(std::make_unique<Probe>("a", 0x0000FF, &log));
        a->SetBounds(10, 10, 40, 40);
        b = box.Add(std::make_unique<Probe>("b", 0x00FF00, &log));
        b->SetBounds(30, 30, 40, 40);
    }
    void Press(int x, int y) {
        Send(box, QEvent::MouseButtonPress, x, y, Qt::LeftButton, Qt::LeftButton);
    }
    // A move changes no button, so the held one appears only in the mask. The container can tell a
    // drag from a hover by that mask alone.
    void Move(int x, int y, bool held) {
        Send(box, QEvent::MouseMove, x, y, Qt::NoButton, held ? Qt::LeftButton : Qt::NoButton);
    }
    void Release(int x, int y) {
        Send(box, QEvent::MouseButtonRelease, x, y, Qt::LeftButton, Qt::NoButton);
    }
};

TEST_F(GraphicContainerTest, ObjectIdsAreNeverReused) {
    // Read before the deletion, since a must not be dereferenced afterwards.
    const auto idA = a->ObjectId();
    box.Delete(a);
    Probe* c = box.Add(std::make_unique<Probe>("c", 0, &log));
    // The new control may get the freed memory of the old one, so an address could repeat where
    // the id must not.
    EXPECT_NE(c->ObjectId(), idA);
    EXPECT_GT(c->ObjectId(), b->ObjectId());
    EXPECT_EQ(box.FindById(b->ObjectId()), b);
    EXPECT_EQ(box.FindById(idA), nullptr);
}

TEST_F(GraphicContainerTest, PaintToDrawsInListOrderAtEachPlace) {
    gfx::Bitmap bmp(100, 100);
    gfx::RasterCanvas canvas(bmp);
    box.SetColor(0x808080);
    box.PaintTo(canvas);
    EXPECT_EQ(bmp.Pixel(5, 5), 0x808080u);
    EXPECT_EQ(bmp.Pixel(15, 15), 0x0000FFu);
    EXPECT_EQ(bmp.Pixel(35, 35), 0x00FF00u); // b lies over a
    // With b at 30 and 40 wide, 69 is its last pixel and 70 the first one outside.
    EXPECT_EQ(bmp.Pixel(69, 69), 0x00FF00u);
    EXPECT_EQ(bmp.Pixel(70, 70), 0x808080u);
    // Index 0 is painted first, so b now lies under a and the shared pixel takes a's colour.
    box.SendToBack(b);
    box.PaintTo(canvas);
    EXPECT_EQ(bmp.Pixel(35, 35), 0x0000FFu);
    EXPECT_EQ(box.IndexOf(b), 0);
    b->SetVisible(false);
    box.PaintTo(canvas);
    EXPECT_EQ(bmp.Pixel(60, 60), 0x808080u);
    // Painting moves the origin and may clip for each control; the caller must get the canvas back
    // without either.
    EXPECT_FALSE(canvas.HasClipRect());
    EXPECT_EQ(canvas.Origin(), (gfx::Point{0, 0}));
}

// The right edge is exclusive: a starts at 10 and is 40 wide, so x 49 hits it and x 50 does not.
TEST_F(GraphicContainerTest, HitTestFromTheTop) {
    struct Case {
        int x, y;
        GraphicControl* expect;
    } cases[] = {{15, 15, a},     {35, 35, b}, {65, 65, b},
                 {5, 5, nullptr}, {49, 20, a}, {50, 20, nullptr}};
    for (const Case& c : cases)
        EXPECT_EQ(box.ControlAtPos(c.x, c.y), c.expect) << c.x << "," << c.y;
    // A disabled control lets the hit fall through to the one below, unless the third argument
    // asks for disabled ones too. A hidden control is passed over as well.
    b->SetEnabled(false);
    EXPECT_EQ(box.ControlAtPos(35, 35), a);
    EXPECT_EQ(box.ControlAtPos(35, 35, true), b);
    b->SetEnabled(true);
    b->SetVisible(false);
    EXPECT_EQ(box.ControlAtPos(35, 35), a);
}

TEST_F(GraphicContainerTest, DragKeepsTheMouseOnThePressedControl) {
    Press(15, 15);
    Move(90, 90, true);
    Move(40, 40, true); // over b, still a's drag
    Release(95, 95);
    Move(40, 40, false);
    // The drag is reported in a's coordinates even far outside it: 90 - 10 = 80. No "b enter"
    // comes until the first move after the release, and the release outside a gives no click.
    const std::vector<std::string> expected = {"a down 5,5", "a move 80,80", "a move 30,30",
                                               "a up 85,85", "b enter",      "b move 10,10"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(box.MouseCapture(), nullptr);
}

TEST_F(GraphicContainerTest, AReleaseTheContainerNeverSawLeavesNoCapture) {
    // Each time the press opened a modal window that took the release.
    Press(15, 15);
    // A move with no button held shows that the release was missed, so the capture is dropped and
    // the move goes to b, the control under the pointer.
    Move(40, 40, false);
    EXPECT_EQ(box.MouseCapture(), nullptr);
    Press(15, 15);
    // A second press while a still has the capture is also taken as a new start: it goes to b as
    // 60 - 30 = 30. The log has no "a up", and no enter or leave for the presses, since here only
    // moves change the hover.
    Press(60, 60);
    const std::vector<std::string> expected = {"a down 5,5", "b enter", "b move 10,10",
                                               "a down 5,5", "b down 30,30"};
    EXPECT_EQ(log, expected);
}

TEST_F(GraphicContainerTest, ClickOnlyWhenReleasedInside) {
    Press(15, 15);
    Release(20, 20);
    Press(15, 15);
    // Released at 99,99, outside a, so the count stays at the one click from the first pair.
    Release(99, 99);
    EXPECT_EQ(std::count(log.begin(), log.end(), "a click"), 1);
}

TEST_F(GraphicContainerTest, HoverEntersAndLeaves) {
    Move(15, 15, false);
    Move(35, 35, false);
    // Nothing lies at 5,5, so b is left and no control is entered.
    Move(5, 5, false);
    Move(20, 20, false);
    // A leave event has no position; the control that was last hovered gets its MouseLeave.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&box, &leave);
    const std::vector<std::string> expected = {"a enter", "a move 5,5",   "a leave",
                                               "b enter", "b move 5,5",   "b leave",
                                               "a enter", "a move 10,10", "a leave"};
    EXPECT_EQ(log, expected);
}

TEST_F(GraphicContainerTest, MissedEventsGoToTheContainer) {
    std::vector<std::string> own;
    // The container's handler gets container coordinates, and the shift state carries the held
    // left button.
    box.OnMouseDown = [&](MouseButton, ShiftState s, int x, int y) {
        own.push_back("down " + std::to_string(x) + "," + std::to_string(y) +
                      ((s & ssLeft) ? " left" : ""));
    };
    Press(5, 95);
    EXPECT_EQ(own, std::vector<std::string>{"down 5,95 left"});
    EXPECT_TRUE(log.empty());
}

TEST_F(GraphicContainerTest, DeletingAControlFromItsOwnHandlerIsSafe) {
    auto* victim = box.Add(std::make_unique<GraphicControl>());
    victim->SetBounds(0, 80, 20, 20);
    int ups = 0;
    // The control is destroyed while its own mouse-down is still being dispatched, so the
    // container must not touch it after the handler returns, nor leave it as the capture.
    victim->OnMouseDown = [&](GraphicControl& self, MouseButton, ShiftState, int, int) {
        box.Delete(&self);
    };
    victim->OnMouseUp = [&](GraphicControl&, MouseButton, ShiftState, int, int) { ++ups; };
    Press(5, 85);
    EXPECT_EQ(box.Count(), 2);
    EXPECT_EQ(box.MouseCapture(), nullptr);
    Release(5, 85);
    EXPECT_EQ(ups, 0);
}

TEST_F(GraphicContainerTest, DeleteIfFreesTheChosenControlsInOnePass) {
    // Gets no bounds, so the press below meets b, which then holds the capture when it is deleted.
    auto* c = box.Add(std::make_unique<Probe>("c", 0xFF0000, &log));
    Press(40, 40); // b has the mouse
    box.DeleteIf([&](const GraphicControl& g) { return &g == a || &g == b; });
    EXPECT_EQ(box.Count(), 1);
    EXPECT_EQ(box.At(0), c);
    EXPECT_EQ(box.MouseCapture(), nullptr);
}

TEST_F(GraphicContainerTest, RemoveHandsTheControlBack) {
    std::unique_ptr<GraphicControl> taken = box.Remove(a);
    ASSERT_EQ(taken.get(), a);
    EXPECT_EQ(taken->Container(), nullptr);
    EXPECT_EQ(box.Count(), 1);
    // The control is still alive in "taken", so the pointer is valid; it is just no longer in the
    // container, and null comes back.
    EXPECT_EQ(box.Remove(a), nullptr);
}

TEST_F(GraphicContainerTest, ReorderPutsTheNamedControlsInTheirOwnPlacesAndKeepsTheOthers) {
    auto* c = box.Add(std::make_unique<Probe>("c", 0xFF0000, &log));
    auto* d = box.Add(std::make_unique<Probe>("d", 0xFF00FF, &log));
    // Never added to the container, so Reorder has to skip it. The second d is skipped too, which
    // leaves d, a, c for places 0, 2 and 3.
    Probe outside("x", 0, &log);
    // a b c d: a, c and d hold places 0, 2 and 3; b stays at 1.
    box.Reorder({d, &outside, a, c, d});
    ASSERT_EQ(box.Count(), 4);
    EXPECT_EQ(box.At(0), d);
    EXPECT_EQ(box.At(1), b);
    EXPECT_EQ(box.At(2), a);
    EXPECT_EQ(box.At(3), c);
    box.Reorder({});
    EXPECT_EQ(box.At(0), d);
}

// Paints everything afresh into a new image, as the reference for what the partly repainted window
// should show.
QImage FullPaint(GraphicContainer& box) {
    QImage image(box.size(), QImage::Format_RGB32);
    gfx::RasterCanvas canvas(image);
    box.PaintTo(canvas);
    return image;
}

TEST_F(GraphicContainerTest, ABatchOfChangesIsPaintedWhenItCloses) {
    std::vector<Probe*> probes{a, b};
    // With a and b this makes sixteen probes, the number the larger batches move. Each is 5 wide
    // at a step of 6, and some lie over b, so moves also uncover what is beneath.
    for (int i = 0; i < 14; ++i) {
        Probe* p = box.Add(std::make_unique<Probe>("p", 0x102030 * (i + 1), &log));
        p->SetBounds(5 + 6 * i, 60 + 2 * (i % 3), 5, 8);
        probes.push_back(p);
    }
    // The window must have been painted once before PaintedImage() can serve as the state before a
    // batch.
    box.show();
    QCoreApplication::processEvents();
    const struct {
        const char* what;
        int moved; // the first ones of the probes
        int dx, dy;
        bool nested;
    } batches[] = {
        {"one control", 1, 3, 0, false},
        {"two apart", 2, -2, 5, false},
        {"more than a few", 16, 1, 0, false},
        {"more than a few, back", 16, -1, 0, false},
        {"in a batch inside a batch", 16, 0, -3, true},
        {"no change", 0, 0, 0, false},
    };
    for (const auto& step : batches) {
        SCOPED_TRACE(step.what);
        // A deep copy, so that later painting cannot alter it.
        const QImage before = box.PaintedImage().copy();
        {
            GraphicContainer::UpdateBatch outer(&box);
            {
                // Optional, so that it can close before the outer batch does. Closing the inner
                // one must not release the painting.
                std::optional<GraphicContainer::UpdateBatch> inner;
                if (step.nested)
                    inner.emplace(&box);
                for (int i = 0; i < step.moved; ++i) {
                    GraphicControl* p = probes[static_cast<size_t>(i)];
                    p->SetBounds(p->Left() + step.dx, p->Top() + step.dy, p->Width(), p->Height());
                }
            }
            // Gives any pending paint its chance: the controls have moved, but the image must stay
            // as it was while the outer batch is open.
            QCoreApplication::processEvents();
            EXPECT_EQ(box.PaintedImage(), before);
        }
        QCoreApplication::processEvents();
        // Equality with a full paint also catches old pixels left where a control used to be.
        EXPECT_EQ(box.PaintedImage(), FullPaint(box));
    }
    // A batch on no container must open and close without effect.
    GraphicContainer::UpdateBatch none(nullptr);
}

} // namespace
} // namespace lm::ui
