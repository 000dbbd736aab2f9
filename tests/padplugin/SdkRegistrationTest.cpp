// Registration of the pad runtime stand-in built beside the tests (bin/Direzivav_redist).
#include "padplugin/core/SdkRegistration.h"

#include "engine/common/FileUtils.h"
#include "engine/common/TabRecords.h"
#include "padplugin/core/VersionInfo.h"
#include "platform/ole/ComRegistry.h"
#include "platform/registry/Registry.h"
#include "platform/sys/Environment.h"
#include "tests/support/TestSupport.h"

#include <dlfcn.h>
#include <filesystem>
#include <gtest/gtest.h>

namespace lm::pad {
namespace {

namespace fs = std::filesystem;

// One class for each runtime file that registers itself, in the order EnsureSdkRegistered takes
// the files: vzW25COM.ocx, IvEzaEnum.dll, dzwedgeu.dll. The tests on stopping halfway depend on
// that order.
const char* const kProgIds[] = {"vzW25COM.vzCapture", "IvEzaEnum.IvEzaEnum", "Provider.Wedge"};

class SdkRegistrationTest : public ::testing::Test {
protected:
    test::TempFolder folder;
    test::ScopedEnv registry{"LM_REGISTRY", (folder / "registry.reg").string()};
    // Sets PATH to the value it already has, which puts it under the guard's care:
    // EnsureSdkRegistered prepends the runtime folder to it.
    test::ScopedEnv path{"PATH", sys::GetEnv("PATH")};

    void SetUp() override { ResetSdkRegisteredForTests(); }
    void TearDown() override { ResetSdkRegisteredForTests(); }

    static fs::path Redist() { return test::BinDir() / kRuntimeFolderName; }
};

TEST_F(SdkRegistrationTest, RegistersWhatIsMissingAndLeavesFailedAlone) {
    for (const char* id : kProgIds)
        EXPECT_FALSE(IsComServerRegistered(id)) << id;
    AnsiString failed = "as the caller passed it";
    EXPECT_TRUE(EnsureSdkRegistered(failed));
    EXPECT_EQ(failed, "as the caller passed it");
    EXPECT_TRUE(SdkRegistered());
    for (const char* id : kProgIds)
        EXPECT_TRUE(IsComServerRegistered(id)) << id;
    // rfind with position 0 can match only at the very start, so this checks that the runtime
    // folder comes first in PATH.
    EXPECT_EQ(sys::GetEnv("PATH").rfind(Redist().string() + ":", 0), 0u);
    EXPECT_EQ(GetInprocServerPath(ProgIdToClsidString("vzW25COM.vzCapture")),
              (Redist() / "vzW25COM.ocx").string());

    // Registered already: only PATH changes; no server is registered again.
    test::ScopedEnv log{"LM_PAD_LOG", (folder / "pad.log").string()};
    EXPECT_TRUE(EnsureSdkRegistered(failed));
    EXPECT_EQ(failed, "as the caller passed it");
    EXPECT_EQ(test::ReadFileBytes(folder / "pad.log").find("DllRegisterServer"), std::string::npos);
}

TEST_F(SdkRegistrationTest, AServerThatFailsStopsThePreparation) {
    // A runtime folder whose first and third files are real and whose second cannot be loaded, so
    // the preparation has to stop in the middle.
    test::TempFolder module;
    fs::create_directories(module.path() / kRuntimeFolderName);
    fs::copy_file(Redist() / "vzW25COM.ocx", module.path() / kRuntimeFolderName / "vzW25COM.ocx");
    fs::copy_file(Redist() / "dzwedgeu.dll", module.path() / kRuntimeFolderName / "dzwedgeu.dll");
    module.write(std::string(kRuntimeFolderName) + "/IvEzaEnum.dll", "not a shared object");
    test::ScopedEnv moduleDir{"LM_LIBRARY_DIR", module.path().string()};

    AnsiString failed;
    EXPECT_FALSE(EnsureSdkRegistered(failed));
    // On failure the text lists the files tried, up to and including the one that failed.
    // vzW25COM.ocx is in it although it was registered, and dzwedgeu.dll is not, because its turn
    // did not come.
    EXPECT_EQ(failed, "vzW25COM.ocx\tIvEzaEnum.dll");
    EXPECT_FALSE(SdkRegistered());
    EXPECT_TRUE(IsComServerRegistered("vzW25COM.vzCapture"));
    EXPECT_FALSE(IsComServerRegistered("Provider.Wedge"));
}

TEST_F(SdkRegistrationTest, AStaleServerPathCountsAsUnregisteredAndAMissingPathAsRegistered) {
    AnsiString failed;
    ASSERT_TRUE(EnsureSdkRegistered(failed));
    const AnsiString clsid = ProgIdToClsidString("Provider.Wedge");
    // The default value of InprocServer32 holds the server's path. Pointing it at a file that does
    // not exist makes the class count as unregistered although its keys are all still there.
    reg::RegKey::Open(reg::Root::ClassesRoot, "CLSID\\" + clsid + "\\InprocServer32", false)
        ->WriteString("", "/no/such/dzwedgeu.dll");
    EXPECT_FALSE(IsComServerRegistered("Provider.Wedge"));
    // Clears the process-wide flag, so that the next call starts as it would in a new process and
    // has to repair the path.
    ResetSdkRegisteredForTests();
    EXPECT_TRUE(EnsureSdkRegistered(failed));
    EXPECT_EQ(GetInprocServerPath(clsid), (Redist() / "dzwedgeu.dll").string());

    // A ProgID that leads to a class id with no InprocServer32 key below it. With no path to
    // check, the class counts as registered, unlike one whose path leads nowhere.
    reg::RegKey::Open(reg::Root::ClassesRoot, "Only.ProgId\\CLSID", true)
        ->WriteString("", "{11111111-2222-3333-4444-555555555555}");
    EXPECT_TRUE(IsComServerRegistered("Only.ProgId"));
    EXPECT_FALSE(IsComServerRegistered("No.Such.ProgId"));
    EXPECT_FALSE(IsComServerRegistered(""));
}

TEST_F(SdkRegistrationTest, RegisterAllReportsEveryFileAndUnregisterRemovesTheClasses) {
    AnsiString report;
    RegisterAllSdkFiles(true, report);
    // Each item is a file and its result: 1 for done, 0 for failed, and -1 for vzUtil.dll in both
    // directions. The result tells whether the step worked, not whether the file is now
    // registered, so unregistering gives the same text.
    EXPECT_EQ(report, "vzW25COM.OCX=1\tIvEzaEnum.dll=1\tdzwedgeu.dll=1\tvzUtil.dll=-1\t");
    RegisterAllSdkFiles(false, report);
    EXPECT_EQ(report, "vzW25COM.OCX=1\tIvEzaEnum.dll=1\tdzwedgeu.dll=1\tvzUtil.dll=-1\t");
    for (const char* id : kProgIds)
        EXPECT_FALSE(IsComServerRegistered(id)) << id;
}

// The report holds this run's files only, whatever the caller's text held before.
TEST_F(SdkRegistrationTest, EachReportStartsEmpty) {
    const char* const expected = "vzW25COM.OCX=1\tIvEzaEnum.dll=1\tdzwedgeu.dll=1\tvzUtil.dll=-1\t";
    for (bool doRegister : {true, false}) {
        // The old text names vzUtil.dll with another result, so both appending to it and merging
        // into it would show.
        AnsiString report = "old.dll=0\tvzUtil.dll=1\tsome text";
        RegisterAllSdkFiles(doRegister, report);
        EXPECT_EQ(report, expected) << doRegister;
    }
}

TEST_F(SdkRegistrationTest, LibrariesWithoutBothEntryPointsDoNotRegister) {
    EXPECT_FALSE(RegisterServerDll((test::BinDir() / "liblmole.so").string(), 1));
    EXPECT_FALSE(RegisterServerDll((folder / "missing.so").string(), 1));
    EXPECT_FALSE(RegisterSdkFile(true, folder.path().string(), "missing.dll", true));
    // The counterpart to the failures above: a library that has both entry points registers
    // through the same call.
    EXPECT_TRUE(RegisterServerDll((Redist() / "IvEzaEnum.dll").string(), 1));
    EXPECT_TRUE(IsComServerRegistered("IvEzaEnum.IvEzaEnum"));
}

// A runtime file found nowhere is reported as failed and nothing is registered or removed, even
// while a library with both entry points is loaded into the program's global scope.
TEST_F(SdkRegistrationTest, AMissingRuntimeFileIsReportedAsFailed) {
    test::TempFolder loaded;
    fs::copy_file(Redist() / "dzwedgeu.dll", loaded.path() / "dzwedgeu.dll");
    // dlopen gives a handle for the whole program when it gets a null name, and a symbol lookup
    // through that handle also searches libraries loaded with RTLD_GLOBAL. With this copy loaded,
    // such a lookup would find registration functions even though the runtime file itself was not
    // found.
    void* global = dlopen((loaded.path() / "dzwedgeu.dll").c_str(), RTLD_NOW | RTLD_GLOBAL);
    ASSERT_NE(global, nullptr) << dlerror();
    test::TempFolder module;
    fs::create_directories(module.path() / kRuntimeFolderName);
    test::ScopedEnv moduleDir{"LM_LIBRARY_DIR", module.path().string()};
    for (bool doRegister : {true, false}) {
        EXPECT_FALSE(RegisterSdkFile(doRegister, "", "dzwedgeu.dll", true)) << doRegister;
        EXPECT_FALSE(RegisterSdkFile(doRegister, module.path().string(), "", true)) << doRegister;
        AnsiString report;
        RegisterAllSdkFiles(doRegister, report);
        EXPECT_EQ(report, "vzW25COM.OCX=0\tIvEzaEnum.dll=0\tdzwedgeu.dll=0\tvzUtil.dll=-1\t")
            << doRegister;
    }
    AnsiString failed;
    EXPECT_FALSE(EnsureSdkRegistered(failed));
    // The first file already fails, so it is the only one named.
    EXPECT_EQ(failed, "vzW25COM.ocx");
    EXPECT_FALSE(SdkRegistered());
    for (const char* id : kProgIds)
        EXPECT_FALSE(IsComServerRegistered(id)) << id;
    // Closed last, so that the library stays in the global scope during all the checks above.
    dlclose(global);
}

// A runtime file is taken from the runtime folder under the given folder, else from the
// folder itself, and registered where it was found.
TEST_F(SdkRegistrationTest, ARuntimeFileIsRegisteredFromWhereItWasFound) {
    for (const char* under : {static_cast<const char*>(kRuntimeFolderName), ""}) {
        test::TempFolder module;
        const fs::path dir = module.path() / under;
        fs::create_directories(dir);
        fs::copy_file(Redist() / "IvEzaEnum.dll", dir / "IvEzaEnum.dll");
        // The name is asked for in another case than the file has on disk. The lookup ignores
        // case, and the registry gets the name as it is on disk.
        ASSERT_TRUE(RegisterSdkFile(true, module.path().string(), "ivezaenum.DLL", true)) << under;
        EXPECT_EQ(GetInprocServerPath(ProgIdToClsidString("IvEzaEnum.IvEzaEnum")),
                  (dir / "IvEzaEnum.dll").lexically_normal().string())
            << under;
    }
}

TEST_F(SdkRegistrationTest, VersionListDescribesThePluginAndEachRuntimeFile) {
    AnsiString failed;
    ASSERT_TRUE(EnsureSdkRegistered(failed));
    const AnsiString info = GetVersionInfo();
    EXPECT_EQ(GetNthName(0, info), "Version");
    EXPECT_EQ(GetNameValue("Version", info), "2.01");
    // The order of the items is fixed, so callers may fetch them by position: Version is item 0
    // and Redist item 4. The items about a single file are named by the file, a colon and the
    // property.
    EXPECT_EQ(GetNthName(4, info), "Redist");
    EXPECT_EQ(GetNameValue("Redist", info), "vzW25COM.OCX,IvEzaEnum.dll,dzwedgeu.dll,vzUtil.dll");
    EXPECT_EQ(GetNameValue("vzW25COM.OCX:Registered", info), "1");
    EXPECT_EQ(GetNameValue("vzUtil.dll:Registered", info), "-1");
    EXPECT_FALSE(GetNameValue("vzW25COM.OCX:Version", info).empty());
    EXPECT_EQ(GetNameValue("vzUtil.dll:Location", info), Redist().string() + "/");
    EXPECT_FALSE(GetNameValue("Date", info).empty());
}

TEST_F(SdkRegistrationTest, AMissingRuntimeFileHasNoItemsInTheVersionList) {
    test::TempFolder module;
    fs::create_directories(module.path() / kRuntimeFolderName);
    // Leaves out vzUtil.dll. Nothing is registered in this test, so the files are described where
    // the runtime folder has them.
    for (const char* file : {"vzW25COM.ocx", "IvEzaEnum.dll", "dzwedgeu.dll"})
        fs::copy_file(Redist() / file, module.path() / kRuntimeFolderName / file);
    test::ScopedEnv moduleDir{"LM_LIBRARY_DIR", module.path().string()};
    const AnsiString info = GetVersionInfo();
    EXPECT_EQ(GetNameValue("Redist", info), "vzW25COM.OCX,IvEzaEnum.dll,dzwedgeu.dll,vzUtil.dll");
    // Searches with the colon, because the bare name still appears in the Redist item, which lists
    // the runtime files whether they are present or not.
    EXPECT_EQ(info.find("vzUtil.dll:"), AnsiString::npos) << info;
    EXPECT_EQ(GetNameValue("dzwedgeu.dll:Location", info),
              (module.path() / kRuntimeFolderName).string() + "/");
    const fs::path wedge = module.path() / kRuntimeFolderName / "dzwedgeu.dll";
    EXPECT_FALSE(GetNameValue("dzwedgeu.dll:Date", info).empty()) << info;
    EXPECT_EQ(GetNameValue("dzwedgeu.dll:Date", info), FileDateText(wedge.string()));
}

// A registered runtime file is described where the registry has its server, not where the
// runtime folder beside the library holds a copy.
TEST_F(SdkRegistrationTest, TheVersionListDescribesARegisteredFileWhereItIsRegistered) {
    test::TempFolder module;
    fs::create_directories(module.path() / kRuntimeFolderName);
    for (const char* file : {"vzW25COM.ocx", "IvEzaEnum.dll", "dzwedgeu.dll"})
        fs::copy_file(Redist() / file, module.path() / kRuntimeFolderName / file);
    // Registered from the folder beside the tests before LM_LIBRARY_DIR is changed, so the
    // registry and the module's folder point to different copies. The other two files stay
    // unregistered and are therefore described from the module's folder, with Registered as 0.
    ASSERT_TRUE(RegisterServerDll((Redist() / "IvEzaEnum.dll").string(), 1));
    test::ScopedEnv moduleDir{"LM_LIBRARY_DIR", module.path().string()};
    const AnsiString info = GetVersionInfo();
    EXPECT_EQ(GetNameValue("IvEzaEnum.dll:Location", info), Redist().string() + "/");
    EXPECT_EQ(GetNameValue("IvEzaEnum.dll:Registered", info), "1");
    EXPECT_EQ(GetNameValue("dzwedgeu.dll:Location", info),
              (module.path() / kRuntimeFolderName).string() + "/");
    EXPECT_EQ(GetNameValue("dzwedgeu.dll:Registered", info), "0");
}

} // namespace
} // namespace lm::pad
