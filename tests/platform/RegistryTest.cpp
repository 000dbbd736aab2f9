/*
 * Tests registry keys and values stored in one text file, whose place LM_REGISTRY sets to a
 * temporary folder. RegKey::Open gives a handle and, when asked, creates the key; reads and writes
 * through any handle must then agree with the file. The tests cover naming, types, text encoding,
 * deletion and damaged files, and then several handles, processes and threads working on the same
 * key. The last one checks how the file's place is chosen.
 */
#include "platform/registry/Registry.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace lm::reg {
namespace {

namespace fs = std::filesystem;

class RegistryTest : public ::testing::Test {
protected:
    test::TempFolder folder;
    // The folders cfg/lumora do not exist at first, so creating the first key has to make them as
    // well.
    fs::path file = folder / "cfg/lumora/registry.reg";
    test::ScopedEnv env{"LM_REGISTRY", file.string()};

    // Opens the key if it exists and creates it otherwise, so tests also use it to get a second
    // handle to a key they already made.
    RegKey Create(const AnsiString& path, Root root = Root::CurrentUser) {
        auto key = RegKey::Open(root, path, true);
        EXPECT_TRUE(key.has_value());
        return *key;
    }
};

TEST_F(RegistryTest, OpenWithoutCreateDistinguishesMissingKeys) {
    EXPECT_FALSE(RegKey::Open(Root::CurrentUser, "Software\\Kolmark\\vEzaPlugin", false));
    EXPECT_FALSE(KeyExists(Root::CurrentUser, "Software"));
    EXPECT_FALSE(fs::exists(file)) << "reading must not create the file";

    Create("Software\\Kolmark\\vEzaPlugin");
    EXPECT_TRUE(RegKey::Open(Root::CurrentUser, "Software\\Kolmark\\vEzaPlugin", false));
    // Creating a deep key also creates its parents.
    EXPECT_TRUE(KeyExists(Root::CurrentUser, "Software\\Kolmark"));
    EXPECT_FALSE(KeyExists(Root::ClassesRoot, "Software\\Kolmark")) << "roots are separate";
    EXPECT_EQ(Create("Software").SubKeyNames(), std::vector<AnsiString>{"Kolmark"});

    struct stat st;
    ASSERT_EQ(::stat(file.parent_path().c_str(), &st), 0);
    // The folder made for the file must be open to its owner only.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(RegistryTest, ReadsAndWritesTypedValues) {
    RegKey key = Create("Software\\Test");
    EXPECT_FALSE(key.ReadString("Settings"));
    key.WriteString("Settings", "Size=Small;");
    // The largest 32-bit value, to show that it is not treated as negative or cut.
    key.WriteDword("Count", 0xFFFFFFFFu);
    key.WriteString("", "default");

    EXPECT_EQ(key.ReadString("Settings"), "Size=Small;");
    EXPECT_EQ(key.ReadDword("Count"), 0xFFFFFFFFu);
    EXPECT_EQ(key.ReadString(""), "default");
    // Reading with the wrong type gives nothing; there is no conversion.
    EXPECT_FALSE(key.ReadString("Count")) << "a dword is not a string";
    EXPECT_FALSE(key.ReadDword("Settings"));
    EXPECT_EQ(key.TypeOf("Count"), ValueType::Dword);
    // Values are listed in the order they were written, with the unnamed default value among them.
    EXPECT_EQ(key.ValueNames(), (std::vector<AnsiString>{"Settings", "Count", ""}));

    key.WriteDword("Settings", 7); // a value may change its type
    EXPECT_EQ(key.ReadDword("Settings"), 7u);
    EXPECT_TRUE(key.DeleteValue("Settings"));
    EXPECT_FALSE(key.DeleteValue("Settings"));
    EXPECT_FALSE(key.ValueExists("Settings"));
    EXPECT_TRUE(key.ValueExists("Count"));
}

TEST_F(RegistryTest, NamesIgnoreCaseAndKeepTheirSpelling) {
    RegKey key = Create("Software\\Kolmark\\vEzaPlugin");
    key.WriteString("Settings", "a");
    RegKey other = Create("SOFTWARE\\kolmark\\VEZAPLUGIN");
    EXPECT_EQ(other.ReadString("SETTINGS"), "a");
    other.WriteString("settings", "b");
    EXPECT_EQ(key.ReadString("Settings"), "b");
    // Writing under another spelling changes the value but keeps the first name and adds no second
    // entry.
    EXPECT_EQ(key.ValueNames(), std::vector<AnsiString>{"Settings"});
    EXPECT_EQ(Create("software").SubKeyNames(), std::vector<AnsiString>{"Kolmark"});
    // A backslash before or after the path is ignored.
    EXPECT_TRUE(KeyExists(Root::CurrentUser, "\\software\\KOLMARK\\"));
}

TEST_F(RegistryTest, SubKeysAreSortedWithoutCase) {
    for (const char* name : {"b", "A", "c\\deep", "B2"})
        Create(AnsiString("Root\\") + name);
    // Comparing bytes would put B2 before b. Of "c\deep" only the first level, c, is listed here.
    EXPECT_EQ(Create("Root").SubKeyNames(), (std::vector<AnsiString>{"A", "b", "B2", "c"}));
}

TEST_F(RegistryTest, AwkwardValuesSurviveAsUtf8Text) {
    // The strings are bytes in Windows-1252: \x80 is the euro sign, while \x81, \x8D, \x8F, \x90
    // and \x9D have no character there and must survive all the same. The nul case gives its
    // length of 8, since a plain literal would end after "nul".
    const AnsiString values[] = {
        "a;b;c;",
        "tab\there",
        "quote \" and \\ backslash \\\"",
        "line\nbreak\r\nand CR\r",
        "\xE5\xE4\xF6 \xC5\xC4\xD6 \x80 \x81\x8D\x8F\x90\x9D \x7F",
        AnsiString("nul\0byte", 8),
        "[not a key]",
        "=dword:00000001",
        "",
    };
    RegKey key = Create("Software\\Odd \"name\" [x] 100%");
    // The value names are awkward too, with a semicolon, a tab, a quote and a byte outside ASCII.
    for (std::size_t i = 0; i < std::size(values); ++i)
        key.WriteString("v" + std::to_string(i) + " ;\t\"\xE5", values[i]);
    // A second handle reads the values back, from text that had to be escaped and decoded.
    RegKey again = *RegKey::Open(Root::CurrentUser, "Software\\Odd \"name\" [x] 100%", false);
    for (std::size_t i = 0; i < std::size(values); ++i)
        EXPECT_EQ(again.ReadString("v" + std::to_string(i) + " ;\t\"\xE5"), values[i]) << i;

    const std::string text = test::ReadFileBytes(file);
    EXPECT_NE(text.find("\xC3\xA5\xC3\xA4\xC3\xB6"), std::string::npos) << "stored as UTF-8";
    EXPECT_NE(text.find("\xE2\x82\xAC"), std::string::npos) << "the euro sign as UTF-8";
}

TEST_F(RegistryTest, DeleteKeyRemovesSubkeys) {
    Create("CLSID\\{1}\\InprocServer32", Root::ClassesRoot).WriteString("", "/x.so");
    Create("CLSID\\{2}", Root::ClassesRoot);
    // The case differs from the created key, and the key still has a subkey. The sibling {2} must
    // stay.
    EXPECT_TRUE(DeleteKey(Root::ClassesRoot, "clsid\\{1}"));
    EXPECT_FALSE(KeyExists(Root::ClassesRoot, "CLSID\\{1}\\InprocServer32"));
    EXPECT_TRUE(KeyExists(Root::ClassesRoot, "CLSID\\{2}"));
    EXPECT_FALSE(DeleteKey(Root::ClassesRoot, "CLSID\\{1}"));
    EXPECT_FALSE(DeleteKey(Root::ClassesRoot, "")) << "a root cannot be deleted";
}

TEST_F(RegistryTest, WritingToADeletedKeyFails) {
    RegKey key = Create("Gone");
    DeleteKey(Root::CurrentUser, "Gone");
    EXPECT_FALSE(key.Exists());
    EXPECT_FALSE(key.ReadString("x"));
    // An old handle must not bring its deleted key back: reading gives nothing, writing throws.
    EXPECT_THROW(key.WriteString("x", "y"), RegistryError);
    EXPECT_FALSE(KeyExists(Root::CurrentUser, "Gone"));
}

TEST_F(RegistryTest, InvalidKeyNamesAreRefused) {
    EXPECT_THROW(RegKey::Open(Root::CurrentUser, "a\nb", true), RegistryError);
    // 256 bytes is one over the limit for a key name. Both names are refused before any file is
    // made.
    EXPECT_THROW(RegKey::Open(Root::CurrentUser, AnsiString(256, 'k'), true), RegistryError);
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(RegistryTest, CorruptFileRaisesAndIsNeverOverwritten) {
    // Each text breaks one rule. Among them, dword:123456789 has nine hex digits where 32 bits
    // hold eight, and a lone \xE5 byte is not valid UTF-8.
    const std::string corrupt[] = {
        "garbage\n",
        "LUMORA REGISTRY 1\n\"v\"=\"outside a key\"\n",
        "LUMORA REGISTRY 1\n[HKEY_NOWHERE\\x]\n",
        "LUMORA REGISTRY 1\n[HKEY_CURRENT_USER\\x]\n\"v\"=\"unterminated\n",
        "LUMORA REGISTRY 1\n[HKEY_CURRENT_USER\\x]\n\"v\"=\"bad \\q escape\"\n",
        "LUMORA REGISTRY 1\n[HKEY_CURRENT_USER\\x]\n\"v\"=dword:123456789\n",
        "LUMORA REGISTRY 1\n[HKEY_CURRENT_USER\\x]\n\"v\"=hex:00\n",
        "LUMORA REGISTRY 1\n[HKEY_CURRENT_USER\\x]\n\"v\"=\"\xE5\"\n",
    };
    for (const std::string& text : corrupt) {
        fs::create_directories(file.parent_path());
        folder.write("cfg/lumora/registry.reg", text);
        EXPECT_THROW(KeyExists(Root::CurrentUser, "x"), RegistryError) << text;
        EXPECT_THROW(RegKey::Open(Root::CurrentUser, "x", false), RegistryError) << text;
        // The important case: treating an unreadable file as empty and then creating y would
        // destroy what the user had.
        EXPECT_THROW(RegKey::Open(Root::CurrentUser, "y", true), RegistryError) << text;
        EXPECT_EQ(test::ReadFileBytes(file), text);
    }
}

TEST_F(RegistryTest, HandEditedFileIsRead) {
    // Shows what a hand-written file may contain: a comment before the header, CRLF line ends,
    // empty lines, a short dword (2A is 42) and @ for the default value.
    folder.write("cfg/lumora/registry.reg",
                 "; comment\r\nLUMORA REGISTRY 1\r\n\r\n[HKEY_CURRENT_USER\\A\\B]\r\n"
                 "\"S\"=\"x\\ty\"\r\n\"D\"=dword:2A\r\n@=\"def\"\r\n");
    auto key = RegKey::Open(Root::CurrentUser, "a\\b", false);
    ASSERT_TRUE(key);
    EXPECT_EQ(key->ReadString("s"), "x\ty");
    EXPECT_EQ(key->ReadDword("d"), 42u);
    EXPECT_EQ(key->ReadString(""), "def");
    EXPECT_TRUE(KeyExists(Root::CurrentUser, "A")) << "parents of a listed key exist";
}

TEST_F(RegistryTest, AnotherHandlesWriteIsSeenAtOnce) {
    RegKey reader = Create("Shared");
    RegKey writer = *RegKey::Open(Root::CurrentUser, "Shared", false);
    // The reader was opened before this write, so it must not answer from an old copy.
    writer.WriteString("v", "1");
    EXPECT_EQ(reader.ReadString("v"), "1");
    writer.WriteString("v", "2");
    EXPECT_EQ(reader.ReadString("v"), "2");
}

// All processes change the same file. A write based on contents read before another's change would
// drop that change and lower the count of 4 * 25 = 100 values.
TEST_F(RegistryTest, ConcurrentProcessesLoseNothing) {
    constexpr int kProcesses = 4, kValues = 25;
    Create("Race");
    std::vector<pid_t> children;
    for (int p = 0; p < kProcesses; ++p) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // The child must not return into the test framework, so exceptions become an exit
            // status and _exit ends it without running the exit handlers copied from the parent.
            int status = 0;
            try {
                RegKey key = *RegKey::Open(Root::CurrentUser, "Race", false);
                for (int i = 0; i < kValues; ++i)
                    key.WriteDword("p" + std::to_string(p) + "_" + std::to_string(i), i);
                RegKey own = *RegKey::Open(Root::CurrentUser, "Race\\P" + std::to_string(p), true);
                own.WriteString("", "done");
            } catch (...) {
                status = 1;
            }
            ::_exit(status);
        }
        children.push_back(pid);
    }
    // Waits for all children before counting; a child that threw shows up as status 1.
    for (pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    RegKey key = Create("Race");
    EXPECT_EQ(key.ValueNames().size(), std::size_t(kProcesses * kValues));
    for (int p = 0; p < kProcesses; ++p) {
        for (int i = 0; i < kValues; ++i)
            EXPECT_EQ(key.ReadDword("p" + std::to_string(p) + "_" + std::to_string(i)),
                      std::uint32_t(i));
    }
    EXPECT_EQ(key.SubKeyNames().size(), std::size_t(kProcesses));
}

TEST_F(RegistryTest, ConcurrentThreadsLoseNothing) {
    constexpr int kThreads = 4, kValues = 20;
    Create("Threads");
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            // Each thread opens its own handle instead of sharing one.
            RegKey key = *RegKey::Open(Root::CurrentUser, "Threads", false);
            for (int i = 0; i < kValues; ++i)
                key.WriteString("t" + std::to_string(t * 100 + i), "x");
        });
    }
    for (auto& th : threads)
        th.join();
    EXPECT_EQ(Create("Threads").ValueNames().size(), std::size_t(kThreads * kValues));
}

// LM_REGISTRY comes first, then XDG_CONFIG_HOME, then .config under HOME. The inner blocks end one
// setting before the next is tried.
TEST(RegistryFileTest, PlaceFollowsTheEnvironment) {
    {
        test::ScopedEnv reg("LM_REGISTRY", "/x/reg.reg");
        test::ScopedEnv xdg("XDG_CONFIG_HOME", "/cfg");
        EXPECT_EQ(RegistryFile(), fs::path("/x/reg.reg"));
    }
    test::ScopedEnv reg("LM_REGISTRY", std::nullopt);
    {
        test::ScopedEnv xdg("XDG_CONFIG_HOME", "/cfg");
        EXPECT_EQ(RegistryFile(), fs::path("/cfg/lumora/registry.reg"));
    }
    test::ScopedEnv xdg("XDG_CONFIG_HOME", std::nullopt);
    test::ScopedEnv home("HOME", "/home/u");
    EXPECT_EQ(RegistryFile(), fs::path("/home/u/.config/lumora/registry.reg"));
}

} // namespace
} // namespace lm::reg
