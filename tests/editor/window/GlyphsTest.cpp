// The glyphs of buttons and commands: the desktop theme's icon where it has one, our own else.
#include "editor/window/Glyphs.h"
#include "tests/support/TestSupport.h"

#include <QIcon>
#include <QImage>
#include <gtest/gtest.h>

#include <fstream>

namespace lm::editor {
namespace {

// An icon theme of one 16 x 16 icon, "document-save", all red; the theme in use comes back after.
class ThemeWithASaveIcon {
public:
    ThemeWithASaveIcon() {
        std::filesystem::create_directories(folder_ / "lmtest" / "16x16" / "actions");
        std::ofstream(folder_ / "lmtest" / "index.theme")
            << "[Icon Theme]\nName=lmtest\nDirectories=16x16/actions\n\n"
               "[16x16/actions]\nSize=16\nType=Fixed\n";
        QImage red(16, 16, QImage::Format_ARGB32);
        red.fill(Qt::red);
        red.save(QString::fromStdString(
            (folder_ / "lmtest" / "16x16" / "actions" / "document-save.png").string()));
        QIcon::setThemeSearchPaths({QString::fromStdString(folder_.path().string())});
        QIcon::setThemeName("lmtest");
    }
    ~ThemeWithASaveIcon() {
        QIcon::setThemeName(name_);
        QIcon::setThemeSearchPaths(paths_);
    }
    ThemeWithASaveIcon(const ThemeWithASaveIcon&) = delete;
    ThemeWithASaveIcon& operator=(const ThemeWithASaveIcon&) = delete;

private:
    const QString name_ = QIcon::themeName();
    const QStringList paths_ = QIcon::themeSearchPaths();
    test::TempFolder folder_;
};

QImage Picture(const QIcon& icon) {
    return icon.pixmap(16).toImage().convertToFormat(QImage::Format_ARGB32);
}

TEST(Glyphs, TheThemesIconIsTakenWhereTheThemeHasItOurOwnElse) {
    const QImage own = Picture(Glyph("save"));
    ASSERT_FALSE(own.isNull());
    ThemeWithASaveIcon theme;
    ASSERT_TRUE(QIcon::hasThemeIcon("document-save"));
    EXPECT_EQ(Picture(Glyph("save", "document-save")).pixelColor(8, 8), QColor(Qt::red));
    // No theme name, or one the theme lacks: our own glyph.
    EXPECT_EQ(Picture(Glyph("save")), own);
    EXPECT_EQ(Picture(Glyph("save", "document-open")), own);
}

} // namespace
} // namespace lm::editor
