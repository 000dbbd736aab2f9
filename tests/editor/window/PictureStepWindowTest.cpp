// The editor window after a picture was moved or resized by a key, a position box or a frame
// drop: its effects are drawn again at its new size, over what now lies under it.
#include "editor/card/CardInput.h"
#include "editor/card/Selection.h"
#include "editor/card/TExShapeAtt.h"
#include "editor/document/ObjectFactory.h"
#include "editor/window/TMain.h"
#include "engine/layout/LayoutRecordsFile.h"
#include "platform/gfx/BmpCodec.h"
#include "platform/ui/FakeUi.h"
#include "platform/ui/GraphicContainer.h"
#include "platform/ui/GraphicImage.h"
#include "tests/editor/window/RealCard.h"
#include "tests/editor/window/ShownCard.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace lm::editor {
namespace {

// A picture of a light left half and a dark right half.
gfx::Bitmap HalvesPicture(int width, int height) {
    gfx::Bitmap b(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            b.SetPixel(x, y, x < width / 2 ? 0xE0C0A0 : 0x402010);
    return b;
}

// A 40 x 20 picture of halves written into Dir; its path.
std::string WriteHalvesPicture(const QTemporaryDir& dir) {
    const std::string bmp = dir.filePath("halves.bmp").toStdString();
    const std::vector<std::uint8_t> bytes = gfx::WriteBmp(HalvesPicture(40, 20));
    WriteFileAtomically(bmp, std::string(bytes.begin(), bytes.end()));
    return bmp;
}

struct PictureStepWindow : ::testing::Test {
    QTemporaryDir dir;
    ui::FakeUi fake;
    ui::ScopedUi scope{fake};
    TMain window;
    LayoutObject* picture = nullptr;

    void SetUp() override {
        test::ShowCardOfFourPixelsPerMm(window);
        const std::string bmp = WriteHalvesPicture(dir);
        // A black shape under the picture's left part.
        Add("typshp\tlft0.00\ttop0.00\twid12.00\thei40.00\tbcl0\tpcl0\tpsz0.25\tknd0\t");
        picture = &Add("typfim\tlft5.00\ttop5.00\twid20.00\thei10.00\topa50\tImFx=Grayscale\t"
                       "dat" +
                       bmp);
        window.timStartTimer();
        window.selection().SelectObject(picture);
        ASSERT_EQ(window.FCurrentObject(), picture);
    }
    void TearDown() override { fake.Verify(); }

    LayoutObject& Add(const std::string& record) {
        LayoutObject* o = CreateLayoutObject(window.document(), record);
        if (o == nullptr)
            throw std::logic_error("no object");
        return *o;
    }
    ui::ImageControl& Image() const { return *picture->ControlAs<ui::ImageControl>(); }
};

struct Step {
    const char* name;
    std::function<void(PictureStepWindow&)> take;
};

const std::vector<Step>& Steps() {
    static const std::vector<Step> steps = {
        {"Right", [](PictureStepWindow& w) { w.window.eTrapKeyDown(Qt::Key_Right, {}); }},
        {"Shift+Up",
         [](PictureStepWindow& w) { w.window.eTrapKeyDown(Qt::Key_Up, Qt::ShiftModifier); }},
        {"Ctrl+Right",
         [](PictureStepWindow& w) { w.window.eTrapKeyDown(Qt::Key_Right, Qt::ControlModifier); }},
        {"Ctrl+Shift+Down",
         [](PictureStepWindow& w) {
             w.window.eTrapKeyDown(Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier);
         }},
        {"left box", [](PictureStepWindow& w) { w.window.input().eLeftExit(1, "8.00"); }},
        {"width box", [](PictureStepWindow& w) { w.window.input().eLeftExit(3, "26.00"); }},
        {"frame moved and dropped",
         [](PictureStepWindow& w) {
             TExShapeAtt* frame = w.window.selection().FrameOfObject(w.picture);
             ASSERT_NE(frame, nullptr);
             CardInput& input = w.window.input();
             const int x = frame->Width() / 2, y = frame->Height() / 2;
             input.ShHookMouseMove(*frame, 0, x, y);
             ASSERT_EQ(input.drag().GrabHandle(), 0);
             input.ShHookMouseDown(*frame, ui::MouseButton::Left, ui::ssLeft, x, y);
             input.ShHookMouseMove(*frame, ui::ssLeft, x + 12, y + 4);
             input.ShHookMouseUp(*frame, ui::MouseButton::Left, 0, x + 12, y + 4);
         }},
    };
    return steps;
}

TEST_F(PictureStepWindow, APictureMovedOrResizedShowsItsEffectsDrawnAgainAtItsPlace) {
    const gfx::Rect before = Image().BoundsRect();
    for (const Step& step : Steps()) {
        SCOPED_TRACE(step.name);
        window.document().SetGeometry(*picture, {5, 5, 20, 10});
        window.RenderSelectedImageObjects(picture);
        ASSERT_EQ(Image().BoundsRect(), before);
        ASSERT_EQ(Image().Bitmap().Width(), Image().Width());

        step.take(*this);
        ASSERT_NE(Image().BoundsRect(), before);
        const gfx::Bitmap shown = Image().Bitmap();
        EXPECT_EQ(shown.Width(), Image().Width());
        EXPECT_EQ(shown.Height(), Image().Height());
        window.RenderSelectedImageObjects(picture); // drawn again where it now is
        EXPECT_EQ(shown.Image(), Image().Bitmap().Image());
    }
}

// Real keys on a real display: a half transparent grey picture over the edge of a black shape,
// moved by Right and widened by Ctrl+Right, shows the shape's edge where it now lies under it.
TEST(RealWindow, APictureMovedAndWidenedByKeysIsDrawnAgainOverWhatLiesUnderIt) {
    if (!test::RealWindows())
        GTEST_SKIP() << "needs a display (run under xvfb-run with LM_REAL_WINDOW=1)";
    test::RealCard w;
    ASSERT_TRUE(w.ok);
    QTemporaryDir dir;
    const std::string bmp = WriteHalvesPicture(dir);
    LayoutDocument& doc = w.window.document();
    ASSERT_NE(CreateLayoutObject(
                  doc, "typshp\tlft0.00\ttop0.00\twid12.00\thei40.00\tbcl0\tpcl0\tpsz0.25\tknd0\t"),
              nullptr);
    LayoutObject* picture = CreateLayoutObject(
        doc, "typfim\tlft5.00\ttop5.00\twid20.00\thei10.00\topa50\tImFx=Grayscale\tdat" + bmp);
    ASSERT_NE(picture, nullptr);
    w.window.timStartTimer();
    QTest::mouseClick(w.card(), Qt::LeftButton, {}, test::MiddleOf(picture));
    w.Settle();
    ASSERT_EQ(w.window.FCurrentObject(), picture);
    ui::ImageControl& image = *picture->ControlAs<ui::ImageControl>();
    const gfx::Rect before = image.BoundsRect();
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(w.window.eTrap, Qt::Key_Right);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(w.window.eTrap, Qt::Key_Right, Qt::ControlModifier);
    w.Settle();
    test::SaveGrab(w.card()->grab().toImage(), "editor-picture-moved-and-widened-by-keys.png");
    EXPECT_EQ(image.BoundsRect(), gfx::Rect::FromSize(before.Left + 12, before.Top,
                                                      before.Width() + 12, before.Height()));
    const gfx::Bitmap shown = image.Bitmap();
    EXPECT_EQ(shown.Width(), image.Width());
    EXPECT_EQ(shown.Height(), image.Height());
    w.window.RenderSelectedImageObjects(picture);
    EXPECT_EQ(shown.Image(), image.Bitmap().Image());
}

} // namespace
} // namespace lm::editor
