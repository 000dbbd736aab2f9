#include "platform/sys/Memory.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <sys/resource.h>

namespace lm::sys {
namespace {

constexpr std::uint64_t kMax32 = std::numeric_limits<std::uint32_t>::max();

// The "Name: N kB" figure of a /proc file in bytes; 0 when absent.
std::uint64_t ProcFigure(const char* file, const std::string& name) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (line.compare(0, name.size() + 1, name + ":") != 0)
            continue;
        std::istringstream fields(line.substr(name.size() + 1));
        std::uint64_t kb = 0;
        fields >> kb;
        return kb * 1024;
    }
    return 0;
}

// The address space a process may use: its limit, else the user half of 48-bit addressing.
std::uint64_t AddressSpace() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        return limit.rlim_cur;
    return std::uint64_t(1) << 47;
}

} // namespace

std::int64_t MemoryStatusValue(int kind) {
    std::uint64_t value;
    switch (kind) {
    case TotalPhysical:
        value = ProcFigure("/proc/meminfo", "MemTotal");
        break;
    case AvailPhysical:
        value = ProcFigure("/proc/meminfo", "MemAvailable");
        break;
    case TotalVirtual:
        value = AddressSpace();
        break;
    case AvailVirtual: {
        const std::uint64_t used = ProcFigure("/proc/self/status", "VmSize");
        const std::uint64_t total = AddressSpace();
        value = total > used ? total - used : 0;
        break;
    }
    default:
        return -1;
    }
    return static_cast<std::int64_t>(std::min(value, kMax32));
}

} // namespace lm::sys
