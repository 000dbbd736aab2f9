#include "tests/support/ImageReferences.h"
#include "tests/support/TestSupport.h"

#include <QImage>
#include <filesystem>
#include <gtest/gtest.h>

namespace lm::test {
namespace {

QImage Flat(QColor colour, int w = 8, int h = 6) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

class ImageReferencesTest : public ::testing::Test {
protected:
    TempFolder folder;
    ScopedEnv update{"LM_UPDATE_IMAGE_REFERENCES", std::nullopt};
    ScopedEnv grabs{"LM_GRAB_DIR", (folder / "grabs").string()};
    std::string reference = (folder / "refs" / "flat.png").string();
};

TEST_F(ImageReferencesTest, SamePixelsInAnotherFormatMatch) {
    std::filesystem::create_directories(folder / "refs");
    ASSERT_TRUE(Flat(Qt::white).save(QString::fromStdString(reference)));
    EXPECT_TRUE(MatchesImageReference(
        Flat(Qt::white).convertToFormat(QImage::Format_ARGB32_Premultiplied), reference));
}

TEST_F(ImageReferencesTest, DifferingPixelsAreCountedBoxedAndWritten) {
    std::filesystem::create_directories(folder / "refs");
    ASSERT_TRUE(Flat(Qt::white).save(QString::fromStdString(reference)));
    QImage now = Flat(Qt::white);
    now.setPixel(2, 1, qRgb(0, 0, 0));
    now.setPixel(5, 4, qRgb(0, 0, 0));
    const ::testing::AssertionResult result = MatchesImageReference(now, reference);
    ASSERT_FALSE(result);
    const std::string message = result.message();
    EXPECT_NE(message.find("2 of 48 pixels differ"), std::string::npos) << message;
    EXPECT_NE(message.find("x 2..5, y 1..4"), std::string::npos) << message;
    bool sawActual = false, sawDiff = false;
    for (const auto& entry : std::filesystem::directory_iterator(folder / "grabs")) {
        const std::string name = entry.path().filename().string();
        if (name.ends_with(".actual.png")) {
            sawActual =
                QImage(QString::fromStdString(entry.path().string())).pixel(2, 1) == qRgb(0, 0, 0);
            EXPECT_NE(message.find(entry.path().string()), std::string::npos) << message;
        }
        if (name.ends_with(".diff.png")) {
            const QImage diff(QString::fromStdString(entry.path().string()));
            sawDiff = diff.pixel(5, 4) == qRgb(255, 0, 0) && diff.pixel(0, 0) != qRgb(255, 0, 0);
            EXPECT_NE(message.find(entry.path().string()), std::string::npos) << message;
        }
    }
    EXPECT_TRUE(sawActual);
    EXPECT_TRUE(sawDiff);
}

TEST_F(ImageReferencesTest, AnotherSizeOrNoReferenceFails) {
    std::filesystem::create_directories(folder / "refs");
    ASSERT_TRUE(Flat(Qt::white).save(QString::fromStdString(reference)));
    const ::testing::AssertionResult resized =
        MatchesImageReference(Flat(Qt::white, 9, 6), reference);
    ASSERT_FALSE(resized);
    EXPECT_NE(std::string(resized.message()).find("9x6"), std::string::npos) << resized.message();
    EXPECT_FALSE(MatchesImageReference(Flat(Qt::white), (folder / "refs" / "none.png").string()));
    EXPECT_FALSE(MatchesImageReference(QImage(), reference));
}

TEST_F(ImageReferencesTest, UpdateWritesTheReference) {
    ScopedEnv updating("LM_UPDATE_IMAGE_REFERENCES", "1");
    EXPECT_TRUE(MatchesImageReference(Flat(Qt::red), reference));
    const QImage written(QString::fromStdString(reference));
    ASSERT_FALSE(written.isNull());
    EXPECT_EQ(written.convertToFormat(QImage::Format_RGB32), Flat(Qt::red));
}

} // namespace
} // namespace lm::test
