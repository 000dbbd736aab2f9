/*
 * Reads and changes the process environment, converting names and values between 1252 text and
 * UTF-8, and puts folders at the front of PATH.
 */
#include "platform/sys/Environment.h"

#include "platform/text/Cp1252.h"

#include <cstdlib>
#include <system_error>

namespace lm::sys {

namespace fs = std::filesystem;

// An unset variable and an empty one both give "".
AnsiString GetEnv(const AnsiString& name) {
    const char* value = std::getenv(AnsiToUtf8(name).c_str());
    return value ? Utf8ToAnsi(value) : AnsiString();
}

void SetEnv(const AnsiString& name, const AnsiString& value) {
    ::setenv(AnsiToUtf8(name).c_str(), AnsiToUtf8(value).c_str(), 1);
}

void UnsetEnv(const AnsiString& name) {
    ::unsetenv(AnsiToUtf8(name).c_str());
}

bool PrependToPath(const fs::path& folder) {
    std::error_code ec;
    if (folder.empty() || !fs::is_directory(folder, ec))
        return false;
    std::string entry = ShortPath(folder).native();
    // "/opt/x/" and "/opt/x" must compare equal below; the size test keeps "/" itself.
    while (entry.size() > 1 && entry.back() == '/')
        entry.pop_back();
    const char* old = std::getenv("PATH");
    const std::string path = old ? old : "";
    // Only the front counts: a folder listed further back is still put first.
    if (path == entry || path.starts_with(entry + ":"))
        return true;
    // An empty PATH gets no colon, since an empty entry would mean the current folder.
    const std::string joined = path.empty() ? entry : entry + ":" + path;
    return ::setenv("PATH", joined.c_str(), 1) == 0;
}

fs::path ShortPath(const fs::path& path) {
    std::error_code ec;
    return fs::exists(path, ec) ? path : fs::path();
}

} // namespace lm::sys
