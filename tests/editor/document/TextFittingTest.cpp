// A text's line side fitted to its font and widened to its caption, at every angle: the side
// across the lines follows the line height, the side along them the caption, each anchored
// where the angle puts the text's start.
#include "editor/document/ObjectAppearance.h"
#include "editor/document/ObjectFactory.h"
#include "engine/controls/TjuRotateLabel.h"
#include "tests/editor/history/HistoryFixture.h"

#include <gtest/gtest.h>

namespace lm::editor::test {
namespace {

struct Box {
    int left, top, width, height;
    bool operator==(const Box&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << b.left << "," << b.top << " " << b.width << "x" << b.height;
}

Box BoxOf(const LayoutObject& object) {
    const auto& c = object.Control();
    return {c.Left(), c.Top(), c.Width(), c.Height()};
}

// A one-line text at Angle with the box 30,40 60x70 px (wide and tall enough for neither fit
// to be a no-op) and a caption longer than either side.
struct TextFitting : ::testing::Test, HistoryFixture {
    LayoutObject& Text(int angle, bool wrapped = false) {
        AnsiString record = TextRecord(5, "En ganska lang rad med text som inte ryms");
        record.replace(record.find("ang0"), 4, "ang" + std::to_string(angle));
        LayoutObject& text = Add(record + (wrapped ? "\twwp1\t" : "\t"));
        doc.SetControlBounds(text, 30, 40, 60, 70);
        return text;
    }
};

TEST_F(TextFitting, TheLineSideTakesTheLineHeightAnchoredByTheAngle) {
    const int h = TextLineHeight(Text(0));
    ASSERT_GT(h, 1);
    ASSERT_NE(h, 60);
    ASSERT_NE(h, 70);
    struct Case {
        int angle;
        Box expected;
    };
    const Case cases[] = {
        {0, {30, 40, 60, h}},
        {90, {30 + 60 - h, 40, h, 70}},  // the right side stays
        {180, {30, 40 + 70 - h, 60, h}}, // the bottom stays
        {270, {30, 40, h, 70}},
    };
    for (const Case& c : cases) {
        LayoutObject& text = Text(c.angle);
        AutoSizeText(doc, text);
        EXPECT_EQ(BoxOf(text), c.expected) << c.angle;
    }
}

TEST_F(TextFitting, ALongCaptionWidensTheTextAlongItsLineAnchoredByTheAngle) {
    LayoutObject& flat = Text(0);
    GrowTextToWidth(doc, flat);
    const int w = BoxOf(flat).width;
    ASSERT_GT(w, 70);
    struct Case {
        int angle;
        Box expected;
    };
    const Case cases[] = {
        {0, {30, 40, w, 70}},
        {90, {30, 40, 60, w}},
        {180, {30 - (w - 60), 40, w, 70}}, // the right side stays
        {270, {30, 40 - (w - 70), 60, w}}, // the bottom stays
    };
    for (const Case& c : cases) {
        LayoutObject& text = Text(c.angle);
        GrowTextToWidth(doc, text);
        EXPECT_EQ(BoxOf(text), c.expected) << c.angle;
    }
}

TEST_F(TextFitting, AShortCaptionOrAWrappedTextKeepsItsWidth) {
    for (int angle : {0, 90, 180, 270}) {
        AnsiString record = TextRecord(5, "A");
        record.replace(record.find("ang0"), 4, "ang" + std::to_string(angle));
        LayoutObject& shortText = Add(record);
        doc.SetControlBounds(shortText, 30, 40, 60, 70);
        GrowTextToWidth(doc, shortText);
        EXPECT_EQ(BoxOf(shortText), (Box{30, 40, 60, 70})) << angle;

        LayoutObject& wrapped = Text(angle, true);
        ASSERT_TRUE(wrapped.ControlAs<TjuRotateLabel>()->WordWrap());
        GrowTextToWidth(doc, wrapped);
        EXPECT_EQ(BoxOf(wrapped), (Box{30, 40, 60, 70})) << angle;
    }
}

} // namespace
} // namespace lm::editor::test
