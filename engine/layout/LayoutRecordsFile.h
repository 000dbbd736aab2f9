#pragma once
// Reading and writing layout files as bytes. Writing goes to a temporary file in the same
// folder that is then renamed over the target, so a failed save leaves the old file whole.
#include "platform/text/AnsiString.h"

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace lm {

class LayoutFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The whole file; nullopt when it cannot be opened. Throws LayoutFileError when reading fails
// after opening.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path);
// Writes Bytes to Path through a temporary file and a rename; keeps an existing file's
// permissions. Throws LayoutFileError (with the old file untouched) on failure, also when Path
// is anything but a regular file or nothing (a folder, a device: sys::TargetFileProblem).
void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// The file's lines (SplitLayoutLines); nullopt when it cannot be opened.
std::optional<AnsiStringList> LoadTextLines(const std::filesystem::path& path);
// The lines, each ended by CR LF, written atomically.
void SaveTextLines(const std::filesystem::path& path, const AnsiStringList& lines);

} // namespace lm
