/*
 * Finds the COM servers of the runtime, checks whether they are registered, and registers or
 * unregisters them. EnsureSdkRegistered is the preparation path: it extends the PATH, then follows
 * each program id to its class id and server path and registers only where that check fails.
 * RegisterAllSdkFiles goes through the whole file list whatever the present state and reports on
 * each file. The outcome of the latest preparation stays in a process-wide flag.
 */
#include "padplugin/core/SdkRegistration.h"

#include "engine/common/Paths.h"
#include "engine/common/TabRecords.h"
#include "platform/ole/ComRegistry.h"
#include "platform/ole/ComServer.h"
#include "platform/sys/Environment.h"
#include "platform/sys/PathMapping.h"

#include <filesystem>

namespace lm::pad {
namespace {

bool sdkRegistered = false;

bool FileExists(const AnsiString& path) {
    // With an error_code an unreadable path counts as absent instead of raising an exception.
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(sys::NativePath(path), ec);
}

} // namespace

AnsiString RuntimeFolder() {
    return ModuleDir() + kRuntimeFolderName + "/";
}

bool PrependToPath(const AnsiString& folder) {
    return sys::PrependToPath(sys::NativePath(folder));
}

AnsiString ProgIdToClsidString(const AnsiString& progId) {
    ole::CLSID clsid;
    if (progId.empty() || FAILED(ole::CLSIDFromProgID(progId, clsid)))
        return {};
    return ole::StringFromCLSID(clsid);
}

AnsiString GetInprocServerPath(const AnsiString& clsidText) {
    if (clsidText.empty())
        return {};
    return ole::InprocServerPath(clsidText).value_or(AnsiString());
}

bool IsComServerRegistered(const AnsiString& progId) {
    const AnsiString clsid = ProgIdToClsidString(progId);
    if (clsid.empty())
        return false;
    const AnsiString path = GetInprocServerPath(clsid);
    // A class id without a server path passes as registered. A known path must still lead to a
    // file, so a server whose file was deleted is registered again.
    return path.empty() || FileExists(path);
}

bool RegisterServerDll(const AnsiString& fileName, int mode) {
    try {
        return ole::RegisterServer(sys::NativePath(fileName), mode) == S_OK;
    } catch (...) {
        return false;
    }
}

bool RegisterSdkFile(bool doRegister, const AnsiString& folder, const AnsiString& fileName,
                     bool /*silent*/) {
    const AnsiString name = fileName.empty() ? AnsiString("vzW25COM.ocx") : fileName;
    const AnsiString base = folder.empty() ? ModuleDir() : IncludeTrailingBackslash(folder);
    // Runtime file names are matched without case, as on the platform they come from.
    AnsiString path;
    // The runtime folder is searched first; a copy directly in the base folder is used only when
    // the runtime folder has none.
    if (auto found = sys::FindFileNoCase(sys::NativePath(base + kRuntimeFolderName), name))
        path = sys::FromNativePath(*found);
    else if (auto direct = sys::FindFileNoCase(sys::NativePath(base), name))
        path = sys::FromNativePath(*direct);
    if (path.empty())
        return false;
    return RegisterServerDll(path, doRegister ? 1 : 0);
}

void RegisterAllSdkFiles(bool doRegister, AnsiString& report) {
    report.clear();
    for (const auto& file : kRuntimeFiles) {
        // An empty program id, as for vzUtil.dll, gives -1 without calling RegisterSdkFile.
        const int outcome =
            *file.progId ? (RegisterSdkFile(doRegister, "", file.fileName, true) ? 1 : 0) : -1;
        report = SetNameValueInt(file.fileName, report, outcome);
    }
}

bool EnsureSdkRegistered(AnsiString& failed) {
    PrependToPath(ExcludeTrailingBackslashes(RuntimeFolder()));
    static constexpr std::array<std::pair<const char*, const char*>, 3> kServers = {{
        {"vzW25COM.vzCapture", "vzW25COM.ocx"},
        {"IvEzaEnum.IvEzaEnum", "IvEzaEnum.dll"},
        {"Provider.Wedge", "dzwedgeu.dll"},
    }};
    bool ok = true;
    AnsiString tried;
    for (const auto& [progId, fileName] : kServers) {
        if (!ok)
            break;
        // Only servers that needed registration enter the list: if the first is already registered
        // and the second fails, failed becomes just "IvEzaEnum.dll".
        if (!IsComServerRegistered(progId)) {
            ok = RegisterSdkFile(true, "", fileName, true);
            tried = AppendItem(fileName, tried, TAB);
        }
    }
    sdkRegistered = ok;
    if (!ok)
        failed = tried;
    return ok;
}

bool SdkRegistered() {
    return sdkRegistered;
}

void ResetSdkRegisteredForTests() {
    sdkRegistered = false;
}

} // namespace lm::pad
