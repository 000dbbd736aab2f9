#pragma once
// Small fixtures shared by the test suites.
#include <filesystem>
#include <optional>
#include <string>

namespace lm::test {

// Sets (or with nullopt unsets) an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(std::string name, std::optional<std::string> value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    std::optional<std::string> old_;
};

// A fresh private folder under the system temp folder, removed with the object.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }
    // Path of Name inside the folder.
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
    // Writes Bytes to Name inside the folder and returns its path.
    std::filesystem::path write(const std::string& name, const std::string& bytes) const;

private:
    std::filesystem::path path_;
};

std::string ReadFileBytes(const std::filesystem::path& path);
// How many files this process holds open.
std::size_t OpenFileCount();

// Folder of the built programs and libraries: the test program's own, or $LM_BIN_DIR.
std::filesystem::path BinDir();
// Copies the pad runtime stand-in's files (bin/Direzivav_redist) into Folder, made if missing.
// Copies, not links: a process keeps a loaded runtime for its file, and registering through a
// link to the shared file would name a folder of a test long gone.
void CopyPadRuntime(const std::filesystem::path& folder);

} // namespace lm::test
