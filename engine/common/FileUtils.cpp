/*
 * Lists folders, formats file details, cleans file names and shortens paths for display. The three
 * listing functions share FillFileList and differ only in the text they build per file; each
 * refills the one process-wide list, so a caller must use or copy the result before the next
 * listing. That list has no lock. Paths are handled as "/" text and pass through sys::NativePath
 * before they reach the file system.
 */
#include "engine/common/FileUtils.h"

#include "engine/common/DebugMessage.h"
#include "platform/sys/FileListing.h"
#include "platform/sys/FileVersion.h"
#include "platform/sys/PathMapping.h"
#include "platform/text/Cp1252.h"
#include "platform/text/DateTime.h"
#include "platform/text/Locale.h"
#include "platform/ui/UiService.h"

#include <QFont>
#include <QFontMetrics>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <functional>

namespace lm {

namespace {

namespace fs = std::filesystem;

// An empty folder stays empty; adding a slash would turn it into the root.
AnsiString WithSlash(const AnsiString& folder) {
    if (folder.empty() || folder.back() == '/')
        return folder;
    return folder + '/';
}

// The date-time value (days since 1899-12-30, local time) of a file time.
double FileTimeToDateTime(fs::file_time_type time) {
    using namespace std::chrono;
    const std::time_t seconds =
        system_clock::to_time_t(time_point_cast<system_clock::duration>(file_clock::to_sys(time)));
    std::tm local{};
    localtime_r(&seconds, &local);
    // std::tm counts years from 1900 and months from 0, hence the two corrections.
    const year_month_day date{year(local.tm_year + 1900), month(unsigned(local.tm_mon + 1)),
                              day(unsigned(local.tm_mday))};
    const int days = (sys_days(date) - sys_days(1899y / December / 30)).count();
    const int secondOfDay = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    // The fraction is the part of the day gone by: 1900-01-01 at 18:00 is 2 days after the base
    // date plus 64800 / 86400, so 2.75.
    return days + secondOfDay / 86400.0;
}

AnsiString FileTimeText(fs::file_time_type time) {
    return FormatDateTime(ShortDateFormat() + " " + LongTimeFormat(), FileTimeToDateTime(time));
}

AnsiString SizeText(std::uint64_t size) {
    // Non-empty files always count one kilobyte more than the whole ones: 1 byte gives 1, and
    // exactly 1024 bytes give 2.
    const std::uint64_t kilobytes = size == 0 ? 0 : size / 1024 + 1;
    return std::to_string(kilobytes) + " kB";
}

using EntryText = std::function<AnsiString(const AnsiString& folder, const sys::FileEntry&)>;

int FillFileList(const AnsiString& folder, const AnsiString& masks, const EntryText& text) {
    AnsiStringList& list = SharedFileList();
    list.clear();
    if (folder.empty())
        return 0;
    const AnsiString dir = WithSlash(folder);
    AnsiString rest = masks.empty() ? AnsiString("*.*") : masks;
    // The loop takes a mask only when it finds a ";" after it, so the last mask needs one too:
    // "*.txt;*.csv" becomes "*.txt;*.csv;".
    if (rest.back() != ';')
        rest += ';';
    const fs::path native = sys::NativePath(dir);
    std::size_t start = 0;
    for (std::size_t end; (end = rest.find(';', start)) != AnsiString::npos; start = end + 1) {
        const AnsiString mask = rest.substr(start, end - start);
        // With "*.txt;;*.csv" the search ends here and the second mask is not used.
        if (mask.empty())
            break;
        for (const sys::FileEntry& entry : sys::ListFolder(native, mask))
            list.push_back(text(dir, entry));
    }
    return static_cast<int>(list.size());
}

bool InvalidFileNameChar(unsigned char c, bool allowBackslash) {
    switch (c) {
    case '"':
    case '*':
    case '/':
    case ':':
    case '<':
    case '>':
    case '?':
    case '|':
        return true;
    case '\\':
        return !allowBackslash;
    default:
        // Rejects control characters and two ranges of high codes; 145 and 146 lie between these
        // ranges and are accepted.
        return c < 32 || (c >= 127 && c <= 144) || (c >= 147 && c <= 159);
    }
}

int TextWidth(const QFontMetrics& metrics, const AnsiString& text) {
    return metrics.horizontalAdvance(AnsiToQString(text));
}

// Replaces the first folder of Dir by "...": "/a/b/" -> "/.../b/", "/.../b/" -> "/.../".
void CutFirstFolder(AnsiString& dir) {
    // Nothing is left to shorten, so the folder part disappears, which also ends the loop in
    // ShortenPath.
    if (dir == ".../") {
        dir.clear();
        return;
    }
    const bool root = !dir.empty() && dir.front() == '/';
    if (root)
        dir.erase(0, 1);
    // Drops the dots of an earlier cut so that they do not count as a folder: "/.../b/c/" loses
    // "b" and becomes "/.../c/".
    if (dir.starts_with(".../"))
        dir.erase(0, 4);
    const std::size_t slash = dir.find('/');
    dir = slash == AnsiString::npos ? AnsiString() : dir.substr(slash + 1);
    dir = ".../" + dir;
    if (root)
        dir = "/" + dir;
}

} // namespace

AnsiStringList& SharedFileList() {
    // Held by a pointer so that no destructor runs at exit and the list stays usable during
    // shutdown.
    static AnsiStringList* list = new AnsiStringList;
    return *list;
}

int ListFiles(const AnsiString& folder, const AnsiString& masks) {
    return FillFileList(folder, masks, [](const AnsiString& dir, const sys::FileEntry& entry) {
        return dir + entry.name;
    });
}

int ListFileNames(const AnsiString& folder, const AnsiString& masks) {
    return FillFileList(folder, masks,
                        [](const AnsiString&, const sys::FileEntry& entry) { return entry.name; });
}

int ListFilesDetailed(const AnsiString& folder, const AnsiString& masks) {
    return FillFileList(folder, masks, [](const AnsiString& dir, const sys::FileEntry& entry) {
        return entry.name + TAB + SizeText(entry.size) + TAB + FileTimeText(entry.modified) + TAB +
               dir + TAB;
    });
}

AnsiString FileDateText(const AnsiString& fileName) {
    if (fileName.empty())
        return AnsiString();
    std::error_code error;
    // The overload with an error code reports a missing or unreadable file without throwing.
    const fs::file_time_type time = fs::last_write_time(sys::NativePath(fileName), error);
    if (error)
        return AnsiString();
    return FileTimeText(time);
}

AnsiString FileVersionText(const AnsiString& fileName) {
    if (fileName.empty())
        return AnsiString();
    const std::optional<sys::FixedFileVersion> version =
        sys::ReadFileVersion(sys::NativePath(fileName));
    if (!version)
        return AnsiString();
    return std::to_string(version->major) + "." + std::to_string(version->minor) + "." +
           std::to_string(version->release) + "." + std::to_string(version->build);
}

AnsiString MakeValidFileName(const AnsiString& name, bool allowBackslash) {
    AnsiString result = name;
    // The one full stop kept: before a three-letter extension.
    const std::size_t extensionDot = name.size() >= 4 ? name.size() - 4 : AnsiString::npos;
    // The dot is judged by position alone: "a.b.txt" becomes "a_b.txt", while "notes.html" becomes
    // "notes_html" because its dot is not fourth from the end.
    for (std::size_t i = 0; i < result.size(); ++i) {
        // Plain char may be signed; without the cast, codes above 127 could be negative and pass
        // for control characters.
        const unsigned char c = static_cast<unsigned char>(result[i]);
        if (InvalidFileNameChar(c, allowBackslash) || (c == '.' && i != extensionDot))
            result[i] = '_';
    }
    return result;
}

AnsiString ParentFolder(const AnsiString& folder) {
    if (folder == "/")
        return folder;
    AnsiString path = folder;
    if (!path.empty() && path.back() == '/')
        path.pop_back();
    // "/a/b/" has lost its last slash by now and gives "/a/". A bare name such as "a" has no slash
    // and gives an empty text.
    const std::size_t slash = path.rfind('/');
    return slash == AnsiString::npos ? AnsiString() : path.substr(0, slash + 1);
}

bool ForceFolder(const AnsiString& folder) {
    if (folder.empty())
        return false;
    const AnsiString dir = WithSlash(folder);
    std::error_code error;
    const fs::path native = sys::NativePath(dir);
    fs::create_directories(native, error);
    // create_directories also returns false when the folder already exists, so its result is not
    // used; the error code and a check of the folder itself decide.
    if (error || !fs::is_directory(native, error)) {
        ShowDebugMessage("Kan inte skapa katalog \"" + dir + "\"");
        return false;
    }
    return true;
}

bool FolderExists(const AnsiString& folder) {
    if (folder.empty())
        return false;
    std::error_code error;
    return fs::is_directory(sys::NativePath(folder), error);
}

AnsiString BrowseForFolder(const AnsiString& startFolder) {
    AnsiString start = startFolder;
    // The length test keeps a lone "/" intact, as removing it would leave no start folder.
    if (start.size() > 1 && start.back() == '/')
        start.pop_back();
    bool accepted = false;
    const AnsiString chosen = ui::Ui().BrowseForFolder(start, accepted);
    if (!accepted || chosen.empty())
        return startFolder;
    return WithSlash(chosen);
}

AnsiString ShortenPath(const AnsiString& fileName, const QFont& font, int maxWidth) {
    const QFontMetrics metrics(font);
    AnsiString result = fileName;
    const std::size_t slash = fileName.rfind('/');
    AnsiString dir = slash == AnsiString::npos ? AnsiString() : fileName.substr(0, slash + 1);
    const AnsiString name = slash == AnsiString::npos ? fileName : fileName.substr(slash + 1);
    // "/a/b/c.txt" shrinks through "/.../b/c.txt", "/.../c.txt" and ".../c.txt" to "c.txt". The
    // loop stops at the first form that fits; the bare name is returned even if it is still too
    // wide.
    while (!dir.empty() && TextWidth(metrics, result) > maxWidth) {
        // CutFirstFolder would give "/.../" back unchanged and the loop would never end, so the
        // leading slash is dropped here instead.
        if (dir == "/.../")
            dir = ".../";
        else
            CutFirstFolder(dir);
        result = dir + name;
    }
    return result;
}

AnsiString ExpandUNCPath(const AnsiString& path) {
    return path;
}

} // namespace lm
