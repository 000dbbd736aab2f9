#pragma once
// Why the pad runtime could not be registered when the registry file itself is at fault.
#include <ostream>

namespace lmhost {

// When the registry file cannot be read (damaged, not text, a folder...), writes
// "lmhost: the registry file PATH could not be read: REASON" to Err and returns true.
bool ReportUnreadableRegistry(std::ostream& err);

} // namespace lmhost
