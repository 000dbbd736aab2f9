// The editor window after an object's frame is dropped: a barcode is drawn again at its new
// size, an unwrapped text keeps the height of its line.
#include "editor/card/CardInput.h"
#include "editor/card/Selection.h"
#include "editor/document/ObjectAppearance.h"
#include "editor/document/ObjectFactory.h"
#include "editor/window/TMain.h"
#include "platform/ui/FakeUi.h"
#include "platform/ui/GraphicContainer.h"
#include "platform/ui/GraphicImage.h"
#include "tests/editor/window/ShownCard.h"

#include <gtest/gtest.h>

namespace lm::editor {
namespace {

// Resizes objects by their lower right handle and checks the size each kind settles at when the
// handle is dropped. The fixture builds an object from a record, selects it to get its frame, and
// passes the mouse events straight to CardInput, so no real pointer is involved. What the tests
// look at happens at the end of the drag: a barcode gets a new picture, a text its line height, a
// photo its ratio. The fake service is verified after each test.
struct FrameDropWindow : ::testing::Test {
    ui::FakeUi fake;
    ui::ScopedUi scope{fake};
    TMain window;
    void SetUp() override { test::ShowCardOfFourPixelsPerMm(window); }
    void TearDown() override { fake.Verify(); }

    LayoutObject& Add(const char* record) {
        LayoutObject* o = CreateLayoutObject(window.document(), record);
        // Throws because gtest's ASSERT macros return without a value and so cannot be used in a
        // function that returns a reference.
        if (o == nullptr)
            throw std::logic_error("no object");
        return *o;
    }
    // Selects the object, then drags its lower right handle by (dx, dy) and drops it.
    void DragLowerRightHandle(LayoutObject& o, int dx, int dy) {
        window.selection().SelectObject(&o);
        ASSERT_EQ(window.FCurrentObject(), &o);
        TExShapeAtt* frame = window.selection().FrameOfObject(&o);
        ASSERT_NE(frame, nullptr);
        // Two pixels inside the corner, in the frame's own coordinates, which lies within the
        // lower right handle.
        const int x = frame->Width() - 2, y = frame->Height() - 2;
        CardInput& input = window.input();
        // A move without a button comes first, as it is what sets the handle under the pointer;
        // the press then starts a resize with handle 8.
        input.ShHookMouseMove(*frame, 0, x, y);
        ASSERT_EQ(input.drag().GrabHandle(), 8);
        input.ShHookMouseDown(*frame, ui::MouseButton::Left, ui::ssLeft, x, y);
        // The frame's upper left corner stays put while this handle is dragged, so the offsets can
        // simply be added to the starting point.
        input.ShHookMouseMove(*frame, ui::ssLeft, x + dx, y + dy);
        input.ShHookMouseUp(*frame, ui::MouseButton::Left, 0, x + dx, y + dy);
    }
};

TEST_F(FrameDropWindow, ADroppedBarcodeIsDrawnAtItsNewSize) {
    LayoutObject& bar = Add("typbam\tlft10.00\ttop5.00\twid50.00\thei10.00\tbtpCode39\tang0\t"
                            "tdt123\tdat!!special:ft\"123\"!");
    auto* image = bar.ControlAs<ui::ImageControl>();
    ASSERT_NE(image, nullptr);
    // Drawn once before the drag, so that picture and control start out equal and a difference
    // afterwards can come only from the drop.
    RenderBarcode(bar);
    ASSERT_EQ(image->PictureWidth(), image->Width());
    const int width = image->Width(), height = image->Height();

    DragLowerRightHandle(bar, 40, 20);
    EXPECT_EQ(image->Width(), width + 40);
    EXPECT_EQ(image->Height(), height + 20);
    // Stretching the old picture would leave its width 40 pixels short of the control's. Equal
    // sizes show that the bars were drawn anew.
    EXPECT_EQ(image->PictureWidth(), image->Width());
    EXPECT_EQ(image->PictureHeight(), image->Height());
}

TEST_F(FrameDropWindow, ADroppedUnwrappedTextKeepsTheHeightOfItsLine) {
    LayoutObject& text = Add("typftx\tlft10.00\ttop5.00\twid30.00\thei6.00\tang0\tfnmArial\t"
                             "fsz2.67\tfsp8\tfst0\tcol0\tfxs0\tdatHello");
    const int width = text.Control().Width();
    DragLowerRightHandle(text, 40, 40);
    EXPECT_EQ(text.Control().Width(), width + 40);
    // The width follows the drag, but the 40 pixels of added height are given up again for the
    // height of the line.
    EXPECT_EQ(text.Control().Height(), TextLineHeight(text));
}

TEST_F(FrameDropWindow, APictureResizedByAHandleTakesBackItsRatioUnlessItsRatioIsFree) {
    struct Case {
        const char* record;
        int dx, dy;
        bool keepsRatio;
    };
    // Each drag pulls one side only. With rat1 the side that was not pulled decides: a 12 by 16
    // photo made 40 pixels wider keeps its height, so its width goes back to the 3:4 ratio, which
    // is the old size. With rat0 the added width stays.
    const Case cases[] = {
        {"typpho\tlft10.00\ttop10.00\twid12.00\thei16.00\trat1\tknd34\t", 40, 0, true},
        {"typpho\tlft10.00\ttop10.00\twid12.00\thei16.00\trat1\tknd34\t", 0, 40, true},
        {"typpho\tlft10.00\ttop10.00\twid12.00\thei16.00\trat0\tknd34\t", 40, 0, false},
    };
    for (const Case& c : cases) {
        LayoutObject& photo = Add(c.record);
        const int width = photo.Control().Width(), height = photo.Control().Height();
        DragLowerRightHandle(photo, c.dx, c.dy);
        if (c.keepsRatio) {
            EXPECT_EQ(photo.Control().Width(), width) << c.record << c.dx;
            EXPECT_EQ(photo.Control().Height(), height) << c.record << c.dx;
        } else {
            EXPECT_EQ(photo.Control().Width(), width + c.dx) << c.record;
        }
        // The selection is cleared before the object is deleted, so that no frame is left on it
        // and the next case starts afresh.
        window.selection().ClearSelection();
        window.document().Delete(&photo);
    }
}

} // namespace
} // namespace lm::editor
