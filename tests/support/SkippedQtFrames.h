#pragma once
// For tests that let an exception escape a window handler on purpose: Qt's frames between the
// handler and the event barrier are built without exception support, so what they hold (a
// guarded pointer's count, a copy of the event's points) is never freed. While a
// SkippedQtFrames lives, the sanitizer build's leak checker does not count what is allocated.
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace lm::test {

class SkippedQtFrames {
public:
#if defined(__SANITIZE_ADDRESS__)
    SkippedQtFrames() {
        __lsan_disable();
    }
    ~SkippedQtFrames() {
        __lsan_enable();
    }
#else
    SkippedQtFrames() {}
    ~SkippedQtFrames() {} // not trivial: a variable of it is never "unused"
#endif
    SkippedQtFrames(const SkippedQtFrames&) = delete;
    SkippedQtFrames& operator=(const SkippedQtFrames&) = delete;
};

} // namespace lm::test
