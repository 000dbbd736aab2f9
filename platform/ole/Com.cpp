/*
 * Counts CoInitialize calls for each thread separately; nothing lowers the count.
 */
#include "platform/ole/Com.h"

namespace lm::ole {
namespace {
thread_local int initCount = 0;
}

long CoInitialize() {
    return initCount++ == 0 ? 0 : 1;
}

int CoInitializeCount() {
    return initCount;
}

} // namespace lm::ole
