#include "platform/sys/Folders.h"

#include <cstdlib>
#include <dlfcn.h>
#include <system_error>

namespace lm::sys {
namespace {

namespace fs = std::filesystem;

const char* Env(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

// The running program; read once.
const fs::path& SelfExe() {
    static const fs::path exe = [] {
        std::error_code ec;
        fs::path file = fs::read_symlink("/proc/self/exe", ec);
        return ec ? fs::path() : file;
    }();
    return exe;
}

} // namespace

fs::path HostDir() {
    if (const char* dir = Env("LM_HOST_DIR"))
        return dir;
    return SelfExe().parent_path();
}

namespace {

// The file holding this code; it does not move while the process runs.
fs::path LoadedLibraryFile() {
    Dl_info info{};
    if (::dladdr(reinterpret_cast<void*>(&LibraryFile), &info) && info.dli_fname &&
        fs::path(info.dli_fname).has_parent_path()) {
        std::error_code ec;
        fs::path file = fs::weakly_canonical(info.dli_fname, ec);
        if (!ec && SelfExe() != file)
            return file;
    }
    // The main program: dladdr gives its name as started, not its place.
    return SelfExe();
}

} // namespace

fs::path LibraryFile() {
    if (const char* file = Env("LM_LIBRARY_FILE"))
        return file;
    static const fs::path loaded = LoadedLibraryFile();
    return loaded;
}

fs::path LibraryDir() {
    if (const char* dir = Env("LM_LIBRARY_DIR"))
        return dir;
    return LibraryFile().parent_path();
}

fs::path TempDir() {
    if (const char* dir = Env("TMPDIR"))
        return dir;
    return "/tmp";
}

fs::path WindowsDir() {
    if (const char* dir = Env("LM_WINDOWS_DIR"))
        return dir;
    return "/etc";
}

fs::path SystemDir() {
    if (const char* dir = Env("LM_SYSTEM_DIR"))
        return dir;
    return "/usr/lib";
}

} // namespace lm::sys
