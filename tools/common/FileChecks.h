#pragma once
// Why a file named on a tool's command line cannot be read.
#include <filesystem>
#include <string>

namespace lm::tools {

// "it is a folder", the system's reason ("No such file or directory"), or empty when File
// can be read.
std::string UnreadableReason(const std::filesystem::path& file);

} // namespace lm::tools
