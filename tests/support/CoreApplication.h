#pragma once
// Tests of what the library does in a host that runs a plain QCoreApplication, which cannot
// show widgets. The test program makes one instead of its usual application when
// $LM_TEST_CORE_APPLICATION is set.

namespace lm::test {

// Whether this process runs the plain QCoreApplication.
bool UnderCoreApplication();
// Runs the current test again in a child process of this program that runs the plain
// QCoreApplication; true when it passed there. Its output is written to standard output.
bool PassesUnderCoreApplication();

} // namespace lm::test
