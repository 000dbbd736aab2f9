#pragma once
// A folder's files, chosen by a Windows-style mask.
#include "platform/text/AnsiString.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace lm::sys {

struct FileEntry {
    std::filesystem::path path;
    AnsiString name; // the file name as 1252 text
    std::uint64_t size = 0;
    std::filesystem::file_time_type modified;
};

// Whether Name matches Mask, ignoring case (ASCII rule): "*" any run of characters, "?"
// any one; "*.*" matches every name, and a mask ending in ".*" also matches the name
// without an extension ("readme" matches "readme.*"). Masks separated by ";" match when
// any does, up to the first empty one; an empty mask text matches every name.
bool MatchesMask(const AnsiString& name, const AnsiString& mask);

// The regular files of Folder whose names match Mask (symbolic links to files included;
// folders, links to folders and hidden "." files left out), sorted by the ASCII-lowered
// name in byte order, then by the exact name. A missing folder gives an empty list.
std::vector<FileEntry> ListFolder(const std::filesystem::path& folder, const AnsiString& mask);

} // namespace lm::sys
