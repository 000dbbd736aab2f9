#pragma once
// Between the system's stored paths (1252 text, "\" separators) and native ones (UTF-8,
// "/"), and lookups of names the system knows, which ignore case as on the original
// platform.
#include "platform/text/AnsiString.h"

#include <filesystem>
#include <optional>

namespace lm::sys {

// '\' -> '/'.
AnsiString ToNativeSeparators(const AnsiString& path);
// '/' -> '\'.
AnsiString ToStoredSeparators(const AnsiString& path);
// A stored path as a native one: separators mapped, 1252 text as UTF-8.
std::filesystem::path NativePath(const AnsiString& path);
// A native path as 1252 text, separators kept ('/').
AnsiString FromNativePath(const std::filesystem::path& path);
// A native path in the stored form: 1252 text with '\' separators.
AnsiString StoredPath(const std::filesystem::path& path);

// Name inside Folder, found ignoring case (ASCII rule); an exact match is preferred, among
// several inexact ones the first in byte order wins. A name with '/' or '\' walks each
// part (every part but the last must be a folder). Empty names, "." parts are skipped;
// a ".." part never matches, so the result stays inside Folder. nullopt when not found.
std::optional<std::filesystem::path> FindFileNoCase(const std::filesystem::path& folder,
                                                    const AnsiString& name);

// A bare file name: not empty, not "." or "..", no '/', '\', ':' or NUL.
bool IsPlainFileName(const AnsiString& name);

} // namespace lm::sys
