#pragma once
// Reading the registry file and replacing it atomically under a lock.
#include "platform/registry/RegistryData.h"

#include <filesystem>
#include <functional>

namespace lm::reg {

// The file's contents; a missing file is an empty registry. Throws RegistryError when the
// file cannot be read or is corrupt.
RegistryData LoadRegistry(const std::filesystem::path& file);

// Takes the lock beside File, loads it, calls Change, and when Change returns true writes
// the result to a temporary file in the same folder, syncs it and renames it over File.
// Throws RegistryError on I/O errors or a corrupt file (which is then left as it is).
void UpdateRegistry(const std::filesystem::path& file,
                    const std::function<bool(RegistryData&)>& change);

} // namespace lm::reg
