/*
 * Gives tests an environment variable or a temporary folder for the life of an object, and a few
 * helpers for files and folders. ScopedEnv and TempFolder do their work in the constructor and
 * take it back in the destructor, so nested objects are undone in reverse order. The free
 * functions keep no state of their own.
 */
#include "tests/support/TestSupport.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace lm::test {

ScopedEnv::ScopedEnv(std::string name, std::optional<std::string> value) : name_(std::move(name)) {
    // A variable set to an empty text is kept as such, while old_ holds nothing for an unset one,
    // so the destructor can restore either.
    if (const char* old = std::getenv(name_.c_str()))
        old_ = old;
    if (value)
        setenv(name_.c_str(), value->c_str(), 1);
    else
        unsetenv(name_.c_str());
}

ScopedEnv::~ScopedEnv() {
    if (old_)
        setenv(name_.c_str(), old_->c_str(), 1);
    else
        unsetenv(name_.c_str());
}

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lmtest-XXXXXX").string();
    // mkdtemp writes the made name over the X's, so the pattern must be a writable string.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    // With an error code remove_all reports a failed removal instead of throwing it out of the
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::filesystem::path TempFolder::write(const std::string& name, const std::string& bytes) const {
    const auto file = path_ / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << bytes;
    return file;
}

std::string ReadFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::size_t OpenFileCount() {
    std::size_t n = 0;
    // The iterator's own descriptor is listed too, so the number serves for comparing two counts.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++n;
    return n;
}

std::filesystem::path BinDir() {
    if (const char* dir = std::getenv("LM_BIN_DIR"))
        return dir;
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

void CopyPadRuntime(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    for (const char* name : {"vzW25COM.ocx", "IvEzaEnum.dll", "dzwedgeu.dll", "vzUtil.dll"})
        std::filesystem::copy_file(BinDir() / "Direzivav_redist" / name, folder / name);
}

} // namespace lm::test
