#pragma once
// Memory figures as the system's memory status reports them.
#include <cstdint>

namespace lm::sys {

enum MemoryKind { TotalPhysical = 0, AvailPhysical = 1, TotalVirtual = 2, AvailVirtual = 3 };

// Bytes for Kind (a MemoryKind), limited to an unsigned 32-bit number; -1 for any other
// Kind. Physical figures come from /proc/meminfo, virtual ones from the address-space limit
// and the process's current size.
std::int64_t MemoryStatusValue(int kind);

} // namespace lm::sys
