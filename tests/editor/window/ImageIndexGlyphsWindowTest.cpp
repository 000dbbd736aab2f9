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

QImage Picture(const QIcon& icon) {
    return icon.pixmap(16, 16).toImage();
}

struct GlyphWindow : ::testing::Test {
    ui::FakeUi fake;
    ui::ScopedUi scoped{fake};
    TMain window;

    void SelectPhoto(const char* kind) {
        LayoutObject* photo = CreateLayoutObject(
            window.document(),
            std::string("typpho\tlft1.00\ttop1.00\twid12.00\thei16.00\tknd") + kind + "\t");
        ASSERT_NE(photo, nullptr);
        window.selection().SelectObject(photo);
    }
    PropertyPageControls& C() { return window.propertyBar().Controls(); }
};

TEST_F(GlyphWindow, ChosenPositionShowsTheItemsPictureOnTheButton) {
    SelectPhoto("34");
    ASSERT_EQ(window.pmDbImageAdjust->actions().size(), 5);
    std::vector<QImage> seen;
    for (QAction* item : window.pmDbImageAdjust->actions()) {
        SCOPED_TRACE(item->objectName().toStdString());
        ASSERT_FALSE(item->icon().isNull());
        item->trigger();
        EXPECT_EQ(ButtonImageIndex(C().btPhotoAdjust), item->data().toInt());
        EXPECT_EQ(Picture(C().btPhotoAdjust->icon()), Picture(item->icon()));
        for (const QImage& other : seen)
            EXPECT_NE(Picture(item->icon()), other);
        seen.push_back(Picture(item->icon()));
    }
}

TEST_F(GlyphWindow, ChosenPhotoKindShowsTheItemsPictureOnTheButton) {
    SelectPhoto("34");
    for (QAction* item : window.pbDbImageType->actions()) {
        SCOPED_TRACE(item->objectName().toStdString());
        ASSERT_FALSE(item->icon().isNull());
        item->trigger();
        EXPECT_EQ(ButtonImageIndex(C().btDbImageType), item->data().toInt());
        EXPECT_EQ(Picture(C().btDbImageType->icon()), Picture(item->icon()));
    }
}

TEST_F(GlyphWindow, FilledPhotoKindAndEffectShowTheirPictures) {
    SelectPhoto("41");
    EXPECT_EQ(Picture(C().btDbImageType->icon()), Picture(window.miDbImageSignature->icon()));
    EXPECT_EQ(Picture(C().btImageFX->icon()), Picture(window.miImFxNone->icon()));
    window.miImFxGrayscale->trigger();
    EXPECT_EQ(Picture(C().btImageFX->icon()), Picture(window.miImFxGrayscale->icon()));
    EXPECT_NE(Picture(window.miImFxGrayscale->icon()), Picture(window.miImFxNone->icon()));
}

TEST_F(GlyphWindow, IndexWithoutPictureLeavesTheButtonPlain) {
    QToolButton* button = C().btPhotoAdjust;
    SetButtonImageIndex(button, 26);
    ASSERT_FALSE(button->icon().isNull());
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
        EXPECT_FALSE(Picture(item->icon()).isNull());
    }
}

TEST(ImageIndexGlyphs, EveryNamedGlyphIsInTheResourcesAtBothSizes) {
    int named = 0;
    for (int index = -1; index <= 64; ++index) {
        const char* name = ImageIndexGlyphName(index);
        if (name == nullptr) {
            EXPECT_TRUE(ImageIndexGlyph(index).isNull()) << index;
            continue;
        }
        ++named;
        SCOPED_TRACE(name);
        const QIcon icon = ImageIndexGlyph(index); // registers the resources
        for (int size : {16, 24})
            EXPECT_TRUE(QFile::exists(QStringLiteral(":/glyphs/%1/%2.svg").arg(size).arg(name)));
        const QImage drawn = Picture(icon);
        ASSERT_FALSE(drawn.isNull());
        int opaque = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                opaque += qAlpha(drawn.pixel(x, y)) > 128;
        EXPECT_GE(opaque, 20);
    }
    EXPECT_EQ(named, 19);
}

} // namespace
} // namespace lm::editor
