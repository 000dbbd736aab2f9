#pragma once
// Places the system knows: the host's folder, this library's file and folder, the temp
// folder and stand-ins for the Windows and system folders. Each can be set through an
// environment variable, for tests and tools.
#include <filesystem>

namespace lm::sys {

// Folder of the host executable (/proc/self/exe), or $LM_HOST_DIR.
std::filesystem::path HostDir();
// The shared object (or executable) holding this code, or $LM_LIBRARY_FILE.
std::filesystem::path LibraryFile();
// $LM_LIBRARY_DIR, else the folder of LibraryFile().
std::filesystem::path LibraryDir();
// $TMPDIR or /tmp.
std::filesystem::path TempDir();
// $LM_WINDOWS_DIR or /etc.
std::filesystem::path WindowsDir();
// $LM_SYSTEM_DIR or /usr/lib.
std::filesystem::path SystemDir();

} // namespace lm::sys
