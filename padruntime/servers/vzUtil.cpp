// vzUtil.dll: the runtime's plain helper library; nothing to register.
#include "platform/sys/VersionNote.h"

#include <cstdint>

LM_VERSION_NOTE(3, 6, 0, 41);

// The library's version as major << 16 | minor.
extern "C" __attribute__((visibility("default"))) std::uint32_t vzUtilVersion() {
    return 3u << 16 | 6u;
}
