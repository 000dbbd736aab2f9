#include "platform/sys/TargetFile.h"

#include <sys/stat.h>

namespace lm::sys {

std::string TargetFileProblem(const std::filesystem::path& path) {
    if (path.empty())
        return "no file name given";
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return ""; // missing (or a dangling link): written as a new file
    if (S_ISREG(st.st_mode))
        return "";
    if (S_ISDIR(st.st_mode))
        return path.string() + " is a folder";
    return path.string() + " is not a regular file";
}

} // namespace lm::sys
