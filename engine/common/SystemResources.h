#pragma once
// Free system resources and memory figures.
#include <cstdint>

namespace lm {

enum ResourceKind { GfsrSystemResources = 0, GfsrGdiResources = 1, GfsrUserResources = 2 };

// Free share of a system resource in percent. The resource heaps this asks about only exist
// on the old consumer Windows line; here, as on every NT-like system, the answer is -1.
int GetFreeSystemResources(int kind);
bool ResourcesAvailable();

// Bytes of memory: 0 total physical, 1 available physical, 2 total virtual, 3 available
// virtual (unsigned 32-bit figures); -1 for any other Kind.
std::int64_t MemoryStatusValue(int kind);

} // namespace lm
