/*
 * Follows COM servers through registration, lookup, object creation and removal, with a fresh
 * runtime folder set up in most tests. Registration writes class keys to the registry; lookup
 * turns a ProgID into a class ID, and creation goes from there to the server path and the object.
 * The failure tests break this chain at one link after another and expect a distinct code for each
 * kind of break. Some faults are switched on by an environment variable that is set for one scope.
 */
#include "platform/ole/ComRegistry.h"
#include "platform/ole/ComServer.h"
#include "platform/registry/Registry.h"
#include "platform/sys/FileVersion.h"

#include "tests/platform/PadRuntimeFixture.h"

#include <gtest/gtest.h>

namespace lm::ole {
namespace {

using reg::Root;
using test::PadRuntimeFolder;

struct ServerCase {
    const char* file;
    const char* progId;
};

// Each file is paired with the ProgID that its registration is expected to write.
constexpr ServerCase kServers[] = {
    {"vzW25COM.ocx", "vzW25COM.vzCapture"},
    {"IvEzaEnum.dll", "IvEzaEnum.IvEzaEnum"},
    {"dzwedgeu.dll", "Provider.Wedge"},
};

TEST(OleComServer, RegistrationWritesAndRemovesTheClassKeys) {
    PadRuntimeFolder runtime;
    for (const ServerCase& s : kServers) {
        SCOPED_TRACE(s.file);
        CLSID clsid{};
        // The ProgID must be unknown beforehand, or the lookup after registering would prove
        // nothing.
        EXPECT_EQ(CLSIDFromProgID(s.progId, clsid), REGDB_E_CLASSNOTREG);
        // The second argument selects the action: 1 registers and 0 removes.
        ASSERT_EQ(RegisterServer(runtime.File(s.file), 1), S_OK);
        ASSERT_EQ(CLSIDFromProgID(s.progId, clsid), S_OK);
        // Kept as text because the ProgID no longer leads to the class once the keys are gone, and
        // the checks after removal still need it.
        const AnsiString clsidText = StringFromCLSID(clsid);
        EXPECT_EQ(InprocServerPath(clsidText), runtime.File(s.file).string());
        EXPECT_EQ(ProgIDFromCLSID(clsid), AnsiString(s.progId));
        const auto classKey = reg::RegKey::Open(Root::ClassesRoot, "CLSID\\" + clsidText, false);
        ASSERT_TRUE(classKey);
        EXPECT_FALSE(classKey->ReadString("").value_or("").empty()); // a description

        ASSERT_EQ(RegisterServer(runtime.File(s.file), 0), S_OK);
        // Removal has to clear both the ProgID and the class key; a leftover of either would leave
        // half a registration.
        EXPECT_FALSE(reg::KeyExists(Root::ClassesRoot, s.progId));
        EXPECT_FALSE(reg::KeyExists(Root::ClassesRoot, "CLSID\\" + clsidText));
        EXPECT_EQ(InprocServerPath(clsidText), std::nullopt);
    }
    CLSID clsid{};
    // A value other than 0 and 1 succeeds but writes nothing, as the failed lookup on the next
    // line shows.
    ASSERT_EQ(RegisterServer(runtime.File("vzW25COM.ocx"), 7), S_OK); // neither entry point
    EXPECT_EQ(CLSIDFromProgID("vzW25COM.vzCapture", clsid), REGDB_E_CLASSNOTREG);
}

TEST(OleComServer, RegistrationNeedsALoadableFileWithBothEntryPoints) {
    PadRuntimeFolder runtime;
    test::TempFolder other;
    // Two codes separate the causes: CO_E_ERRORINDLL for a file without the needed entry points,
    // and CO_E_DLLNOTFOUND for one that is absent or cannot be loaded, such as the text that
    // merely starts with MZ.
    EXPECT_EQ(RegisterServer(runtime.File("vzUtil.dll"), 1), CO_E_ERRORINDLL);
    EXPECT_EQ(RegisterServer(other / "missing.dll", 1), CO_E_DLLNOTFOUND);
    EXPECT_EQ(RegisterServer(other.write("broken.ocx", "MZ not a library"), 1), CO_E_DLLNOTFOUND);
}

TEST(OleComServer, RegistrationFaultsCanNameOneFile) {
    PadRuntimeFolder runtime;
    // The value names an entry point and, after the colon, a file. The other server still
    // registers, and removing the named one still works.
    test::ScopedEnv fail("LM_PAD_FAIL", "DllRegisterServer:IvEzaEnum.dll");
    EXPECT_EQ(RegisterServer(runtime.File("vzW25COM.ocx"), 1), S_OK);
    EXPECT_EQ(RegisterServer(runtime.File("IvEzaEnum.dll"), 1), SELFREG_E_CLASS);
    // Removing succeeds even though the registration before it failed, and no ProgID is left
    // behind.
    EXPECT_EQ(RegisterServer(runtime.File("IvEzaEnum.dll"), 0), S_OK);
    CLSID clsid{};
    EXPECT_EQ(CLSIDFromProgID("IvEzaEnum.IvEzaEnum", clsid), REGDB_E_CLASSNOTREG);
}

TEST(OleComServer, ProgIdLeadsThroughTheServerPathToAnObject) {
    PadRuntimeFolder runtime;
    HRESULT hr = E_FAIL;
    // Asks for the result code as well, so that a failure shows its cause and not just an empty
    // pointer.
    ComPtr<pad::IvzCapture> capture = runtime.CreateCapture(&hr);
    ASSERT_EQ(hr, S_OK);
    ASSERT_TRUE(capture);
    BSTR text = nullptr;
    ASSERT_EQ(capture->GetDeviceText(&text), S_OK);
    EXPECT_EQ(BstrToU16(text), u"vEza stand-in pad (replay)");
    // The string returned by GetDeviceText belongs to the caller.
    SysFreeString(text);

    ComPtr<IUnknown> unknown;
    EXPECT_EQ(capture->QueryInterface(IID_IUnknown, unknown.PutVoid()), S_OK);
    ComPtr<IUnknown> none;
    // Asking for an interface the object lacks must fail and leave the receiving pointer empty.
    EXPECT_EQ(capture->QueryInterface(IID_IClassFactory, none.PutVoid()), E_NOINTERFACE);
    EXPECT_FALSE(none);
}

TEST(OleComServer, CreationFailuresHaveTheirCodes) {
    PadRuntimeFolder runtime;
    // A non-null start value makes it visible that a failed creation resets the output to null.
    void* out = reinterpret_cast<void*>(1);
    EXPECT_EQ(CoCreateInstance(pad::CLSID_vzCapture, pad::IID_IvzCapture, &out),
              REGDB_E_CLASSNOTREG);
    EXPECT_EQ(out, nullptr);

    ASSERT_EQ(RegisterServer(runtime.File("IvEzaEnum.dll"), 1), S_OK);
    CLSID enumClass{};
    ASSERT_EQ(CLSIDFromProgID("IvEzaEnum.IvEzaEnum", enumClass), S_OK);
    // The class is registered and its ProgID resolves, yet the server does not offer an object for
    // it. Registration alone therefore does not prove that creation will work.
    EXPECT_EQ(CoCreateInstance(enumClass, IID_IUnknown, &out), CLASS_E_CLASSNOTAVAILABLE);

    ASSERT_EQ(RegisterServer(runtime.File("vzW25COM.ocx"), 1), S_OK);
    // Here the class can be created but lacks the requested interface, which gives another code
    // than an unknown class.
    EXPECT_EQ(CoCreateInstance(pad::CLSID_vzCapture, IID_IClassFactory, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
    {
        // The block limits the simulated fault, so that the last check below meets its own error
        // and not this one.
        test::ScopedEnv fail("LM_PAD_FAIL", "Create");
        EXPECT_EQ(CoCreateInstance(pad::CLSID_vzCapture, pad::IID_IvzCapture, &out), E_FAIL);
        // The typed helper reports the same failure as an exception where the plain call returns a
        // code.
        EXPECT_THROW(CreateComObject<pad::IvzCapture>(pad::CLSID_vzCapture, pad::IID_IvzCapture),
                     ComError);
    }

    // A path that names no file.
    reg::RegKey::Open(Root::ClassesRoot,
                      "CLSID\\" + StringFromCLSID(pad::CLSID_vzCapture) + "\\InprocServer32", true)
        ->WriteString("", (runtime.Folder() / "gone.ocx").string());
    // The class is still registered, but its path has been replaced, so the failure comes from
    // loading the file and not from the lookup.
    EXPECT_EQ(CoCreateInstance(pad::CLSID_vzCapture, pad::IID_IvzCapture, &out), CO_E_DLLNOTFOUND);
}

TEST(OleComServer, ProgIdWithoutAClassIdText) {
    PadRuntimeFolder runtime;
    // Written by hand, so that the ProgID exists but its class ID cannot be parsed. That must be
    // told apart from a ProgID that is not registered.
    reg::RegKey::Open(Root::ClassesRoot, "Bad.Prog\\CLSID", true)->WriteString("", "not a guid");
    CLSID clsid{};
    EXPECT_EQ(CLSIDFromProgID("Bad.Prog", clsid), CO_E_CLASSSTRING);
    EXPECT_EQ(CLSIDFromProgID("", clsid), REGDB_E_CLASSNOTREG);
    // Formatting a class ID needs no registration; none has been made in this test.
    EXPECT_EQ(StringFromCLSID(pad::CLSID_vzCapture), "{20BCBF81-D8D6-4E25-8CCA-DB9E7EA534C4}");
}

TEST(OleComServer, RuntimeFilesCarryVersionNotes) {
    struct VersionCase {
        const char* file;
        sys::FixedFileVersion version;
    };
    const VersionCase cases[] = {
        {"vzW25COM.ocx", {3, 6, 0, 41}},
        {"IvEzaEnum.dll", {1, 2, 0, 7}},
        {"dzwedgeu.dll", {1, 1, 3, 2}},
        {"vzUtil.dll", {3, 6, 0, 41}},
    };
    for (const VersionCase& c : cases) {
        SCOPED_TRACE(c.file);
        // Reads the built files directly, without registering them, and compares the four version
        // parts as one value.
        EXPECT_EQ(sys::ReadFileVersion(test::BuiltPadRuntimeFolder() / c.file), c.version);
    }
}

} // namespace
} // namespace lm::ole
