// What the card shows after its partial repaints is what one full repaint draws, through
// moves, resizes (of one object and of many together), restacking, text changes, deletion and zoom
// with frames on the card, and the first frame leaving the selection.
#include "editor/card/Arrangement.h"
#include "editor/document/ObjectFactory.h"
#include "engine/controls/TjuRotateLabel.h"
#include "platform/gfx/CanvasRaster.h"
#include "tests/editor/card/CardFixture.h"

#include <QCoreApplication>
#include <QImage>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace lm::editor::test {
namespace {

// Puts one card through a chain of changes and, after each, compares the image it has built up by
// repainting with a fresh drawing of the whole card. FullPaint makes the reference and Differences
// counts the mismatching pixels, which must be zero. The steps share one fixture and run in order,
// so each starts from the document, selection and zoom that the previous one left.
QImage FullPaint(ui::GraphicContainer& card) {
    QImage image(card.size(), QImage::Format_RGB32);
    gfx::RasterCanvas canvas(image);
    card.PaintTo(canvas);
    return image;
}

// Pixels that differ between the two images (all of them when the sizes differ).
long Differences(const QImage& a, const QImage& b) {
    // The extra one keeps the result above zero even when the first image is empty: 0 x 0 against
    // 10 x 10 gives 1, not a match.
    if (a.size() != b.size())
        return static_cast<long>(a.width()) * a.height() + 1;
    long n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

// Shifts the object in millimetres through the document and does not touch the frames itself, so
// the steps that use it call SyncFramesToObjects afterwards.
void Move(LayoutDocument& doc, LayoutObject& o, double dx, double dy) {
    MmGeometry g = o.Geometry();
    g.left += dx;
    g.top += dy;
    doc.SetGeometry(o, g);
}

TEST(CardRepaint, PartialRepaintsShowWhatAFullRepaintDraws) {
    CardFixture f;
    // Each 80 wide text overlaps its own shape and reaches into the next one, 60 further on, so a
    // change to one object also affects what shows of its neighbours.
    for (int i = 0; i < 4; ++i) {
        f.AddShape(20 + 60 * i, 20, 40, 30);
        f.AddText(30 + 60 * i, 40, 80, 24);
    }
    CreateLayoutObject(f.doc, "typbar\tlft10.00\ttop40.00\twid30.00\thei10.00\tdig8\ttic0.75\t"
                              "tin0.25\tang0\tchk1\tdat1234");
    CreateLayoutObject(f.doc, "typbam\tlft60.00\ttop40.00\twid30.00\thei12.00\tbtpcode39\tang0\t"
                              "tdt1234\tdat!!special:");
    f.card.show();
    QCoreApplication::processEvents();
    // Every second object is selected, so framed and unframed objects lie side by side.
    for (int i = 0; i < f.doc.Count(); i += 2)
        f.sel.SelectObject(&f.doc.At(i));
    QCoreApplication::processEvents();

    const struct {
        const char* what;
        std::function<void(CardFixture&)> change;
    } steps[] = {
        {"one object moved",
         [](CardFixture& f) {
             Move(f.doc, f.Object(1), 2, 1);
             f.sel.SyncFramesToObjects();
         }},
        {"two objects far apart moved",
         [](CardFixture& f) {
             Move(f.doc, f.Object(0), -1, 0);
             Move(f.doc, f.Object(7), 1, 3);
             f.sel.SyncFramesToObjects();
         }},
        {"the selection moved",
         [](CardFixture& f) {
             for (LayoutObject* o : f.sel.SelectedObjects())
                 Move(f.doc, *o, 0.5, 0.25);
             f.sel.SyncFramesToObjects();
         }},
        {"one object resized",
         [](CardFixture& f) {
             const ui::GraphicControl& c = f.Object(2).Control();
             // Wider but lower: 17 more pixels have to be drawn at the right and 5 old ones
             // cleared at the bottom.
             f.doc.SetControlBounds(f.Object(2), c.Left(), c.Top(), c.Width() + 17, c.Height() - 5);
             f.sel.SyncFramesToObjects();
         }},
        {"everything moved together",
         [](CardFixture& f) {
             // The full selection carries over to the steps that follow, which move and resize it
             // again.
             f.sel.SelectAll();
             MoveSelectionBy(f.sel, 3, -2);
         }},
        {"everything moved back", [](CardFixture& f) { MoveSelectionBy(f.sel, -3, 2); }},
        {"everything resized together", [](CardFixture& f) { ResizeSelectionBy(f.sel, 5, 3); }},
        {"the back object to the front", [](CardFixture& f) { f.doc.BringToFront(&f.Object(0)); }},
        {"a text changed",
         [](CardFixture& f) {
             for (const auto& o : f.doc)
                 if (auto* label = o->ControlAs<TjuRotateLabel>()) {
                     // Set on the control itself and not through the document, so the repaint has
                     // to follow from the label's own change.
                     label->SetCaption("Longer text");
                     break;
                 }
         }},
        {"an object deleted", [](CardFixture& f) { f.doc.Delete(&f.Object(3)); }},
        {"an object added at the back",
         [](CardFixture& f) {
             // Position 0 is the back, so the objects already in the document each move up by one.
             f.doc.Add(ReadLayoutObject(f.doc, "typshp\tlft5.00\ttop5.00\twid20.00\thei20.00\t"
                                               "bcl255\tpcl0\tpsz0.25\tknd0\t"),
                       0);
         }},
        {"zoomed in",
         [](CardFixture& f) {
             f.doc.SetZoom(200);
             f.sel.SyncFramesToObjects();
         }},
        {"moved at the new zoom",
         [](CardFixture& f) {
             Move(f.doc, f.Object(4), 3, 2);
             f.sel.SyncFramesToObjects();
         }},
        {"the first selected object deselected",
         [](CardFixture& f) { f.sel.DeselectObject(f.sel.SelectedObject(0)); }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.change(f);
        // Runs the repaints that the change has queued; without it the painted image could still
        // show the state before the step.
        QCoreApplication::processEvents();
        EXPECT_EQ(Differences(f.card.PaintedImage(), FullPaint(f.card)), 0);
    }
}

} // namespace
} // namespace lm::editor::test
