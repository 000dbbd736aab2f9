// Test entry: headless Qt with the repository's fonts, one QApplication for every suite.
#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("FONTCONFIG_FILE", LM_SOURCE_DIR "/resources/fonts.conf", 0);
    setenv("LM_TEST_DATA", LM_SOURCE_DIR "/tests/data", 0);
    setenv("LM_UI", "console", 0);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
