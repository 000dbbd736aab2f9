/*
 * Runs the current test a second time in a child process whose application is a plain
 * QCoreApplication. PassesUnderCoreApplication names the test in a filter, sets the variable that
 * the test main reads, and waits for the child to end. In the child UnderCoreApplication answers
 * true, so a test can tell the two runs apart.
 */
#include "tests/support/CoreApplication.h"

#include <QApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>

namespace lm::test {

bool UnderCoreApplication() {
    return qEnvironmentVariableIsSet("LM_TEST_CORE_APPLICATION") &&
           qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr;
}

bool PassesUnderCoreApplication() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    if (test == nullptr)
        return false;
    const QString filter =
        QString("--gtest_filter=%1.%2")
            .arg(QString::fromUtf8(test->test_suite_name()), QString::fromUtf8(test->name()));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LM_TEST_CORE_APPLICATION", "1");
    env.remove("GTEST_OUTPUT"); // the report is this process's
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    child.start(QString::fromStdString(self.string()), {filter});
    // -1 waits without a time limit.
    if (!child.waitForStarted(-1))
        return false;
    child.waitForFinished(-1);
    std::fputs(child.readAll().constData(), stdout);
    // A child that crashed has no meaningful exit code, so the exit status is asked first.
    return child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
}

} // namespace lm::test
