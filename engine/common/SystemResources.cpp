/*
 * Answers the resource questions with fixed values and passes memory queries to the platform
 * layer.
 */
#include "engine/common/SystemResources.h"

#include "platform/sys/Memory.h"

namespace lm {

int GetFreeSystemResources(int) {
    return -1;
}

bool ResourcesAvailable() {
    return false;
}

std::int64_t MemoryStatusValue(int kind) {
    return sys::MemoryStatusValue(kind);
}

} // namespace lm
