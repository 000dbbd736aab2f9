#pragma once
// The rule for every file the system writes: the target is either missing or a regular file
// (a link counts as what it points to). A folder, a device, a pipe or a socket is never
// replaced or removed.
#include <filesystem>
#include <string>

namespace lm::sys {

// "" when Path may be written; else what stands in the way, such as "/x/d is a folder" or
// "/dev/null is not a regular file".
std::string TargetFileProblem(const std::filesystem::path& path);

} // namespace lm::sys
