/*
 * Turns a picture name into the path of an existing file. FindImageFile takes the name as it
 * stands if it can, otherwise it resolves the name and asks FindAt for one place after another
 * until the first hit, which it writes back into the caller's string.
 */
#include "engine/layout/LayoutReadingImageSearch.h"

#include "engine/common/Paths.h"
#include "platform/sys/PathMapping.h"

#include <array>
#include <optional>

namespace lm {
namespace {

namespace fs = std::filesystem;

bool IsFile(const fs::path& path) {
    std::error_code ec;
    // The error_code overload makes a failed check count as "not a file" instead of throwing.
    return fs::is_regular_file(path, ec);
}

// Path inside the host folder; only relative names stay inside it.
std::optional<fs::path> InHost(const AnsiString& folder, const AnsiString& name) {
    fs::path relative = sys::NativePath(name);
    // An absolute name has no place below the host folder, so only place 0 of FindAt can match it.
    if (name.empty() || relative.is_absolute()) {
        return std::nullopt;
    }
    return sys::FindFileNoCase(sys::NativePath(ExeDir()), folder + name);
}

std::optional<fs::path> FindAt(int place, const AnsiString& name) {
    switch (place) {
    case 0:
        if (IsFile(sys::NativePath(name))) {
            return sys::NativePath(name);
        }
        return std::nullopt;
    case 1:
        return InHost("dblogo/", name);
    case 2:
        return InHost("logo/", name);
    default:
        return InHost("", name);
    }
}

} // namespace

bool FindImageFile(AnsiString& name) {
    if (!name.empty() && IsFile(sys::NativePath(name))) {
        return true;
    }
    AnsiString resolved = ResolveRelativePath(name, ExeDir());
    static constexpr std::array<const char*, 5> kExtensions{".jpg", ".jpeg", ".bmp", ".wmf",
                                                            ".emf"};
    bool hasExtension = !FileExtNoDot(resolved).empty();
    for (int place = 0; place < 4; ++place) {
        if (hasExtension) {
            if (auto found = FindAt(place, resolved)) {
                name = sys::FromNativePath(*found);
                return true;
            }
            continue;
        }
        // Extensions are tried inside each place, so an .emf in an earlier place wins over a .jpg
        // in a later one.
        for (const char* ext : kExtensions) {
            if (auto found = FindAt(place, resolved + ext)) {
                name = sys::FromNativePath(*found);
                return true;
            }
        }
    }
    return false;
}

} // namespace lm
