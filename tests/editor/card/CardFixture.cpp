/*
 * Sets up the card, document and selection that the card tests share, and adds objects to it by
 * building tab-separated records from pixel places. The pixel values are turned into millimetres
 * for the record, and Bounds reads the resulting control back in pixels.
 */
#include "tests/editor/card/CardFixture.h"

#include "editor/document/Measures.h"
#include "editor/document/ObjectFactory.h"
#include "platform/gfx/CanvasRaster.h"

#include <stdexcept>

namespace lm::editor::test {

namespace {

// Holds for zoom 100: 1 pixel is 0.25 mm, 40 pixels are 10 mm.
std::string Mm(int pixels) {
    return MmText(pixels / 4.0);
}

// Each field ends with a tab, so callers can append further fields directly.
std::string Geometry(int left, int top, int width, int height) {
    return "lft" + Mm(left) + "\ttop" + Mm(top) + "\twid" + Mm(width) + "\thei" + Mm(height) + "\t";
}

} // namespace

// The listener keeps this, so a fixture must stay where it was built.
CardFixture::CardFixture() {
    doc.SetZoom(100);
    doc.SetCardSizeMm("200", "150");
    doc.AttachCard(&card);
    sel.InitSelection(doc, card);
    sel.AddChangeListener([this] { ++notices; });
}

QImage CardFixture::Painted() {
    QImage image(card.size(), QImage::Format_RGB32);
    gfx::RasterCanvas canvas(image);
    card.PaintTo(canvas, gfx::Rect{});
    return image;
}

LayoutObject& CardFixture::AddShape(int left, int top, int width, int height) {
    LayoutObject* o = CreateLayoutObject(doc, "typshp\t" + Geometry(left, top, width, height) +
                                                  "bcl-1\tpcl0\tpsz0.25\tknd0\t");
    // A reference cannot be null, so a refused record stops the test here.
    if (o == nullptr)
        throw std::logic_error("no shape");
    return *o;
}

// extra is appended as it stands and must consist of whole fields, each ending with a tab, such as
// "grp3\t".
LayoutObject& CardFixture::AddText(int left, int top, int width, int height,
                                   const std::string& extra) {
    LayoutObject* o =
        CreateLayoutObject(doc, "typftx\t" + Geometry(left, top, width, height) +
                                    "ang0\tfnmArial\tfsz5\tfsp8\tfst0\tcol0\tfxs0\tdatA\t" + extra);
    if (o == nullptr)
        throw std::logic_error("no text");
    return *o;
}

std::string CardFixture::Bounds(const LayoutObject& object) {
    const ui::GraphicControl& c = object.Control();
    return std::to_string(c.Left()) + "," + std::to_string(c.Top()) + "," +
           std::to_string(c.Width()) + "," + std::to_string(c.Height());
}

} // namespace lm::editor::test
