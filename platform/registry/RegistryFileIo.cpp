#include "platform/registry/RegistryFileIo.h"

#include "platform/registry/RegistryFormat.h"
#include "platform/sys/TargetFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lm::reg {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void Fail(const std::string& what, const fs::path& file, int err) {
    throw RegistryError(what + " " + file.string() + ": " + std::strerror(err));
}

// An open file descriptor closed with the object.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// Creates Folder and its missing parents, each private to the user.
void MakeFolder(const fs::path& folder) {
    if (folder.empty())
        return;
    struct stat st;
    if (::stat(folder.c_str(), &st) == 0) {
        if (!S_ISDIR(st.st_mode))
            throw RegistryError("not a folder: " + folder.string());
        return;
    }
    // The parent of "/" is "/" itself, so it is turned into an empty path, which ends the
    // recursion.
    MakeFolder(folder.parent_path() == folder ? fs::path() : folder.parent_path());
    // EEXIST is accepted because another process may create the folder after the stat above.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        Fail("cannot create the folder", folder, errno);
}

std::string ReadAll(int fd, const fs::path& file) {
    std::string text;
    char buf[65536];
    for (;;) {
        // Checked before each read, so text exceeds the limit by at most one buffer before it is
        // refused, and a file of exactly the limit still loads.
        if (text.size() > kMaxRegistryFileSize)
            throw RegistryError(SizeLimitMessage("registry file " + file.string() + " is"));
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            Fail("cannot read", file, errno);
        }
        if (n == 0)
            return text;
        text.append(buf, static_cast<std::size_t>(n));
    }
}

} // namespace

RegistryData LoadRegistry(const fs::path& file) {
    Fd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        if (errno == ENOENT)
            return RegistryData();
        Fail("cannot open", file, errno);
    }
    return ParseRegistryText(ReadAll(fd.get(), file));
}

void UpdateRegistry(const fs::path& file, const std::function<bool(RegistryData&)>& change) {
    if (const std::string problem = sys::TargetFileProblem(file); !problem.empty())
        throw RegistryError("cannot write the registry: " + problem);
    MakeFolder(file.parent_path());
    const fs::path lockPath = file.string() + ".lock";
    Fd lock(::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    if (lock.get() < 0)
        Fail("cannot open the lock file", lockPath, errno);
    while (::flock(lock.get(), LOCK_EX) != 0) {
        if (errno != EINTR)
            Fail("cannot lock", lockPath, errno);
    }

    RegistryData data = LoadRegistry(file);
    if (!change(data))
        return;
    const std::string text = FormatRegistryText(data);

    try {
        sys::WriteTargetFile(file, text, 0600);
    } catch (const sys::TargetFileError& e) {
        throw RegistryError(e.what());
    }
}

} // namespace lm::reg
