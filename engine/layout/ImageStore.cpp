/*
 * Keeps pictures as files in a folder of its own and holds the bytes of one of them in memory as
 * the current picture. EnsureImageStore has to succeed before anything can be saved or read,
 * because EntryPath gives an empty path without a folder. Saving and reading both take their path
 * from EntryPath, so a picture name leads to the same file in both. The folder is checked on disk
 * again before it is used, since it may have gone in the meantime.
 */
#include "engine/layout/ImageStore.h"

#include "engine/common/FileUtils.h"
#include "platform/sys/Folders.h"
#include "platform/sys/PathMapping.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lm {
namespace {

constexpr const char* kFolderPrefix = "RovaveVida_LogoDir_";
constexpr int kMaxFolderNumber = 100000;

// lstat looks at the name itself, so a link to a folder fails the S_ISDIR test; a folder owned by
// another user fails as well.
bool IsOwnFolder(const std::filesystem::path& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid();
}

} // namespace

ImageStore::ImageStore(std::filesystem::path tempRoot) : tempRoot_(std::move(tempRoot)) {
    if (tempRoot_.empty()) {
        tempRoot_ = sys::TempDir();
    }
}

ImageStore::~ImageStore() {
    RemoveImageStore();
}

AnsiString ImageStore::ImageStoreFileName(const AnsiString& name) {
    return MakeValidFileName(name, false);
}

// Tells only which name was free at that moment. CreateFolder does not rely on it and claims a
// number with mkdir instead.
std::filesystem::path ImageStore::NewImageStoreFolder(const std::filesystem::path& tempRoot) {
    for (int n = 1; n <= kMaxFolderNumber; ++n) {
        std::filesystem::path candidate = tempRoot / (kFolderPrefix + std::to_string(n));
        struct stat st {};
        // Only ENOENT means that the name is free; another error, such as a missing permission,
        // leaves that open.
        if (::lstat(candidate.c_str(), &st) != 0 && errno == ENOENT) {
            return candidate;
        }
    }
    return {};
}

bool ImageStore::Exists() const {
    return !folder_.empty() && IsOwnFolder(folder_);
}

bool ImageStore::HoldsFiles() const {
    if (!Exists()) {
        return false;
    }
    std::error_code ec;
    // If the folder cannot be opened, the error-code form yields an end iterator, so the loop does
    // not run and the answer is false.
    for (const auto& entry : std::filesystem::directory_iterator(folder_, ec)) {
        // is_regular_file follows links, hence the second test to leave them out.
        if (entry.is_regular_file(ec) && !entry.is_symlink(ec)) {
            return true;
        }
    }
    return false;
}

bool ImageStore::CreateFolder() {
    if (!std::filesystem::is_directory(tempRoot_) && !ForceFolder(sys::FromNativePath(tempRoot_))) {
        return false;
    }
    // mkdir is atomic and never follows a link: a taken name (folder, file or link) moves on
    // to the next number.
    for (int n = 1; n <= kMaxFolderNumber; ++n) {
        std::filesystem::path candidate = tempRoot_ / (kFolderPrefix + std::to_string(n));
        if (::mkdir(candidate.c_str(), 0700) == 0) {
            folder_ = candidate;
            return true;
        }
        // Another error, such as a missing right to write, would most likely meet the next numbers
        // too, so the search stops.
        if (errno != EEXIST) {
            return false;
        }
    }
    return false;
}

bool ImageStore::EnsureImageStore(bool empty) {
    stream_.clear();
    // A folder deleted from outside is replaced by a new one, perhaps under another number.
    if (!Exists()) {
        folder_.clear();
        if (!CreateFolder()) {
            return false;
        }
    }
    if (empty) {
        ClearImageStore();
    }
    return true;
}

std::filesystem::path ImageStore::EntryPath(const AnsiString& name) const {
    AnsiString fileName = ImageStoreFileName(name);
    // The empty path tells callers that the name is refused or that there is no folder.
    if (name.empty() || !sys::IsPlainFileName(fileName) || !Exists()) {
        return {};
    }
    return folder_ / sys::NativePath(fileName);
}

bool ImageStore::SaveToImageStore(const AnsiString& name, std::string_view bytes) {
    std::filesystem::path path = EntryPath(name);
    if (path.empty() || bytes.empty()) {
        return false;
    }
    // O_EXCL makes the open fail when the file exists, so a stored picture is not overwritten. Two
    // picture names that map to one file name count as the same picture.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        return false;
    }
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    bool ok = true;
    while (left > 0) {
        // write may take fewer bytes than asked, so the pointer and the rest move on by what was
        // taken.
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            ok = false;
            break;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    // close can report a late write error, so its result counts. It stands first in the condition
    // so that it runs even after a failed write.
    ok = ::close(fd) == 0 && ok;
    // A partial file would be read back as a picture and, through O_EXCL, block a second try at
    // saving it.
    if (!ok) {
        ::unlink(path.c_str());
    }
    return ok;
}

bool ImageStore::LoadFromImageStore(const AnsiString& name) {
    std::optional<std::string> bytes = ReadStoredImage(name);
    if (!bytes) {
        return false;
    }
    stream_ = std::move(*bytes);
    return true;
}

std::optional<std::string> ImageStore::ReadStoredImage(const AnsiString& name) const {
    std::filesystem::path path = EntryPath(name);
    if (path.empty()) {
        return std::nullopt;
    }
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    struct stat st {};
    // The check uses the open descriptor, so it describes the very file that is read, even if the
    // name is replaced meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    // Straight into the buffer, one byte more than the size to see the end without growing it.
    std::string bytes(static_cast<std::size_t>(st.st_size) + 1, '\0');
    std::size_t filled = 0;
    for (;;) {
        // A read into zero bytes returns 0 and would look like the end, so a full buffer grows
        // first. A 10-byte file gets 11 bytes: once 10 are filled, the next read returns 0 and
        // ends the loop.
        if (filled == bytes.size()) {
            bytes.resize(bytes.size() + 65536);
        }
        ssize_t n = ::read(fd, bytes.data() + filled, bytes.size() - filled);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) {
            break;
        }
        filled += static_cast<std::size_t>(n);
    }
    ::close(fd);
    bytes.resize(filled);
    return bytes;
}

void ImageStore::ClearImageStore() {
    stream_.clear();
    if (!Exists()) {
        return;
    }
    DIR* dir = ::opendir(folder_.c_str());
    if (dir == nullptr) {
        return;
    }
    int dirFd = ::dirfd(dir);
    while (dirent* entry = ::readdir(dir)) {
        struct stat st {};
        // Links and subfolders, "." and ".." among them, are not regular files and stay.
        if (::fstatat(dirFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode)) {
            ::unlinkat(dirFd, entry->d_name, 0);
        }
    }
    ::closedir(dir);
}

// The files go first because rmdir removes only an empty folder. If a subfolder or link is left in
// it, the folder stays on disk, but the store forgets it all the same.
void ImageStore::RemoveImageStore() {
    ClearImageStore();
    if (Exists()) {
        ::rmdir(folder_.c_str());
    }
    // Its number is free again for any store (another editor's as well); this one makes a new
    // folder when it needs one.
    folder_.clear();
}

} // namespace lm
