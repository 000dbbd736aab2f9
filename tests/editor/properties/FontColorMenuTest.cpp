/*
 * Checks two sides of the font colour menu: what its items carry and draw, and which colour a
 * chosen tag resolves to. FontColorOf takes a tag and the current colour and gives back the new
 * one, from the table, from a colour dialog or unchanged. Where a dialog could open, a scripted
 * FakeUi answers through ScopedUi, and Verify ends the test.
 */
#include "editor/properties/FontColorMenu.h"

#include "platform/ui/FakeUi.h"

#include <QAction>
#include <QImage>
#include <QMenu>
#include <gtest/gtest.h>

namespace lm::editor {
namespace {

TEST(FontColorMenu, ItemsCarryTheirTagsNamesAndImages) {
    FontColorMenu menu(nullptr);
    ASSERT_EQ(menu.pmFontColor->actions().size(), 18);
    EXPECT_EQ(menu.Item(0)->objectName(), "Black1");
    EXPECT_EQ(menu.Item(13)->objectName(), "Fuchsia1");
    EXPECT_EQ(menu.Item(13)->text(), "Fuchsia");
    EXPECT_EQ(menu.Item(16)->text(), "Automatic");
    EXPECT_EQ(menu.Item(17)->text(), "Other...");
    EXPECT_EQ(menu.Item(9)->data().toInt(), 9);
    EXPECT_EQ(menu.Item(18), nullptr);
    // Tags 0 to 15 have a swatch here. Tag 16 has an icon as well, but not from this list.
    ASSERT_EQ(menu.ilFontColor.size(), 16u);
    EXPECT_EQ(menu.ilFontColor[9].size(), QSize(40, 12));
    EXPECT_EQ(menu.ilFontColor[9].toImage().pixelColor(20, 6), QColor(255, 0, 0));
    // Each swatch is framed in grey on all four sides.
    const QImage swatch = menu.ilFontColor[9].toImage();
    for (const QPoint& edge :
         {QPoint(0, 0), QPoint(20, 0), QPoint(39, 6), QPoint(20, 11), QPoint(0, 6), QPoint(39, 11)})
        EXPECT_EQ(swatch.pixelColor(edge), QColor(Qt::gray)) << edge.x() << "," << edge.y();
    EXPECT_EQ(swatch.pixelColor(1, 1), QColor(255, 0, 0));
    EXPECT_FALSE(menu.Item(16)->icon().isNull());
}

// The open menu shows each swatch at its own 40 x 12 pixels, not shrunk to a small icon.
TEST(FontColorMenu, TheOpenMenuShowsTheSwatchesWhole) {
    FontColorMenu menu(nullptr);
    menu.pmFontColor->popup(QPoint(0, 0));
    const QImage shown = menu.pmFontColor->grab().toImage();
    menu.pmFontColor->close();
    const QRect item = menu.pmFontColor->actionGeometry(menu.Item(9));
    int red = 0;
    for (int y = item.top(); y <= item.bottom(); ++y)
        for (int x = item.left(); x <= item.right(); ++x)
            red += shown.pixelColor(x, y) == QColor(255, 0, 0) ? 1 : 0;
    // The frame takes one pixel on each side of the 40 x 12 swatch, which leaves 38 x 10 = 380
    // pixels of pure red. Scaling would change that count.
    EXPECT_EQ(red, 38 * 10); // inside the grey frame
}

TEST(FontColorMenu, TagsGiveTheTableColours) {
    FontColorMenu menu(nullptr);
    ui::FakeUi fake;
    ui::ScopedUi scoped(fake);
    EXPECT_EQ(menu.FontColorOf(0, 0x123456), 0x000000u);
    // Red sits in the low byte: tag 9 is 0x0000FF here and QColor(255, 0, 0) in its swatch.
    EXPECT_EQ(menu.FontColorOf(9, 0x123456), 0x0000FFu);
    EXPECT_EQ(menu.FontColorOf(15, 0x123456), 0xFFFFFFu);
    EXPECT_EQ(menu.FontColorOf(16, 0x123456), kWindowTextColor);
    // A tag beyond either end of the menu gives back the current colour.
    EXPECT_EQ(menu.FontColorOf(18, 0x123456), 0x123456u);
    EXPECT_EQ(menu.FontColorOf(-1, 0x123456), 0x123456u);
    fake.Verify();
}

TEST(FontColorMenu, OtherSeedsTheFirstCustomColourWithTheCurrentOne) {
    FontColorMenu menu(nullptr);
    ui::FakeUi fake;
    ui::ScopedUi scoped(fake);
    // The first dialog is accepted with a colour, the second is cancelled and so must return the
    // current colour.
    fake.ExpectColor(0x00ABCDEF, true).ExpectColor(0, false);
    EXPECT_EQ(menu.FontColorOf(17, kWindowTextColor), 0x00ABCDEFu);
    EXPECT_EQ(menu.FontColorOf(17, 0x123456), 0x123456u);
    ASSERT_EQ(fake.colorRequests().size(), 2u);
    EXPECT_EQ(fake.colorRequests()[0].customColors, std::vector<AnsiString>{"ColorA=80000008"});
    EXPECT_EQ(fake.colorRequests()[0].initial, 0u);
    // ColorA is the caller's current colour in hex, while the initial colour is the one picked
    // last, here 0x00ABCDEF from the first dialog.
    EXPECT_EQ(fake.colorRequests()[1].customColors, std::vector<AnsiString>{"ColorA=123456"});
    EXPECT_EQ(fake.colorRequests()[1].initial, 0x00ABCDEFu);
    EXPECT_EQ(menu.CustomColors(), std::vector<AnsiString>{"ColorA=123456"});
    fake.Verify();
}

} // namespace
} // namespace lm::editor
