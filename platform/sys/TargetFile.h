#pragma once
// The one way the system writes a file. The target is either missing or a regular file the user
// may write (a symbolic link stands for the file it points to: that file is written and the link
// stays). A folder, a device, a pipe, a socket or a write-protected file is never replaced or
// removed. The bytes go to a temporary file beside the target that is renamed over it once
// complete, so a failed write leaves the old file whole.
#include "platform/text/TranslatedError.h"

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace lm::sys {

// Worded in English and in Swedish (swedish()); the system's reason (strerror) stays as given.
class TargetFileError : public TranslatedError {
public:
    using TranslatedError::TranslatedError;
};

// The file a write to Path changes: Path itself, or for a symbolic link the file at the end of
// its chain of links (which may be missing). Throws TargetFileError for a chain of links that
// does not end.
std::filesystem::path ResolveTargetFile(const std::filesystem::path& path);

// "" when Path may be written; else what stands in the way, such as "/x/d is a folder",
// "/dev/null is not a regular file" or "/x/a.lma is write-protected".
std::string TargetFileProblem(const std::filesystem::path& path);

// Writes the bytes of Pieces one after the other (gathering writes, no joined copy) to the
// file Path names, through a temporary file and a rename; an existing file keeps its
// permissions, a new one gets NewFileMode less the umask. Throws TargetFileError ("cannot write
// /x/a.lma: /x/a.lma is a folder", "cannot create a temporary file for /x/a.lma: No such file or
// directory") with the old file untouched and no temporary file left.
void WriteTargetFile(const std::filesystem::path& path, std::span<const std::string_view> pieces,
                     unsigned newFileMode = 0666);
void WriteTargetFile(const std::filesystem::path& path, std::string_view bytes,
                     unsigned newFileMode = 0666);

} // namespace lm::sys
