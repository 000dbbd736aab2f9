/*
 * Tests for a folder first and then tries to open the file, as Linux lets a folder be opened for
 * reading.
 */
#include "tools/common/FileChecks.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace lm::tools {

std::string UnreadableReason(const std::filesystem::path& file) {
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec))
        return "it is a folder";
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::strerror(errno);
    return {};
}

} // namespace lm::tools
