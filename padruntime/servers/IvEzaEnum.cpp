// IvEzaEnum.dll: the pad enumerator "IvEzaEnum.IvEzaEnum".
#include "padruntime/servers/CompanionServer.h"
#include "platform/sys/VersionNote.h"

LM_VERSION_NOTE(1, 2, 0, 7);

namespace {
// Both registration entry points pass on this one constant, so registering and unregistering name
// the same class.
constexpr lm::padrt::ServerInfo kServer = {
    {0x6F0A3C2E, 0x9B14, 0x4D7A, {0x8E, 0x21, 0x3C, 0x5B, 0x7A, 0x9D, 0x1E, 0x40}},
    "IvEzaEnum.IvEzaEnum",
    "IvEzaEnum Class"};
}

LM_COMPANION_SERVER(kServer)
