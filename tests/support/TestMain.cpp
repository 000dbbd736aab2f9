// Test entry: headless Qt with the repository's fonts, one QApplication for every suite, and a
// registry file of the test process's own so that no test touches the user's settings.
#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("FONTCONFIG_FILE", LM_SOURCE_DIR "/resources/fonts.conf", 0);
    setenv("LM_TEST_DATA", LM_SOURCE_DIR "/tests/data", 0);
    setenv("LM_UI", "console", 0);
    const std::string registry = (std::filesystem::temp_directory_path() /
                                  ("lmtest-registry-" + std::to_string(getpid()) + ".reg"))
                                     .string();
    setenv("LM_REGISTRY", registry.c_str(), 0);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    std::error_code ec;
    std::filesystem::remove(registry, ec);
    std::filesystem::remove(registry + ".lock", ec);
    return result;
}
