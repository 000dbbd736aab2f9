#pragma once
// The pad maker's runtime: its files in "Direzivav_redist" beside the plug-in, the search path
// and the registration of its COM servers.
#include "platform/text/AnsiString.h"

#include <array>

namespace lm::pad {

struct RuntimeFile {
    const char* fileName;
    const char* progId; // empty: nothing to register
};

// The runtime files in list order; the k-th program id belongs to the k-th file.
inline constexpr std::array<RuntimeFile, 4> kRuntimeFiles = {{
    {"vzW25COM.OCX", "vzW25COM.vzCapture"},
    {"IvEzaEnum.dll", "IvEzaEnum.IvEzaEnum"},
    {"dzwedgeu.dll", "Provider.Wedge"},
    {"vzUtil.dll", ""},
}};

inline constexpr const char* kRuntimeFolderName = "Direzivav_redist";

// ModuleDir + "Direzivav_redist/".
AnsiString RuntimeFolder();

bool PrependToPath(const AnsiString& folder);
AnsiString ProgIdToClsidString(const AnsiString& progId);
AnsiString GetInprocServerPath(const AnsiString& clsidText);
bool IsComServerRegistered(const AnsiString& progId);
// Mode 1 registers, 0 unregisters, any other mode calls neither entry point.
bool RegisterServerDll(const AnsiString& fileName, int mode);
bool RegisterSdkFile(bool doRegister, const AnsiString& folder, const AnsiString& fileName,
                     bool silent);
// Report: one item per runtime file, F=1 on success, F=0 on failure, F=-1 for none needed.
void RegisterAllSdkFiles(bool doRegister, AnsiString& report);

// Puts the runtime folder on the PATH and registers each runtime server that is not
// registered, stopping at the first failure. On failure Failed receives the file names tried,
// the failed one last, TAB-separated; on success Failed is left as it came in.
bool EnsureSdkRegistered(AnsiString& failed);

// Set by every EnsureSdkRegistered; while true a capture skips the preparation.
bool SdkRegistered();
void ResetSdkRegisteredForTests();

} // namespace lm::pad
