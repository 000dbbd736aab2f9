/*
 * Takes folders, names and extensions out of path texts by looking for separators and dots, and
 * converts between stored relative paths and native ones. The folder getters pass through
 * FolderText, so a non-empty result ends with a separator and can be joined by plain
 * concatenation. ResolveRelativePath puts a stored path below its base and MakeRelativePath cuts
 * the base off again; both take an empty base as ExeDir. Decisions rest on the text alone, not on
 * whether a file or folder exists.
 */
#include "engine/common/Paths.h"

#include "engine/common/TabRecords.h"
#include "platform/sys/Folders.h"
#include "platform/sys/PathMapping.h"

namespace lm {

namespace {

bool IsSeparator(char c) {
    return c == '/' || c == '\\';
}

bool StartsWith(const AnsiString& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

// "..\" or "../" at the start.
bool StartsWithParentStep(const AnsiString& path) {
    return path.size() >= 3 && path[0] == '.' && path[1] == '.' && IsSeparator(path[2]);
}

// Position after the last separator (0 when there is none).
size_t NameStart(const AnsiString& path) {
    const size_t pos = path.find_last_of("/\\");
    return pos == AnsiString::npos ? 0 : pos + 1;
}

// Position of the extension's "." in the name part, or npos.
size_t ExtensionDot(const AnsiString& path) {
    const size_t dot = path.rfind('.');
    // A dot in a folder name is not an extension: in "a.b/c" the last dot is at 1 and the name
    // starts at 4, so the answer is npos.
    if (dot == AnsiString::npos || dot < NameStart(path))
        return AnsiString::npos;
    return dot;
}

AnsiString FolderText(const std::filesystem::path& folder) {
    return IncludeTrailingBackslash(sys::FromNativePath(folder));
}

} // namespace

AnsiString IncludeTrailingBackslash(const AnsiString& path) {
    if (path.empty() || IsSeparator(path.back()))
        return path;
    return path + '/';
}

AnsiString ExcludeTrailingBackslashes(const AnsiString& path) {
    size_t end = path.size();
    while (end > 0 && IsSeparator(path[end - 1]))
        --end;
    return path.substr(0, end);
}

AnsiString ModuleFileName() {
    return sys::FromNativePath(sys::LibraryFile());
}

AnsiString ModuleDir() {
    return FolderText(sys::LibraryDir());
}

AnsiString ExeDir() {
    return FolderText(sys::HostDir());
}

AnsiString ParentDir(const AnsiString& folder) {
    AnsiString inner = folder;
    if (!inner.empty() && IsSeparator(inner.back()))
        inner.pop_back();
    if (inner.empty())
        return folder; // the root (or nothing) has no parent above it
    // "/a/b" and "/a/b/" both give "/a/". A single name such as "a" holds no separator and gives
    // an empty text.
    const size_t pos = inner.find_last_of("/\\");
    if (pos == AnsiString::npos)
        return {};
    return inner.substr(0, pos + 1);
}

AnsiString ResolveRelativePath(const AnsiString& path, const AnsiString& base) {
    const AnsiString baseDir = IncludeTrailingBackslash(base.empty() ? ExeDir() : base);
    if (StartsWithParentStep(path)) {
        AnsiString rest = path;
        AnsiString folder = baseDir;
        // Each "../" removed climbs one folder: "../../x" from "/a/b/c/" passes "/a/b/", ends at
        // "/a/" and gives "/a/x". Climbing past the root stays at the root, because ParentDir
        // returns it unchanged.
        while (StartsWithParentStep(rest)) {
            rest.erase(0, 3);
            folder = ParentDir(folder);
        }
        if (!rest.empty() && IsSeparator(rest[0]))
            rest.erase(0, 1);
        return IncludeTrailingBackslash(folder) + sys::ToNativeSeparators(rest);
    }
    // Must come before the test for a single "\", which a network path would also pass and so be
    // placed below the base.
    if (StartsWith(path, "\\\\"))
        return path; // network path
    if (StartsWith(path, "\\"))
        return baseDir + sys::ToNativeSeparators(path.substr(1));
    if (StartsWith(path, ".."))
        return baseDir + sys::ToNativeSeparators(path.substr(2));
    return path;
}

AnsiString MakeRelativePath(const AnsiString& path, const AnsiString& base) {
    const AnsiString baseDir = IncludeTrailingBackslash(base.empty() ? ExeDir() : base);
    // Without its final separator the base leaves that separator at the front of the rest: base
    // "/a/b" and path "/a/b/c.jpg" leave "/c.jpg", stored as "\c.jpg".
    const AnsiString b = baseDir.substr(0, baseDir.size() - 1);
    // A path no longer than the base cannot lie below it. This also guarantees that rest[0] exists
    // further down.
    if (path.size() <= b.size())
        return path;
    const AnsiString head = sys::ToNativeSeparators(path.substr(0, b.size()));
    if (LowerCaseSwedish(head) != LowerCaseSwedish(sys::ToNativeSeparators(b)))
        return path;
    const AnsiString rest = path.substr(b.size());
    if (!IsSeparator(rest[0]))
        return path; // a longer folder name that only begins like Base
    return sys::ToStoredSeparators(rest);
}

AnsiString FolderOf(const AnsiString& path, bool withSlash) {
    if (path.empty())
        return {};
    // The dot is sought in the whole path, not just the name: "/a/b" is taken as a folder and
    // kept, "/a/b.jpg" gives "/a/", and "/a.x/b" gives "/a.x/".
    const AnsiString folder =
        path.find('.') == AnsiString::npos ? path : path.substr(0, NameStart(path));
    if (withSlash)
        return IncludeTrailingBackslash(folder);
    if (!folder.empty() && IsSeparator(folder.back()))
        return folder.substr(0, folder.size() - 1);
    return folder;
}

AnsiString FileNameOf(const AnsiString& path, bool withExtension) {
    const AnsiString name = path.substr(NameStart(path));
    return withExtension ? name : StripExtension(name);
}

AnsiString FileExtNoDot(const AnsiString& fileName) {
    const size_t dot = ExtensionDot(fileName);
    return dot == AnsiString::npos ? AnsiString{} : fileName.substr(dot + 1);
}

AnsiString StripExtension(const AnsiString& fileName) {
    const size_t dot = ExtensionDot(fileName);
    return dot == AnsiString::npos ? fileName : fileName.substr(0, dot);
}

AnsiString WindowsDir() {
    return FolderText(sys::WindowsDir());
}

AnsiString SystemDir() {
    return FolderText(sys::SystemDir());
}

AnsiString TempDir() {
    return FolderText(sys::TempDir());
}

} // namespace lm
