#pragma once
// The process's environment variables as 1252 text, and the search path.
#include "platform/text/AnsiString.h"

#include <filesystem>

namespace lm::sys {

// "" when the variable is not set.
AnsiString GetEnv(const AnsiString& name);
void SetEnv(const AnsiString& name, const AnsiString& value);
void UnsetEnv(const AnsiString& name);

// Puts Folder (its ShortPath, without trailing separators) in front of PATH, separated by
// ":"; the whole old PATH is kept. No change and false when the folder does not exist;
// no change when it is already first. Returns whether PATH now starts with the folder.
bool PrependToPath(const std::filesystem::path& folder);

// The platform's short form of a path: the path itself when it exists, empty otherwise.
std::filesystem::path ShortPath(const std::filesystem::path& path);

} // namespace lm::sys
