#include "padplugin/core/VersionInfo.h"

#include "engine/common/FileUtils.h"
#include "engine/common/Paths.h"
#include "engine/common/TabRecords.h"
#include "padplugin/core/SdkRegistration.h"
#include "platform/sys/PathMapping.h"

#include <filesystem>

namespace lm::pad {
namespace {

bool FileExists(const AnsiString& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(sys::NativePath(path), ec);
}

AnsiString RuntimeFileList() {
    AnsiString names;
    for (const auto& file : kRuntimeFiles)
        names = AppendItem(file.fileName, names, ",");
    return names;
}

// Where a runtime file is described: where the registry says its server is, else in the
// runtime folder.
AnsiString RuntimeFilePath(const RuntimeFile& file) {
    AnsiString path;
    if (*file.progId)
        path = GetInprocServerPath(ProgIdToClsidString(file.progId));
    if (path.empty()) {
        const AnsiString folder =
            IncludeTrailingBackslash(ExpandUNCPath(ModuleDir())) + kRuntimeFolderName;
        // The list spells the names as the maker does; the files are found without case.
        const auto found = sys::FindFileNoCase(sys::NativePath(folder), file.fileName);
        path = found ? sys::FromNativePath(*found) : folder + "/" + file.fileName;
    }
    return path;
}

} // namespace

AnsiString GetVersionInfo() {
    AnsiString info;
    const AnsiString self = ModuleFileName();
    info = SetNameValue("Version", kPluginVersion, info);
    info = SetNameValue("Name", FileNameOf(self, true), info);
    info = SetNameValue("Date", FileDateText(self), info);
    info = SetNameValue("Location", ModuleDir(), info);
    info = SetNameValue("Redist", RuntimeFileList(), info);
    for (const auto& file : kRuntimeFiles) {
        try {
            const AnsiString path = RuntimeFilePath(file);
            if (!FileExists(path))
                continue;
            const AnsiString f = file.fileName;
            const int registered = *file.progId ? (IsComServerRegistered(file.progId) ? 1 : 0) : -1;
            info = SetNameValue(f + ":Version", FileVersionText(path), info);
            info = SetNameValue(f + ":Date", FileDateText(path), info);
            info = SetNameValue(f + ":Location", FolderOf(path, true), info);
            info = SetNameValueInt(f + ":Registered", info, registered);
        } catch (...) {
            // Registry and file-system trouble leaves that file's items out.
        }
    }
    return info;
}

} // namespace lm::pad
