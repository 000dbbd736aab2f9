#pragma once
// The version list handed to the host: the plug-in's own file, then each runtime file found.
#include "platform/text/AnsiString.h"

namespace lm::pad {

inline constexpr const char* kPluginVersion = "2.01";

// The VersionInfoList: Version, Name, Date, Location, Redist, then F:Version, F:Date,
// F:Location and F:Registered for each runtime file F that exists.
AnsiString GetVersionInfo();

} // namespace lm::pad
