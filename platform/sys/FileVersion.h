#pragma once
// The fixed file version of a program or library file.
#include <cstdint>
#include <filesystem>
#include <optional>

namespace lm::sys {

struct FixedFileVersion {
    std::uint16_t major, minor, release, build;
    bool operator==(const FixedFileVersion&) const = default;
};

// PE files: the fixed information of the version resource; ELF files (programs, shared
// objects, object files): the ".lmversion" section (VersionNote.h). nullopt for a missing
// or unreadable file, another kind of file, a file without a version or a malformed one;
// never throws.
std::optional<FixedFileVersion> ReadFileVersion(const std::filesystem::path& file);

} // namespace lm::sys
