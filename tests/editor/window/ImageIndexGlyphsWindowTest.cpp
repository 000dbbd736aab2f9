// The pictures of image indexes on the image page's buttons and on the menu items that choose
// them.
#include "editor/card/Selection.h"
#include "editor/document/ObjectFactory.h"
#include "editor/properties/ImageIndexGlyphs.h"
#include "editor/properties/PropertyBar.h"
#include "editor/window/TMain.h"
#include "platform/ui/FakeUi.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QToolButton>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lm::editor {
namespace {

// QIcon has no equality operator, so icons are compared by their pixels at 16 x 16. Two empty
// icons give equal null images, so a comparison means something only when one side is known to
// hold a picture.
QImage Picture(const QIcon& icon) {
    return icon.pixmap(16, 16).toImage();
}

struct GlyphWindow : ::testing::Test {
    ui::FakeUi fake;
    ui::ScopedUi scoped{fake};
    TMain window;

    // The kind is put straight after knd in the record. A failed assertion leaves this helper but
    // not the calling test, which would then go on without a selection.
    void SelectPhoto(const char* kind) {
        LayoutObject* photo = CreateLayoutObject(
            window.document(),
            std::string("typpho\tlft1.00\ttop1.00\twid12.00\thei16.00\tknd") + kind + "\t");
        ASSERT_NE(photo, nullptr);
        window.selection().SelectObject(photo);
    }
    PropertyPageControls& C() { return window.propertyBar().Controls(); }
};

// Choosing each item of Menu gives Button that item's image index and picture; the pictures
// of the items, in menu order.
std::vector<QImage> ChooseEach(QMenu& menu, QToolButton& button) {
    std::vector<QImage> pictures;
    for (QAction* item : menu.actions()) {
        SCOPED_TRACE(item->objectName().toStdString());
        // Checked first, because an item and a button that both lack a picture would compare equal
        // below. A separator in the menu would fail here too.
        EXPECT_FALSE(item->icon().isNull());
        // Runs the item's handler at once without opening the menu. The item's data holds the
        // image index that the button must take over.
        item->trigger();
        EXPECT_EQ(ButtonImageIndex(&button), item->data().toInt());
        EXPECT_EQ(Picture(button.icon()), Picture(item->icon()));
        pictures.push_back(Picture(item->icon()));
    }
    return pictures;
}

TEST_F(GlyphWindow, ChosenPositionShowsTheItemsPictureOnTheButton) {
    SelectPhoto("34");
    // The count keeps the test from passing on an empty menu, where the loops would compare
    // nothing.
    ASSERT_EQ(window.pmDbImageAdjust->actions().size(), 5);
    const std::vector<QImage> pictures = ChooseEach(*window.pmDbImageAdjust, *C().btPhotoAdjust);
    // Compares each picture with those before it, ten pairs for five items, so two positions
    // cannot share a glyph.
    for (std::size_t i = 0; i < pictures.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_NE(pictures[i], pictures[j]) << i << " and " << j;
}

TEST_F(GlyphWindow, ChosenPhotoKindShowsTheItemsPictureOnTheButton) {
    SelectPhoto("34");
    ChooseEach(*window.pbDbImageType, *C().btDbImageType);
}

TEST_F(GlyphWindow, FilledPhotoKindAndEffectShowTheirPictures) {
    SelectPhoto("41");
    // Nothing has been chosen yet: selecting the object alone fills both buttons, the kind from
    // knd41 and the effect from the absence of one in the record.
    EXPECT_EQ(Picture(C().btDbImageType->icon()), Picture(window.miDbImageSignature->icon()));
    EXPECT_EQ(Picture(C().btImageFX->icon()), Picture(window.miImFxNone->icon()));
    window.miImFxGrayscale->trigger();
    EXPECT_EQ(Picture(C().btImageFX->icon()), Picture(window.miImFxGrayscale->icon()));
    // Were these two pictures alike, the check above would pass even if the button had never
    // changed.
    EXPECT_NE(Picture(window.miImFxGrayscale->icon()), Picture(window.miImFxNone->icon()));
}

TEST_F(GlyphWindow, IndexWithoutPictureLeavesTheButtonPlain) {
    QToolButton* button = C().btPhotoAdjust;
    SetButtonImageIndex(button, 26);
    ASSERT_FALSE(button->icon().isNull());
    // An index without a glyph is still stored, but the previous picture must go; otherwise the
    // button would show 26 while reporting 99.
    SetButtonImageIndex(button, 99);
    EXPECT_EQ(ButtonImageIndex(button), 99);
    EXPECT_TRUE(button->icon().isNull());
    SetButtonImageIndex(button, 0);
    EXPECT_TRUE(button->icon().isNull());
}

TEST_F(GlyphWindow, StackingAndExportItemsOfTheObjectMenuShowPictures) {
    for (QAction* item : {window.miToFrontStep, window.miToBackStep, window.miToFront,
                          window.miToBack, window.miExportImage}) {
        SCOPED_TRACE(item->objectName().toStdString());
        EXPECT_FALSE(item->icon().isNull());
        // An icon that is not null can still fail to draw, so the rendered image is checked as
        // well.
        EXPECT_FALSE(Picture(item->icon()).isNull());
    }
}

TEST(ImageIndexGlyphs, EveryNamedGlyphIsInTheResourcesAtBothSizes) {
    int named = 0;
    // The range reaches below zero and includes gaps, so an index without a name must also give an
    // empty icon.
    for (int index = -1; index <= 64; ++index) {
        const char* name = ImageIndexGlyphName(index);
        if (name == nullptr) {
            EXPECT_TRUE(ImageIndexGlyph(index).isNull()) << index;
            continue;
        }
        ++named;
        SCOPED_TRACE(name);
        // Must stay ahead of the QFile checks, which find the resource paths only after
        // registration.
        const QIcon icon = ImageIndexGlyph(index); // registers the resources
        for (int size : {16, 24})
            EXPECT_TRUE(QFile::exists(QStringLiteral(":/glyphs/%1/%2.svg").arg(size).arg(name)));
        const QImage drawn = Picture(icon);
        ASSERT_FALSE(drawn.isNull());
        // Counts pixels more than about half opaque. A drawing that loads but renders blank, or
        // nearly so, stays under the limit of 20.
        int opaque = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                opaque += qAlpha(drawn.pixel(x, y)) > 128;
        EXPECT_GE(opaque, 20);
    }
    // An index that loses both name and icon passes the loop unnoticed; this total catches it. It
    // has to change whenever a glyph is added or removed.
    EXPECT_EQ(named, 19);
}

} // namespace
} // namespace lm::editor
