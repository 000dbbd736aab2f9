// A data-field box draws its field down to the height its font gives, or to its own height
// when the height is free; a caption row lies above the field.
#include "editor/document/DataFieldBox.h"

#include "platform/gfx/CanvasRaster.h"

#include <QImage>
#include <gtest/gtest.h>

namespace lm::editor {
namespace {

// The box painted at the top left of a grey picture taller than the box.
QImage Painted(DataFieldBox& box) {
    QImage image(box.Width() + 10, box.Height() + 40, QImage::Format_RGB32);
    image.fill(qRgb(90, 90, 90));
    gfx::RasterCanvas canvas(image);
    box.Paint(canvas);
    return image;
}

TEST(DataFieldBox, TheFieldReachesTheFontsHeightOrTheBoxsOwn) {
    const QRgb field = qRgb(0, 255, 255);
    for (const bool captionRow : {false, true}) {
        for (const bool free : {false, true}) {
            SCOPED_TRACE(testing::Message() << "caption " << captionRow << " free " << free);
            DataFieldBox box;
            box.SetColor(0xFFFF00); // BGR: cyan
            box.SetCaptionRow(captionRow);
            box.SetFreeHeight(free);
            const int natural = box.NaturalHeight();
            ASSERT_GT(natural, 10);
            box.SetBounds(0, 0, 120, natural + 20);
            box.SetCardColor(0x00FF00);
            const QImage image = Painted(box);
            const int top = captionRow ? box.CaptionHeight() : 0;
            // The caption row shows the card behind it; without one the field starts at once.
            EXPECT_EQ(image.pixel(60, 2), captionRow ? qRgb(0, 255, 0) : field);
            EXPECT_EQ(image.pixel(60, top + (natural - top) / 2), field);
            const int bottom = free ? natural + 20 : natural;
            EXPECT_EQ(image.pixel(60, bottom - 3), field);
            // Below the field the picture is as it was.
            EXPECT_EQ(image.pixel(60, bottom + 1), qRgb(90, 90, 90));
        }
    }
}

// The caption row of a box with that caption and field, painted on a green card.
QImage CaptionRowOf(const AnsiString& caption, const AnsiString& data) {
    DataFieldBox box;
    box.SetCaptionRow(true);
    box.SetCaptionText(caption);
    box.SetDataText(data);
    box.SetCardColor(0x00FF00);
    box.SetBounds(0, 0, 160, box.NaturalHeight());
    return Painted(box).copy(0, 0, box.Width(), box.CaptionHeight());
}

bool HasInk(const QImage& row) {
    for (int y = 0; y < row.height(); ++y)
        for (int x = 0; x < row.width(); ++x)
            if (row.pixel(x, y) != qRgb(0, 255, 0))
                return true;
    return false;
}

TEST(DataFieldBox, TheCaptionRowShowsTheCaptionOrTheFieldNameWithoutMarkers) {
    struct Case {
        const char* caption;
        const char* data;
        const char* shown; // drawn as a caption of its own
    };
    const Case cases[] = {{"", "Namn[DB]", "Namn"},
                          {"", "[db]Adress[DB] 2", "Adress 2"},
                          {"Kund", "Namn[DB]", "Kund"},
                          {"Kund[DB]", "Namn[DB]", "Kund[DB]"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption + std::string(" / ") + c.data);
        const QImage row = CaptionRowOf(c.caption, c.data);
        EXPECT_TRUE(HasInk(row));
        EXPECT_EQ(row, CaptionRowOf(c.shown, "Annat[DB]"));
    }
    // Different texts draw differently, and the markers are really left out.
    EXPECT_NE(CaptionRowOf("Kund", ""), CaptionRowOf("Namn", ""));
    EXPECT_NE(CaptionRowOf("", "Namn[DB]"), CaptionRowOf("Namn[DB]", ""));
}

TEST(DataFieldBox, TheFieldIsSunkenAndShowsItsReference) {
    for (const bool captionRow : {false, true}) {
        SCOPED_TRACE(captionRow);
        const auto painted = [captionRow](const AnsiString& data) {
            DataFieldBox box;
            box.SetCaptionRow(captionRow);
            box.SetCaptionText("Kund");
            box.SetDataText(data);
            box.SetBounds(0, 0, 160, box.NaturalHeight());
            const int top = box.CaptionHeight();
            return std::pair{Painted(box).copy(0, top, box.Width(), box.FieldHeight()),
                             box.FieldHeight()};
        };
        const auto [field, h] = painted("");
        // Dark grey and black above and left, light grey and the box colour below and right.
        struct Case {
            int x, y;
            QRgb rgb;
        };
        const Case cases[] = {
            {60, 0, qRgb(127, 127, 127)},     {0, h / 2, qRgb(127, 127, 127)},
            {60, 1, qRgb(0, 0, 0)},           {1, h / 2, qRgb(0, 0, 0)},
            {60, h - 1, qRgb(223, 223, 223)}, {159, h / 2, qRgb(223, 223, 223)},
            {60, h - 2, qRgb(255, 255, 255)}, {158, h / 2, qRgb(255, 255, 255)},
        };
        for (const Case& c : cases)
            EXPECT_EQ(field.pixel(c.x, c.y), c.rgb) << c.x << "," << c.y;
        // Inside the border the reference is drawn as it is, markers included.
        const QImage empty = field.copy(2, 2, 156, h - 4);
        QImage white(empty.size(), empty.format());
        white.fill(qRgb(255, 255, 255));
        EXPECT_EQ(empty, white);
        const QImage name = painted("Namn[DB]").first.copy(2, 2, 156, h - 4);
        EXPECT_NE(name, empty);
        EXPECT_NE(name, painted("Namn").first.copy(2, 2, 156, h - 4));
        EXPECT_NE(name, painted("Nr[DB]").first.copy(2, 2, 156, h - 4));
    }
}

} // namespace
} // namespace lm::editor
