/*
 * Converts between stored and native paths and finds stored names on a file system that tells case
 * apart. FindFileNoCase splits a name into parts and resolves them one by one with FindPart, each
 * search starting in the folder found by the one before.
 */
#include "platform/sys/PathMapping.h"

#include "platform/text/CaseRules.h"
#include "platform/text/Cp1252.h"

#include <algorithm>
#include <system_error>
#include <vector>

namespace lm::sys {
namespace {

namespace fs = std::filesystem;

std::vector<AnsiString> SplitParts(const AnsiString& name) {
    std::vector<AnsiString> parts;
    AnsiString part;
    // The added '/' closes the last part, so no extra step is needed after the loop. "a\.\\b"
    // gives "a" and "b".
    for (char c : name + '/') {
        if (c == '/' || c == '\\') {
            if (!part.empty() && part != ".")
                parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    return parts;
}

// The entry of Folder named Part, ignoring case; nullopt when none.
std::optional<fs::path> FindPart(const fs::path& folder, const AnsiString& part) {
    std::error_code ec;
    const fs::path exact = folder / AnsiToUtf8(part);
    // The exact name is tried first, which also saves reading the folder in the usual case.
    if (fs::exists(exact, ec))
        return exact;
    const AnsiString wanted = AsciiLower(part);
    std::optional<fs::path> best;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path entry = it->path().filename();
        // The existence test leaves out links whose target is gone.
        if (AsciiLower(FromNativePath(entry)) != wanted || !fs::exists(it->path(), ec))
            continue;
        // Directory order is unspecified, so the smallest name in bytes is taken: "README" wins
        // over "Readme" for "readme".
        if (!best || entry.native() < best->filename().native())
            best = it->path();
    }
    return best;
}

} // namespace

AnsiString ToNativeSeparators(const AnsiString& path) {
    AnsiString out(path);
    std::replace(out.begin(), out.end(), '\\', '/');
    return out;
}

AnsiString ToStoredSeparators(const AnsiString& path) {
    AnsiString out(path);
    std::replace(out.begin(), out.end(), '/', '\\');
    return out;
}

fs::path NativePath(const AnsiString& path) {
    return fs::path(AnsiToUtf8(ToNativeSeparators(path)));
}

AnsiString FromNativePath(const fs::path& path) {
    return Utf8ToAnsi(path.native());
}

AnsiString StoredPath(const fs::path& path) {
    return ToStoredSeparators(FromNativePath(path));
}

std::optional<fs::path> FindFileNoCase(const fs::path& folder, const AnsiString& name) {
    const std::vector<AnsiString> parts = SplitParts(name);
    if (parts.empty())
        return std::nullopt;
    fs::path current = folder;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // Tested before the part is looked up. A NUL would cut the path short when it reaches the
        // system, so a different name would be searched.
        if (parts[i] == ".." || parts[i].find('\0') != AnsiString::npos)
            return std::nullopt;
        std::optional<fs::path> found = FindPart(current, parts[i]);
        if (!found)
            return std::nullopt;
        std::error_code ec;
        // The last part may be a file or a folder.
        if (i + 1 < parts.size() && !fs::is_directory(*found, ec))
            return std::nullopt;
        current = *found;
    }
    return current;
}

bool IsPlainFileName(const AnsiString& name) {
    if (name.empty() || name == "." || name == "..")
        return false;
    // The length is given because the set itself contains a NUL, which would otherwise end it
    // after three characters.
    return name.find_first_of(AnsiString("/\\:\0", 4)) == AnsiString::npos;
}

} // namespace lm::sys
