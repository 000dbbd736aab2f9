// dzwedgeu.dll: the input provider "Provider.Wedge".
#include "padruntime/servers/CompanionServer.h"
#include "platform/sys/VersionNote.h"

LM_VERSION_NOTE(1, 1, 3, 2);

namespace {
constexpr lm::padrt::ServerInfo kServer = {
    {0xC2D8E4F1, 0x5A37, 0x4B69, {0x9F, 0x0C, 0x8E, 0x1D, 0x2B, 0x3A, 0x4C, 0x57}},
    "Provider.Wedge",
    "Wedge Provider Class"};
}

// Must come after kServer, which the registration functions name; requests for a class object are
// refused here.
LM_COMPANION_SERVER(kServer)
