/*
 * Lists one folder's regular files that fit a mask, in an order that doesn't depend on how the
 * directory returns them. ListFolder turns each native name into 1252 text and asks MatchesMask,
 * which splits the mask at ";" and hands each part to MatchesOne and then Wildcard. Case is
 * removed once, in MatchesMask; the two helpers compare bytes as they are.
 */
#include "platform/sys/FileListing.h"

#include "platform/sys/PathMapping.h"
#include "platform/text/CaseRules.h"

#include <algorithm>
#include <system_error>

namespace lm::sys {
namespace {

namespace fs = std::filesystem;

// Wildcard match of lowered texts, with backtracking over the last "*".
bool Wildcard(const AnsiString& name, const AnsiString& mask) {
    std::size_t n = 0, m = 0, starMask = AnsiString::npos, starName = 0;
    while (n < name.size()) {
        if (m < mask.size() && (mask[m] == '?' || mask[m] == name[n])) {
            ++n;
            ++m;
        } else if (m < mask.size() && mask[m] == '*') {
            starMask = m++;
            starName = n;
        } else if (starMask != AnsiString::npos) {
            // Lets the last "*" take one more character and retries what follows it. With "abcbd"
            // and "a*bd", the "b" at index 1 fails on "c", so the star grows to "bc" and "bd" then
            // matches.
            m = starMask + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask[m] == '*')
        ++m;
    return m == mask.size();
}

bool MatchesOne(const AnsiString& name, const AnsiString& mask) {
    if (mask == "*.*" || Wildcard(name, mask))
        return true;
    // Names that contain a dot were already judged in full by Wildcard, so this second try is for
    // dotless names.
    return mask.size() >= 2 && mask.ends_with(".*") && name.find('.') == AnsiString::npos &&
           Wildcard(name, mask.substr(0, mask.size() - 2));
}

} // namespace

bool MatchesMask(const AnsiString& name, const AnsiString& mask) {
    if (mask.empty())
        return true;
    const AnsiString lowered = AsciiLower(name);
    std::size_t start = 0;
    while (start < mask.size()) {
        std::size_t end = mask.find(';', start);
        if (end == AnsiString::npos)
            end = mask.size();
        // An empty part ends the whole search: "*.txt;;*.doc" tests "*.txt" and nothing after it.
        if (end == start)
            break;
        if (MatchesOne(lowered, AsciiLower(mask.substr(start, end - start))))
            return true;
        start = end + 1;
    }
    return false;
}

std::vector<FileEntry> ListFolder(const fs::path& folder, const AnsiString& mask) {
    std::vector<FileEntry> files;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& path = it->path();
        const AnsiString name = FromNativePath(path.filename());
        if (name.empty() || name[0] == '.' || !MatchesMask(name, mask))
            continue;
        // Kept apart from ec, which ends the loop: a file that vanishes or can't be queried is
        // skipped alone, and the listing goes on.
        std::error_code fileEc;
        if (!fs::is_regular_file(path, fileEc))
            continue;
        FileEntry entry;
        entry.path = path;
        entry.name = name;
        entry.size = fs::file_size(path, fileEc);
        if (fileEc)
            continue;
        entry.modified = fs::last_write_time(path, fileEc);
        if (fileEc)
            continue;
        files.push_back(std::move(entry));
    }
    // The exact-name tie-break gives names such as "A.txt" and "a.txt" a fixed order, which
    // std::sort alone would not promise.
    std::sort(files.begin(), files.end(), [](const FileEntry& a, const FileEntry& b) {
        const AnsiString la = AsciiLower(a.name), lb = AsciiLower(b.name);
        return la != lb ? la < lb : a.name < b.name;
    });
    return files;
}

} // namespace lm::sys
