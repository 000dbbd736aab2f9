// Test entry: headless Qt with the repository's fonts, one application for every suite (with
// the event barrier, as the system's processes have it), and a registry file of the test
// process's own so that no test touches the user's settings. A test in which a window handler
// failed fails too, unless it took the failure (ui::TakeEscapedExceptions) itself. The editor's
// kept records are checked against new ones throughout. Every test starts with the mouse
// pointer away from every window and no mouse button held by an earlier test. With
// $LM_TEST_CORE_APPLICATION set the application is a plain QCoreApplication (CoreApplication.h).
#include "platform/text/Cp1252.h"
#include "platform/ui/EventBarrier.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <unistd.h>

namespace {

class EscapeWatch : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { lm::ui::TakeEscapedExceptions(); }
    void OnTestEnd(const ::testing::TestInfo&) override {
        for (const lm::AnsiString& text : lm::ui::TakeEscapedExceptions())
            ADD_FAILURE() << "a window handler failed: " << lm::AnsiToUtf8(text);
    }
};

// QTest keeps the pointer's place and the buttons it pressed for the whole process; a test
// that starts where the one before left would see no move to that place, or a drag.
class FreshPointer : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        if (QGuiApplication::platformName() == QLatin1String("offscreen"))
            QCursor::setPos(-10000, -10000);
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        if (QTestPrivate::qtestMouseButtons != Qt::NoButton)
            ADD_FAILURE() << "the test left a mouse button down (a press or double click "
                             "without its release)";
        QTestPrivate::qtestMouseButtons = Qt::NoButton;
    }
};

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("FONTCONFIG_FILE", LM_SOURCE_DIR "/resources/fonts.conf", 0);
    setenv("LM_TEST_DATA", LM_SOURCE_DIR "/tests/data", 0);
    setenv("LM_UI", "console", 0);
    // Every record the editor gives again is compared with a new one.
    setenv("LM_CHECK_KEPT_RECORDS", "1", 0);
    const std::string registry = (std::filesystem::temp_directory_path() /
                                  ("lmtest-registry-" + std::to_string(getpid()) + ".reg"))
                                     .string();
    setenv("LM_REGISTRY", registry.c_str(), 0);
    std::optional<QCoreApplication> core;
    std::optional<lm::ui::GuardedApplication> app;
    if (std::getenv("LM_TEST_CORE_APPLICATION"))
        core.emplace(argc, argv);
    else
        app.emplace(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new EscapeWatch);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshPointer);
    const int result = RUN_ALL_TESTS();
    std::error_code ec;
    std::filesystem::remove(registry, ec);
    std::filesystem::remove(registry + ".lock", ec);
    return result;
}
